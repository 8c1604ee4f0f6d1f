// Time per frame of the engine core: a scene of 2,000 sprites each running an action, and a
// scene of 400 labels whose texts change every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"

namespace {

// One frame of 2,000 sprites, each running an action.
void BM_FrameOf2000SpritesWithActions(benchmark::State& state) {
    auto& d = qe::Director::instance();
    d.reset();
    auto* scene = qe::Scene::create();
    for (int i = 0; i < 2000; ++i) {
        auto* s = qe::Sprite::create();
        s->setContentSize(48, 48);
        s->setPosition(static_cast<float>(i % 40) * 18.f, static_cast<float>(i / 40) * 25.f);
        scene->addChild(s, i % 7);
        s->runAction(qe::act::repeatForever(qe::act::sequence(
            {qe::act::moveBy(0.5 + (i % 5) * 0.1, {30, 10}), qe::act::easeSineOut(qe::act::moveBy(0.5, {-30, -10}))})));
    }
    d.runScene(scene);
    for (auto _ : state) d.step();
    state.SetLabel("time per frame");
    d.reset();
}
BENCHMARK(BM_FrameOf2000SpritesWithActions)->Unit(benchmark::kMicrosecond);

// One frame of 400 labels whose texts change every frame.
void BM_FrameOf400Labels(benchmark::State& state) {
    auto& d = qe::Director::instance();
    d.reset();
    auto* scene = qe::Scene::create();
    int frame = 0;
    for (int i = 0; i < 400; ++i) {
        auto* label = qe::ui::Label::create("Score 0", "text.ttf", 28);
        label->setPosition(static_cast<float>(i % 10) * 70.f, static_cast<float>(i / 10) * 30.f);
        scene->addChild(label);
    }
    scene->schedule([scene, &frame](float) {
        ++frame;
        int i = 0;
        for (qe::Node* n : scene->children())
            static_cast<qe::ui::Label*>(n)->setText("Score " + std::to_string(frame * 7 + i++));
    }, "texts");
    d.runScene(scene);
    for (auto _ : state) d.step();
    state.SetLabel("time per frame");
    d.reset();
}
BENCHMARK(BM_FrameOf400Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
