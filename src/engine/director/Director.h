#pragma once
// The director owns virtual time and the running scene. step(dt) is the only way time
// advances; one step is one frame:
//
//   1. a pending scene change requested between frames takes effect
//   2. game time += dt; frame hooks run (services pump here)
//   3. scheduler callbacks, then actions, then the physics of the scenes that have it, then
//      the fade in progress
//   4. a scene change requested during the frame takes effect
//   5. the autorelease pool is drained
//
// While the frame loop is stopped a step only drains the pool: no time passes.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"
#include "engine/sched/Scheduler.h"

namespace qe {

class InputDispatcher;

class Director {
public:
    static Director& instance();

    // ---- view ----
    // The view is created on demand (named "Quillora", frame 720 x 1280) when none was set.
    GLView* view();
    void setView(GLView* view);
    bool hasView() const { return view_ != nullptr; }
    void setDesignResolution(float width, float height, FitPolicy policy);
    Size designSize();
    Size visibleSize();
    Vec2 visibleOrigin();

    // ---- time ----
    double animationInterval() const { return interval_; }
    void setAnimationInterval(double seconds);
    // One frame of the animation interval.
    void step();
    void step(double dt);
    // Whole frames of the animation interval covering `seconds` (rounded to nearest).
    void run(double seconds);
    void stepFrames(int frames);
    double gameTime() const { return time_; }
    std::uint64_t frameCount() const { return frames_; }
    bool isInFrame() const { return inFrame_; }

    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }

    // ---- scenes ----
    // Makes the first scene current at once (a running scene is replaced without a fade).
    void runScene(Scene* scene);
    // Replaces the current scene between frames. With a fade of `fadeSeconds` the new scene
    // enters and becomes current at once while the old one stays alive and running until the
    // fade ends, then exits. A replacement during a fade ends that fade first.
    void replaceScene(Scene* scene, double fadeSeconds = 0.0, Color3 fadeColor = Color3::black());
    Scene* runningScene() const { return running_.get(); }
    // The scene fading out, or nullptr.
    Scene* outgoingScene() const { return outgoing_.get(); }
    bool isInTransition() const { return outgoing_.get() != nullptr; }
    // 0..1 through the current fade (1 without one).
    double transitionProgress() const;

    // Called with each scene as it enters as the current scene.
    using SceneHook = std::function<void(Scene*)>;
    int addSceneStartedHook(SceneHook hook);
    void removeSceneStartedHook(int id);

    // Called at the start of every frame with its dt (after the clock advanced).
    using FrameHook = std::function<void(double dt)>;
    int addFrameHook(FrameHook hook);
    void removeFrameHook(int id);

    // ---- subsystems ----
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    InputDispatcher& input();

    // Ends every scene (exit and clean-up), clears schedules, actions, input state and
    // pending changes, resets time and restarts the loop, then drains the pool. Frame hooks,
    // scene hooks and the view are kept. For tests and restarts.
    void reset();

private:
    Director();
    void applyPending();
    void stepPhysics(double dt);
    void startScene(Scene* scene, double fade);
    void finishTransition();
    void endScene(Scene* scene);

    Ref<GLView> view_;
    Scheduler scheduler_;
    ActionManager actions_;
    InputDispatcher* input_ = nullptr;

    double interval_ = 1.0 / 60.0;
    double time_ = 0.0;
    std::uint64_t frames_ = 0;
    bool loopRunning_ = true;
    bool inFrame_ = false;

    Ref<Scene> running_;
    Ref<Scene> outgoing_;
    Ref<Scene> pending_;
    double pendingFade_ = 0.0;
    bool hasPending_ = false;
    double fadeDuration_ = 0.0;
    double fadeElapsed_ = 0.0;
    Color3 fadeColor_;
    Color3 pendingColor_;

    struct HookEntry { int id; SceneHook fn; };
    struct FrameEntry { int id; FrameHook fn; };
    std::vector<HookEntry> sceneHooks_;
    std::vector<FrameEntry> frameHooks_;
    int nextHookId_ = 1;
};

}  // namespace qe
