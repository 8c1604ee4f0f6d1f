/*
 * Launches a small scene that reports to the host channel at start, after a delay and on input.
 * The launch calls go out synchronously, before the scene runs; the rest come from callbacks
 * attached to the scene.
 */
#include "engine/host/DemoApplication.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/host/HostChannel.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/node/Scene.h"
#include "engine/services/SettingsStore.h"

namespace qe {

bool DemoApplication::launch() {
    auto& director = Director::instance();
    director.setDesignResolution(720, 1280, FitPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 60.0);

    HostChannel& h = host();
    int answer = h.getValue(1);
    h.setCurrentLevel(1);
    // A store without the key counts as 0, so the first launch reports 1.
    int launches = settings().getInt("demo_launches", 0) + 1;
    settings().setInt("demo_launches", launches);
    h.onEvent("demo_launch", std::to_string(launches));
    h.onEvent("demo_value", std::to_string(answer));
    // The second symbol lies outside the 16-bit range, so it becomes a surrogate pair when a
    // channel converts the text to UTF-16.
    h.onEvent("demo_text", "Quillora \u2713 \U0001F388");

    Scene* scene = Scene::create();
    scene->setName("HostDemo");
    // The callbacks look host() up when they fire instead of capturing h, which would dangle if
    // the channel were replaced.
    scene->scheduleOnce([](float) { host().sendStatistics("demo_second"); }, "second", 1.0f);

    auto* touches = TouchListener::create();
    touches->onBegan = [](Touch*, Event*) { return true; };
    touches->onEnded = [](Touch*, Event*) {
        host().sendMessage(21);
        host().sendStatistics("demo_touch");
    };
    scene->addTouchListener(touches);

    auto* keys = KeyListener::create();
    keys->onReleased = [](KeyCode code, Event*) {
        host().openUrl("demo:key/" + std::to_string(static_cast<int>(code)));
    };
    scene->addKeyListener(keys);

    director.runScene(scene);
    return true;
}

} // namespace qe
