// Single engine calls against a busy scene: starting and stopping one action while many run,
// and a touch (began and ended) on a large tree with listeners, the tree unchanged since the
// last touch or changed before each one.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

// Starting and stopping one action on a node while 100 or 16,000 others run.
void BM_RunActionAmongRunning(benchmark::State& state) {
    auto& d = qe::Director::instance();
    d.reset();
    auto* scene = qe::Scene::create();
    d.runScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        auto* n = qe::Node::create();
        scene->addChild(n);
        n->runAction(qe::act::moveBy(1000.0, {1, 1}));
    }
    auto* target = qe::Node::create();
    scene->addChild(target);
    d.step();
    for (auto _ : state) {
        qe::Action* a = target->runAction(qe::act::fadeOut(0.3));
        target->stopAction(a);
    }
    state.SetLabel("run + stop");
    d.reset();
}
BENCHMARK(BM_RunActionAmongRunning)->Arg(100)->Arg(16000);

// One touch (began and ended) on a tree of 2,000 nodes with 20 listeners.
void BM_TouchOnALargeTree(benchmark::State& state) {
    const bool treeChanges = state.range(0) != 0;
    auto& d = qe::Director::instance();
    d.reset();
    d.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    auto* scene = qe::Scene::create();
    d.runScene(scene);
    qe::Node* layer = nullptr;
    for (int l = 0; l < 20; ++l) {
        layer = qe::Node::create();
        scene->addChild(layer, l);
        for (int i = 0; i < 100; ++i) layer->addChild(qe::Node::create(), i % 3 - 1);
        auto* listener = qe::TouchListener::create();
        listener->onBegan = [](qe::Touch*, qe::Event*) { return false; };
        layer->addTouchListener(listener);
    }
    qe::Node* mover = layer->children().front();
    int z = 0;
    for (auto _ : state) {
        if (treeChanges) mover->setLocalZ(z++ % 2);
        d.input().touchBegan({10, 10});
        d.input().touchEnded({10, 10});
    }
    state.SetLabel(treeChanges ? "tree changed" : "tree unchanged");
    d.reset();
}
BENCHMARK(BM_TouchOnALargeTree)->Arg(0)->Arg(1);

}  // namespace
