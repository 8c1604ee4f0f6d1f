/*
 * Launches the real application object against the test profile and host, then checks the stored
 * settings, the screen set-up, the first scene and the reaction to background and foreground. A
 * launch can be repeated within one test: the store stays while the profile is read again and the
 * application is replaced, as in a new process. Some tests put their own store in place first, to
 * watch how settings are committed or flushed. The last test stands apart from the fixture and
 * covers the registered factory and the text measurer it installs.
 */
#include "core/GameApplication.h"

#include <algorithm>

#include "SceneTestBase.h"
#include "core/LoadingScene.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/director/Director.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/host/EngineSession.h"
#include "engine/services/CachedSettingsStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/text/FreeTypeTextMeasurer.h"
#include "engine/ui/TextMeasurer.h"
#include "shop/FlowerTimeData.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/NodeBigWashingtonSkate.h"

namespace {

using core_test::SceneTestBase;

// The first-run profile is written by the launch, so the sound setting starts absent.
class Launch : public SceneTestBase {
protected:
    Launch() : SceneTestBase(Sound::Unset) {}

    // One launch of the process: the profile as it was stored, a new application object.
    void launch(int tallAnswer = -1) {
        // Reading the profile again drops values cached by an earlier launch, so only what was
        // stored carries over.
        UserData::getInstance()->reload();
        // Clears the recorded lines, so the host's list holds just this launch.
        host->clear();
        // -1 stands for a host that gives no answer; any other number is set as the answer to
        // question 1.
        if (tallAnswer != -1)
            host->setValue(1, tallAnswer);
        else
            host->clearValues();
        app = GameApplication::create();
        ASSERT_TRUE(app->run());
    }
    // The director is reset while the application still exists, and the base fixture then takes
    // down the services that both used.
    void TearDown() override {
        qe::Director::instance().reset();
        app.reset();
        SceneTestBase::TearDown();
    }
    std::unique_ptr<qe::Application> app;
};

// Starts from an empty store, so each value read below was written by the launch itself. The
// defaults passed to the getters differ from most expected values, which makes an absent key fail.
TEST_F(Launch, TheFirstLaunchWritesTheFirstRunProfile) {
    launch();
    EXPECT_EQ(host->lines(), (std::vector<std::string>{"value 1 -> -1", "event \"game_start\" \"1\""}));
    EXPECT_EQ(getDefaultAtuacao("hasRun", 0), 1);
    EXPECT_EQ(getDefaultAtuacao("sound", 0), 1);
    EXPECT_EQ(getDefaultAtuacao("music", 0), 1);
    EXPECT_EQ(getDefaultAtuacao("show_load_bg_2", 0), 1);
    EXPECT_TRUE(store->contains("goldCount"));
    EXPECT_EQ(getExpressaoInt("goldCount", -1), 0);
    EXPECT_EQ(getExpressaoInt("versions", 0), 12);
    EXPECT_TRUE(store->contains("levelId"));
    EXPECT_EQ(getExpressaoInt("start_time", 0), getAllNao());
    EXPECT_EQ(getExpressaoInt("curYear", 0), 2024);
    EXPECT_EQ(getExpressaoInt("enter_times", 0), 1);
    // The avatar has no fixed number, so only its range of 1 to 30 is checked.
    const int avatar = getExpressaoInt("playIcoIndex", 0);
    EXPECT_TRUE(avatar >= 1 && avatar <= 30) << avatar;
    for (const char* key : {"bNewPassLayer", "bNewPassTip", "bNewLevelBg", "bNewReadyLayer", "bRemainScoreNew",
                            "bNewBubbleBlast", "bBubbleBlastTimeTest", "bNewBubble", "bDailychallenge"}) {
        EXPECT_TRUE(store->contains(key)) << key;
        // The key must be present and off; the default of 1 keeps an absent key from passing as 0.
        EXPECT_EQ(getDefaultAtuacao(key, 1), 0) << key;
    }
    EXPECT_EQ(getDefaultAtuacao("bOpenLoading", 0), 1);
    const int group = getExpressaoInt("test_param_test_game_bg", 0);
    EXPECT_TRUE(group == 1 || group == 2);
    EXPECT_EQ(gameBackType, 0);
    EXPECT_EQ(app->contextAttributes(), (qe::ContextAttributes{8, 8, 8, 8, 24, 8}));
    auto* loading = dynamic_cast<LoadingScene*>(qe::Director::instance().runningScene());
    ASSERT_NE(loading, nullptr);
    // The first scene is the loading scene, and home is where it leads.
    EXPECT_EQ(loading->target(), TARGET_SCENE_HOME);
    EXPECT_TRUE(LoadingScene::bMakahaEnterAd);
    EXPECT_TRUE(qe::SpriteFrameCache::instance().isSheetLoaded("pt_ass_tofu.plist"));
    EXPECT_TRUE(qe::SpriteFrameCache::instance().isSheetLoaded("pt_hmn_constraint.plist"));
}

// Changes gold, avatar and sound between launches. Two more launches must keep all three and raise
// enter_times to 3, which is also the number sent with the event.
TEST_F(Launch, LaterLaunchesCountAndKeepTheProfile) {
    launch();
    const int avatar = getExpressaoInt("playIcoIndex", 0);
    FormatoDefaultInt("goldCount", 500);
    FormatoDefaultInt("playIcoIndex", 7);
    OutroDefaultBool("sound", false);
    launch();
    launch();
    EXPECT_EQ(host->lines().back(), "event \"game_start\" \"3\"");
    EXPECT_EQ(getExpressaoInt("enter_times", 0), 3);
    EXPECT_EQ(getExpressaoInt("goldCount", 0), 500);
    EXPECT_EQ(getDefaultAtuacao("sound", 1), 0);
    EXPECT_EQ(getExpressaoInt("playIcoIndex", 0), 7);
    EXPECT_GE(avatar, 1);
}

// A process killed during the first launch must not leave "hasRun" stored without the rest
// of the profile, which later launches would then never write.
TEST_F(Launch, TheFirstRunProfileReachesTheFileInOneCommit) {
    // Records each batch of changes as one commit. Returning true reports the batch as stored.
    struct CommitLog final : qe::CachedSettingsStore {
        std::vector<qe::SettingChanges> commits;
        bool persist(const qe::SettingChanges& changes, bool) override {
            commits.push_back(changes);
            return true;
        }
    };
    auto log = std::make_shared<CommitLog>();
    core_test::useStore(log);
    launch();
    // Finds the first commit that holds "hasRun"; the loop below then needs the other profile keys
    // in that same batch, as a later one could be lost with the process.
    const auto withProfile = std::find_if(log->commits.begin(), log->commits.end(),
                                          [](const qe::SettingChanges& c) { return c.contains("hasRun"); });
    ASSERT_NE(withProfile, log->commits.end());
    for (const char* key : {"sound", "music", "goldCount", "versions", "start_time", "curYear", "levelId",
                            "show_load_bg_2", "enter_times", "bOpenLoading", "playIcoIndex"})
        EXPECT_TRUE(withProfile->contains(key)) << key;
    // Puts the fixture's own store back as the current one.
    core_test::useStore(store);
}

// Covers the neighbours 0 and 2 as well as no answer at all. Only the design height depends on the
// answer, 1440 or 1280, while the width stays 720.
TEST_F(Launch, OnlyAnAnswerOfExactlyOneIsATallScreen) {
    struct Case { int answer; bool tall; };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        // Drops the view and scene of the previous case, so its screen size cannot pass for the
        // new one.
        qe::Director::instance().reset();
        launch(c.answer);
        EXPECT_EQ(is_18Aro(), c.tall ? 1u : 0u) << c.answer;
        EXPECT_EQ(qe::Director::instance().designSize(), (qe::Size{720, c.tall ? 1440.f : 1280.f})) << c.answer;
        EXPECT_EQ(qe::Director::instance().visibleSize(), qe::Director::instance().designSize());
        EXPECT_EQ(qe::Director::instance().view()->fitPolicy(), qe::FitPolicy::ExactFit);
        EXPECT_DOUBLE_EQ(qe::Director::instance().animationInterval(), 1.0 / 60.0);
    }
}

TEST_F(Launch, PendingCreditsAndTheServerSingletonsComeUpAtLaunch) {
    FormatoDefaultInt("game_bought_item", 7);
    FormatoDefaultInt("offerwall_got_coins", 90);
    // The live values are set to something other than the stored 7 and 90, so the launch must have
    // loaded them.
    g_boughtItemId = -1;
    g_offerwallGotCoins = -1;
    launch();
    EXPECT_EQ(g_boughtItemId.load(), 7);
    EXPECT_EQ(g_offerwallGotCoins.load(), 90);
    auto& centre = qe::NotificationCenter::shared();
    EXPECT_TRUE(centre.hasObserver(NodeBigWashingtonSkate::getInstance(), "bigMoresGamesInfoRefresh"));
    EXPECT_TRUE(centre.hasObserver(FlowerTimeData::getInstance(), "NetTimeDataInfoRefresh"));
    EXPECT_TRUE(centre.hasObserver(NewSpendGardenNode::getInstance(), "gamesInfoRefresh"));
}

// A store that counts the host's requests to write out what waits.
class FlushCountingStore final : public qe::CachedSettingsStore {
public:
    int flushes = 0;

protected:
    // Accepts every change as stored, so persisting never fails in the test that uses this store.
    bool persist(const qe::SettingChanges&, bool) override { return true; }
    void flushBacking() override { ++flushes; }
};

TEST_F(Launch, TheHostsBackgroundStopsTheFrameLoopAndTriesTheWaitingSettingsOnceMore) {
    auto counting = std::make_shared<FlushCountingStore>();
    core_test::useStore(counting);
    launch();
    // A snapshot taken after the launch shows that going to the background and back leaves the
    // settings as they were.
    const auto before = counting->entries();
    auto& director = qe::Director::instance();
    enteredBackground();
    EXPECT_FALSE(director.isLoopRunning());
    EXPECT_EQ(counting->flushes, 1);
    const double t = director.gameTime();
    // A whole second is stepped while the loop is stopped, and game time must not move.
    director.step(1.0);
    EXPECT_DOUBLE_EQ(director.gameTime(), t);
    enteringForeground();
    EXPECT_TRUE(director.isLoopRunning());
    // Still one: the return to the foreground does not flush again.
    EXPECT_EQ(counting->flushes, 1);
    EXPECT_EQ(counting->entries(), before);
}

// The simulator and the JVM start the game through the registered factory and must measure
// texts with the fonts; creating the application directly (as tests do) changes nothing.
TEST(GameApplicationFactory, RealRunsMeasureTextsWithTheFonts) {
    // Setting a measurer returns the previous one, which is kept here and put back when the test
    // ends, even if an assertion leaves early. Null makes the fixed measurer current, as the check
    // after the direct creation shows.
    struct Restore {
        const qe::TextMeasurer* measurer;
        ~Restore() { qe::setTextMeasurer(measurer); }
    } restore{qe::setTextMeasurer(nullptr)};
    auto direct = GameApplication::create();
    EXPECT_NE(dynamic_cast<const qe::FixedTextMeasurer*>(&qe::textMeasurer()), nullptr);
    // Creating the application through the factory is the step that switches measuring to the
    // fonts, so it has to follow the check on the direct path.
    const qe::ApplicationFactory factory = qe::applicationFactory();
    ASSERT_TRUE(factory);
    auto app = factory();
    EXPECT_NE(app, nullptr);
    const auto* fonts = dynamic_cast<const qe::FreeTypeTextMeasurer*>(&qe::textMeasurer());
    ASSERT_NE(fonts, nullptr);
    EXPECT_TRUE(fonts->hasFont("text.ttf"));
}

}  // namespace
