/*
 * Drives the frame loop and the change of scenes. While the loop runs, each step applies a queued
 * scene, runs frame hooks, scheduler, actions and physics, advances a fade, applies scenes queued
 * meanwhile and drains the autorelease pool last. During a frame replaceScene() only queues, so a
 * callback can ask for a new scene without losing the current one beneath it. startScene() and
 * finishTransition() do the switch and pass the old scene to endScene().
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Faults.h"
#include "engine/base/Time.h"
#include "engine/input/InputDispatcher.h"
#include "engine/physics/PhysicsWorld.h"

namespace qe {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still unregister here.
    static auto* d = new Director();
    return *d;
}

Director::Director() : input_(new InputDispatcher()) {}

InputDispatcher& Director::input() { return *input_; }

// ---- view ----

GLView* Director::view() {
    if (!view_) view_ = GLView::create("Quillora");
    return view_.get();
}

void Director::setView(GLView* v) { view_ = v; }

void Director::setDesignResolution(float width, float height, FitPolicy policy) {
    view()->setDesignResolution(width, height, policy);
}

Size Director::designSize() { return view()->designSize(); }
Size Director::visibleSize() { return view()->visibleSize(); }
Vec2 Director::visibleOrigin() { return view()->visibleOrigin(); }

// ---- time ----

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) interval_ = seconds;
}

void Director::step() { step(interval_); }

void Director::step(double dt) {
    if (inFrame_) {
        reportFault("director: step() called from inside a frame; ignored");
        return;
    }
    // A stopped loop freezes time, frame count and queued scenes, but the pool still empties, so
    // autoreleased objects do not pile up.
    if (!loopRunning_) {
        AutoreleasePool::instance().drain();
        return;
    }
    if (!(dt > 0.0) || !std::isfinite(dt)) dt = 0.0;  // time never runs back or off to infinity
    inFrame_ = true;
    applyPending();
    ++frames_;
    time_ += dt;
    scheduler_.beginFrame();
    actions_.beginFrame();
    if (!frameHooks_.empty()) {
        // A hook may add or remove hooks. The copy keeps the iteration valid, and the lookup by id
        // skips a hook that an earlier one removed; a hook added here first runs in the next
        // frame.
        std::vector<FrameEntry> hooks = frameHooks_;
        for (auto& h : hooks)
            if (std::any_of(frameHooks_.begin(), frameHooks_.end(), [&](const FrameEntry& e) { return e.id == h.id; }))
                h.fn(dt);
    }
    scheduler_.update(dt);
    actions_.update(dt);
    stepPhysics(dt);
    if (outgoing_) {
        fadeElapsed_ += dt;
        // The tolerance absorbs rounding in the summed steps: a 0.5 s fade at 1/60 s ends after 30
        // steps even if the sum falls slightly short.
        if (fadeElapsed_ >= fadeDuration_ - kTimeEpsilon) finishTransition();
    }
    applyPending();
    inFrame_ = false;
    AutoreleasePool::instance().drain();
}

void Director::stepPhysics(double dt) {
    // The outgoing scene of a fade still runs, so its world goes on too.
    for (Scene* scene : {running_.get(), outgoing_.get()}) {
        if (!scene || !scene->isActive()) continue;
        if (PhysicsWorld* world = scene->physicsWorld()) world->step(dt);
    }
}

void Director::run(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    // Rounds to whole frames: 0.51 s at 1/60 s is 30.6 and runs 31 frames, while less than half a
    // frame runs none. The cap keeps the cast within range.
    const auto frames = static_cast<long long>(std::min(std::round(seconds / interval_), 1e15));
    for (long long i = 0; i < frames; ++i) step();
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

// ---- scenes ----

void Director::runScene(Scene* scene) {
    if (!scene) return;
    // An immediate start cancels a change still waiting; otherwise the next frame would replace
    // this scene again.
    hasPending_ = false;
    pending_ = nullptr;
    startScene(scene, 0.0);
}

void Director::replaceScene(Scene* scene, double fadeSeconds, Color3 fadeColor) {
    if (!scene) return;
    if (!running_ && !inFrame_) {
        runScene(scene);
        return;
    }
    pending_ = scene;
    pendingFade_ = fadeSeconds;
    pendingColor_ = fadeColor;
    hasPending_ = true;
}

void Director::applyPending() {
    if (!hasPending_) return;
    // Cleared before the scene starts, so a replaceScene() made from its onEnter() stays queued as
    // a new request.
    hasPending_ = false;
    Ref<Scene> next = std::move(pending_);
    pending_ = nullptr;
    fadeColor_ = pendingColor_;
    startScene(next.get(), pendingFade_);
}

void Director::startScene(Scene* scene, double fade) {
    Ref<Scene> keep(scene);
    if (scene == running_.get()) return;
    // Only one fade is tracked, so an unfinished one is completed first: its outgoing scene ends,
    // and the running scene gets onEnterTransitionDone() before it becomes the old one.
    if (outgoing_) finishTransition();
    Ref<Scene> old = running_;
    running_ = scene;
    if (fade > 0.0 && old) {
        outgoing_ = old;
        fadeDuration_ = fade;
        fadeElapsed_ = 0.0;
        input().cancelAll();
        scene->onEnter();
        for (auto hooks = sceneHooks_; auto& h : hooks) h.fn(scene);
        return;
    }
    if (old) endScene(old.get());
    scene->onEnter();
    for (auto hooks = sceneHooks_; auto& h : hooks) h.fn(scene);
    // onEnter() or a hook may have started another scene; this one is then not told that its
    // transition is done.
    if (running_.get() == scene) scene->onEnterTransitionDone();
}

void Director::finishTransition() {
    Ref<Scene> old = std::move(outgoing_);
    outgoing_ = nullptr;
    fadeElapsed_ = fadeDuration_;
    if (old) endScene(old.get());
    if (running_) running_->onEnterTransitionDone();
}

void Director::endScene(Scene* scene) {
    // Freed at the end of the frame at the earliest: its own callback may be on the stack.
    scene->retain();
    scene->autorelease();
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

double Director::transitionProgress() const {
    if (!outgoing_ || fadeDuration_ <= 0.0) return 1.0;
    return std::min(1.0, fadeElapsed_ / fadeDuration_);
}

int Director::addSceneStartedHook(SceneHook hook) {
    // Both kinds of hook draw from one counter, so passing an id to the other kind's remove
    // function removes nothing.
    int id = nextHookId_++;
    sceneHooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removeSceneStartedHook(int id) {
    std::erase_if(sceneHooks_, [id](const HookEntry& e) { return e.id == id; });
}

int Director::addFrameHook(FrameHook hook) {
    int id = nextHookId_++;
    frameHooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removeFrameHook(int id) {
    std::erase_if(frameHooks_, [id](const FrameEntry& e) { return e.id == id; });
}

// Drops scenes, time and queued work but keeps the view and the registered hooks. The scenes leave
// their members first, so callbacks during endScene() find no running scene. The local handles are
// let go before the drain, so the pool's release can be the last one.
void Director::reset() {
    hasPending_ = false;
    pending_ = nullptr;
    Ref<Scene> out = std::move(outgoing_);
    outgoing_ = nullptr;
    Ref<Scene> run = std::move(running_);
    running_ = nullptr;
    if (out) endScene(out.get());
    if (run) endScene(run.get());
    input().clear();
    scheduler_.clear();
    actions_.clear();
    time_ = 0.0;
    frames_ = 0;
    fadeDuration_ = fadeElapsed_ = 0.0;
    interval_ = kDefaultFrameInterval;
    loopRunning_ = true;
    inFrame_ = false;
    out = nullptr;
    run = nullptr;
    AutoreleasePool::instance().drain();
}

}  // namespace qe
