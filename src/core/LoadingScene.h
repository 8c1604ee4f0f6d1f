#pragma once

#include "core/SceneTargets.h"
#include "engine/node/Scene.h"

// The loading screen every change between the main scenes goes through: it shows its
// background, waits (3 s at launch, 0.5 s otherwise) and replaces itself by a new target
// scene with a 0.5 s fade.
class LoadingScene : public qe::Scene {
public:
    // mode 2 is the launch; every other caller passes 0.
    static LoadingScene* sceneWithDificuldadeScene(TargetScenes target, int mode);
    bool CavaloWithTargetScene(TargetScenes target, int mode);

    // The switch, on the first frame after the wait; runs once.
    void update(float dt) override;

    TargetScenes target() const { return target_; }

    // Set by the launch load towards home: the coming home scene may show the entry
    // advertisement. The home scene reads and clears it.
    static bool bMakahaEnterAd;

    static constexpr double kLaunchWait = 3.0;
    static constexpr double kWait = 0.5;
    static constexpr double kFade = 0.5;
    static constexpr const char* kLayout = "hnb_firm_data.csb";

    std::string typeName() const override { return "LoadingScene"; }

public:
    LoadingScene() = default;

private:
    void showBackground();

    TargetScenes target_ = TARGET_SCENE_HOME;
    bool switched_ = false;
};
