/*
 * Tests how the director swaps scenes, holds back input during a fade, fits a design resolution to
 * a view and follows the application life cycle. Probe scenes write their entry, exit and
 * destruction into the fixture's log, which lets a test check the order of events. A replacement
 * asked for inside a frame waits until the caller has returned. The tests advance time by hand, at
 * 60 frames a second.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using namespace qe;

class DirectorTest : public EngineTest {
protected:
    void TearDown() override { director().reset(); }  // scenes log into this fixture

    struct Probe : Scene {
        // probe() sets this before the scene can run: onEnter and onExit use it unchecked, and the
        // destructor alone copes with null.
        std::vector<std::string>* log = nullptr;
        void onEnter() override { Scene::onEnter(); log->push_back("enter " + name()); }
        void onExit() override { log->push_back("exit " + name()); Scene::onExit(); }
        ~Probe() override { if (log) log->push_back("gone " + name()); }
    };
    Probe* probe(const char* name) {
        auto* s = create<Probe>();
        s->setName(name);
        s->log = &log;
        return s;
    }
    std::vector<std::string> log;
};

TEST_F(DirectorTest, FadeKeepsOldSceneAliveAndRunningUntilItEnds) {
    // Held by a Ref because the test still reads this scene after the fade, when the director has
    // let go of it.
    Ref<Probe> a = probe("a");
    director().replaceScene(a);
    director().step();
    int oldTicks = 0, newTicks = 0;
    a->schedule([&](float) { ++oldTicks; }, "t");

    Probe* b = probe("b");
    b->schedule([&](float) { ++newTicks; }, "t");
    std::vector<std::string> started;
    // The hook captures the local vector by reference, so it is removed below while that vector
    // still exists.
    int hook = director().addSceneStartedHook([&](Scene* s) { started.push_back(s->name()); });
    director().replaceScene(b, 0.5);
    director().step();  // the fade starts: b enters at once, a still runs
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_EQ(director().outgoingScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(started, std::vector<std::string>{"b"});
    director().removeSceneStartedHook(hook);

    director().stepFrames(28);  // 29 frames in: 29/60 s < 0.5 s
    EXPECT_TRUE(director().isInTransition());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(oldTicks, 29);
    director().step();  // 30 frames = 0.5 s: the fade ends in this frame
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(oldTicks, 30);
    EXPECT_EQ(newTicks, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "exit a"}));
    EXPECT_EQ(a->refCount(), 1) << "only the test holds the old scene now";
}

TEST_F(DirectorTest, ReplaceWithoutFadeHappensBetweenFrames) {
    Probe* a = nullptr;
    // Fires in the sixth frame, at 6/60 s. The swap is done when run() returns and needs no
    // further frame, as the game time of 0.1 s shows.
    scene->scheduleOnce([&](float) {
        a = probe("a");
        director().replaceScene(a);
        EXPECT_EQ(director().runningScene(), scene) << "not in the middle of the caller's frame";
    }, "go", 0.1f);
    director().run(0.1);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_NEAR(director().gameTime(), 0.1, 1e-9);
}

TEST_F(DirectorTest, ReplaceDuringFadeEndsThatFadeFirst) {
    Probe* a = probe("a");
    director().replaceScene(a, 1.0);
    director().step();
    Probe* b = probe("b");
    director().replaceScene(b, 1.0);
    director().step();
    EXPECT_EQ(director().runningScene(), b);
    // The second fade runs from a to b, so the first must have been completed and the test scene
    // exited.
    EXPECT_EQ(director().outgoingScene(), a);
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(DirectorTest, InputIsIgnoredDuringAFade) {
    Probe* a = probe("a");
    auto* l = TouchListener::create();
    int began = 0;
    l->onBegan = [&](Touch*, Event*) { ++began; return true; };
    a->addTouchListener(l);
    director().replaceScene(a, 0.2);
    director().step();
    EXPECT_FALSE(input().tap({10, 10}));
    // The 0.2 s fade lasts 12 frames and one is already spent, so 12 more carry it past its end.
    director().run(0.2);
    EXPECT_TRUE(input().tap({10, 10}));
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, DesignResolutionAndVisibleSize) {
    director().setView(GLView::create("tall", {1080, 2340}));
    director().setDesignResolution(720, 1440, FitPolicy::ExactFit);
    EXPECT_EQ(director().visibleSize(), Size(720, 1440));
    EXPECT_EQ(director().view()->name(), "tall");
    // ExactFit scales each axis alone: 1080/720 = 1.5 and 2340/1440 = 1.625. Frame x 540 becomes
    // 540/1.5 = 360; frame y 0, the top edge, becomes 1440 because design y grows upwards.
    Vec2 d = director().view()->frameToDesign({540, 0});
    EXPECT_NEAR(d.x, 360.f, 1e-3);
    EXPECT_NEAR(d.y, 1440.f, 1e-3);
    director().setDesignResolution(720, 1280, FitPolicy::FixedWidth);
    EXPECT_NEAR(director().visibleSize().height, 1560.f, 1e-2);
    director().setDesignResolution(720, 1280, FitPolicy::NoBorder);
    EXPECT_NEAR(director().visibleSize().width, 1080.f / (2340.f / 1280.f), 1e-2);  // cropped sides
    director().setView(GLView::create("Quillora"));
}

TEST_F(DirectorTest, ApplicationLifeCycle) {
    struct App : Application {
        bool launched = false;
        void initContextAttributes(ContextAttributes& a) override { a.depth = 16; }
        bool launch() override { launched = true; return true; }
    } app;
    EXPECT_EQ(Application::current(), &app);
    EXPECT_TRUE(app.run());
    EXPECT_TRUE(app.launched);
    EXPECT_EQ(app.contextAttributes().depth, 16);
    // The override changes depth alone, so 8 is the default stencil size.
    EXPECT_EQ(app.contextAttributes().stencil, 8);
    app.notifyBackground();
    EXPECT_FALSE(director().isLoopRunning());
    app.notifyForeground();
    EXPECT_TRUE(director().isLoopRunning());
}

}  // namespace
