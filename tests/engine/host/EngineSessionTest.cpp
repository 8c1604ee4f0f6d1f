/*
 * Starts, drives and stops whole engine sessions on a temporary profile folder and checks what
 * they leave behind. The fixture's start helper gives each session a fresh recording host, and
 * steps, touches and keys go in through static EngineSession calls. The tests then read the
 * recorded host lines and the shared state, such as the writable path, settings and resource
 * roots, which stop or a refused start has to put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "engine/director/Director.h"
#include "engine/host/EngineSession.h"
#include "engine/host/RecordingHostChannel.h"
#include "engine/node/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/SettingsStore.h"
#include "../services/TempDir.h"

namespace {

namespace fs = std::filesystem;
using qe::EngineSession;
using qe::RecordingHostChannel;

// Holds what a session needs and cleans up after each test. The session is stopped first, while
// the temporary folder still exists, and the application factory is restored after that, so a
// factory set by one test does not reach the next.
class EngineSessionTest : public ::testing::Test {
protected:
    void TearDown() override {
        EngineSession::stop();
        qe::setApplicationFactory(registered);
    }
    // Runs the demo unless `app` says otherwise, whatever application is registered.
    bool start(const std::string& resources = "", qe::ApplicationFactory app = qe::makeDemoApplication) {
        // The member is replaced even if the start is then refused, so after a failed second start
        // it no longer points at the recorder of the running session.
        host = std::make_shared<RecordingHostChannel>();
        // This answer appears in the demo's output as "value 1 -> 7" and again as the value of
        // demo_value.
        host->setValue(1, 7);
        return EngineSession::start({dir / "profile", resources, host, std::move(app)});
    }

    // Read while the fixture is built, before a test body can install its own factory.
    qe::ApplicationFactory registered = qe::applicationFactory();

    qe::test::TempDir dir;
    std::shared_ptr<RecordingHostChannel> host;
};

TEST_F(EngineSessionTest, DemoRunsOnTheProfileAndTalksToTheHost) {
    auto writableBefore = qe::Files::shared().writablePath();
    ASSERT_TRUE(start());
    EXPECT_TRUE(EngineSession::isRunning());
    EXPECT_EQ(qe::Files::shared().writablePath(), dir / "profile/");
    EXPECT_TRUE(fs::exists(dir / "profile/settings.db"));
    ASSERT_NE(qe::Director::instance().runningScene(), nullptr);
    EXPECT_EQ(qe::Director::instance().runningScene()->name(), "HostDemo");

    // The first five lines come from the launch. The 59 steps stop one frame short of a second,
    // and the next step completes it.
    for (int i = 0; i < 59; ++i) EngineSession::step(1.0 / 60);
    EXPECT_EQ(host->size(), 5u);  // not yet a second
    EngineSession::step(1.0 / 60);
    // The three touches with phases 0, 1 and 2 give a single demo_touch line, not one each.
    EngineSession::touch(0, 360, 640);
    EngineSession::touch(1, 370, 650);
    EngineSession::touch(2, 370, 650);
    EngineSession::touch(9, 0, 0);  // unknown phase: ignored
    EngineSession::keyReleased(6);
    EXPECT_EQ(host->lines(), (std::vector<std::string>{
                                 "value 1 -> 7",
                                 "level 1",
                                 "event \"demo_launch\" \"1\"",
                                 "event \"demo_value\" \"7\"",
                                 "event \"demo_text\" \"Quillora \u2713 \U0001F388\"",
                                 "statistics \"demo_second\"",
                                 "message 21",
                                 "statistics \"demo_touch\"",
                                 "url \"demo:key/6\"",
                             }));

    EXPECT_FALSE(start());  // one session at a time
    EngineSession::stop();
    EXPECT_FALSE(EngineSession::isRunning());
    EXPECT_EQ(qe::Files::shared().writablePath(), writableBefore);
    // Reading the default here shows that the stored count is out of reach once the session has
    // stopped. It is still on disk, as the next start reports launch 2.
    EXPECT_EQ(qe::settings().getInt("demo_launches", 0), 0);  // the profile is closed

    ASSERT_TRUE(start());  // the launch count came back from the settings file
    // Guards the index below. The launch event is third, after the value and level lines.
    ASSERT_GE(host->size(), 3u);
    EXPECT_EQ(host->lines()[2], "event \"demo_launch\" \"2\"");
}

TEST_F(EngineSessionTest, InputAndStepsBeforeAStartAreIgnored) {
    EngineSession::step(1.0);
    EngineSession::touch(0, 1, 1);
    EngineSession::keyReleased(6);
    // Stopping without a session has to be harmless, as TearDown also does it after tests that
    // stopped their own.
    EngineSession::stop();
    EXPECT_FALSE(EngineSession::isRunning());
}

TEST_F(EngineSessionTest, BadStepsDoNotMoveTime) {
    ASSERT_TRUE(start());
    // Taken after the start, so the check does not depend on where the clock stands after launch.
    double t = qe::Director::instance().gameTime();
    EngineSession::step(-1.0);
    EngineSession::step(std::numeric_limits<double>::quiet_NaN());
    EngineSession::step(std::numeric_limits<double>::infinity());
    EXPECT_EQ(qe::Director::instance().gameTime(), t);
}

TEST_F(EngineSessionTest, ResourceFolderIsSearchedFirstAndMustExist) {
    EXPECT_FALSE(start(dir / "no-such-folder"));
    EXPECT_FALSE(EngineSession::isRunning());
    ASSERT_TRUE(qe::Files::makeDirectories(dir / "assets/res"));
    ASSERT_TRUE(start(dir / "assets"));
    EXPECT_EQ(qe::Files::shared().resourceRoots().front(), dir / "assets");
    EngineSession::stop();
    // The session's folder must leave the front of the search list on stop, or later file lookups
    // would still go there first.
    EXPECT_NE(qe::Files::shared().resourceRoots().front(), dir / "assets");
}

TEST_F(EngineSessionTest, ProfileFolderThatCannotBeMadeRefusesTheStart) {
    // A plain file stands where the parent folder would have to be, so the profile folder cannot
    // be created. The second start below is refused for its empty profile path.
    ASSERT_TRUE(qe::Files::writeFile(dir / "file", "x"));
    EXPECT_FALSE(EngineSession::start({dir / "file/profile", "", nullptr, qe::makeDemoApplication}));
    EXPECT_FALSE(EngineSession::start({"", "", nullptr, qe::makeDemoApplication}));
}

class Declining : public qe::Application {
public:
    bool launch() override { return false; }
};

// Counts launches in an int owned by the test, which must therefore outlive the application. It
// makes no host calls, so an empty recorder shows that the demo did not run.
class Counting : public qe::Application {
public:
    explicit Counting(int& launches) : launches_(launches) {}
    bool launch() override {
        ++launches_;
        qe::Director::instance().runScene(qe::Scene::create());
        return true;
    }
    int& launches_;
};

TEST_F(EngineSessionTest, RegisteredApplicationReplacesTheDemo) {
    int launches = 0;
    qe::setApplicationFactory([&] { return std::make_unique<Counting>(launches); });
    // A null factory makes the session fall back to the registered one.
    ASSERT_TRUE(start("", nullptr));
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(host->size(), 0u);
    EngineSession::stop();

    auto writableBefore = qe::Files::shared().writablePath();
    // launch returns false here after the session has already been given a profile, so the refused
    // start must also put the writable path back.
    qe::setApplicationFactory([] { return std::make_unique<Declining>(); });
    EXPECT_FALSE(start("", nullptr));
    EXPECT_FALSE(EngineSession::isRunning());
    EXPECT_EQ(qe::Files::shared().writablePath(), writableBefore);  // everything undone
}

} // namespace
