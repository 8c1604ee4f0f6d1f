/*
 * Builds two small scenes and runs them through the director, either by a direct call to runDemo
 * or as the "demo" command. The first scene schedules its own replacement by the second, so
 * nothing outside has to drive the change.
 */
#include "Demo.h"

#include <cstdio>

#include "Commands.h"
#include "Options.h"
#include "Transcript.h"
#include "engine/Engine.h"

namespace sim {
namespace {

qe::Scene* createDemoNextScene() {
    auto* scene = qe::Scene::create();
    scene->setName("DemoNext");
    auto* label = qe::ui::Label::create("Quillora", "text.ttf", 48);
    label->setPosition(360, 640);
    scene->addChild(label);
    label->runAction(qe::act::repeatForever(
        qe::act::sequence({qe::act::scaleTo(0.5, 1.2f), qe::act::scaleTo(0.5, 1.0f)})));
    return scene;
}

}  // namespace

qe::Scene* createDemoScene() {
    auto* scene = qe::Scene::create();
    scene->setName("Demo");
    auto* dot = qe::ColorLayer::create({255, 200, 0, 255}, 40, 40);
    dot->setPosition(100, 100);
    scene->addChild(dot);
    dot->runAction(qe::act::easeSineInOut(qe::act::moveTo(1.0, {580, 1140})));
    // The delay matches the one second the dot's move takes. The second scene is created only when
    // the timer fires.
    scene->scheduleOnce([](float) { qe::Director::instance().replaceScene(createDemoNextScene(), 0.5); },
                        "next", 1.0f);
    return scene;
}

// The design resolution is set before the scene is built, and reset() follows once run() has
// returned.
int runDemo(double maxTime) {
    auto& director = qe::Director::instance();
    director.setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    director.runScene(createDemoScene());
    director.run(maxTime);
    director.reset();
    return 0;
}

namespace {

int demoCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "demo takes no arguments\n");
        return 2;
    }
    Transcript transcript;
    // Without max-time the demo runs for 10 seconds.
    auto t = options().number("max-time");
    return runDemo(t ? *t : 10.0);
}

CommandRegistrar reg("demo", demoCommand, "run the engine demo scene alone");

}  // namespace
}  // namespace sim
