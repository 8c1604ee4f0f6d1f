#pragma once
// The base of every fixture that puts game scenes on the director. Over CoreTest's clean
// profile, recording host and standing clock, each test starts with no server on the HTTP
// client, the audio reset with an empty recorder, "sound" stored on (Sound::Unset leaves it
// absent), a normal (not tall) screen at the 720x1280 design size; `runNewScene` gives the
// fixtures that want one an empty running scene. The test's end resets the audio, puts the
// server back and zeroes the scene kinds and the tall-screen flag before CoreTest removes
// the profile. A fixture adds only its own steps around these (another clock, a seed, its
// dialogs or scene contents); the harness resets the director and the process state after.

#include <string_view>

#include "CoreFixture.h"
#include "HttpOff.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace core_test {

class SceneTestBase : public CoreTest {
protected:
    enum class Sound { On, Unset };

    SceneTestBase() = default;
    explicit SceneTestBase(Sound sound) : sound_(sound) {}

    void SetUp() override {
        CoreTest::SetUp();
        http_.begin();
        qe::Audio::shared().reset();
        if (auto* recorder = qe::Audio::shared().recorder()) recorder->clear();
        if (sound_ == Sound::On) OutroDefaultBool("sound", true);
        set_18Fogosdeartificio(0);
        qe::Director::instance().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
    }

    void TearDown() override {
        qe::Audio::shared().reset();
        http_.end();
        gameSceneType = 0;
        gameType = 0;
        gameBackType = 0;
        set_18Fogosdeartificio(0);
        qe::Director::instance().setDesignResolution(720, 1280, qe::FitPolicy::ExactFit);
        CoreTest::TearDown();
    }

    // A new empty scene, running at once.
    static qe::Scene* runNewScene(std::string_view name = {}) {
        qe::Scene* scene = qe::Scene::create();
        if (!name.empty()) scene->setName(name);
        qe::Director::instance().runScene(scene);
        return scene;
    }

private:
    Sound sound_ = Sound::On;
    HttpOff http_;
};

}  // namespace core_test
