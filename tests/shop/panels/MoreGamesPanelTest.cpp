/*
 * Drives the more-games panel through its whole life: a list of games arrives, the panel fills its
 * icons, opens, takes taps and closes. The fixture puts the shared panel into a running scene;
 * deliver() fills HttpHelper's static list and posts the refresh notification, and the tests read
 * the outcome from the panel's accessors, its node tree and the recording host. Pictures are
 * written to the temporary cache before the post, so a delivery finishes without a server. Seen
 * flags live in the settings, so a test that needs an already seen game among the icons sets the
 * flag before delivering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Layer.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "home/TopicMapWaikikiLayer.h"
#include "shop/KxImageNotificationCenter.h"
#include "shop/PictureNames.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/StoreCoinsData.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {

using qe::ui::TouchEventType;

// A scene layer that records the badge counts it is handed.
class BadgeScene : public qe::Layer, public SceneOperationsWithoutPanels {
public:
    static BadgeScene* create() { return qe::create<BadgeScene>(); }
    // Takes the scene out of the registry as it dies, so that no later lookup is handed a deleted
    // scene.
    ~BadgeScene() override { unregisterSceneOperations(this); }
    void updateDeveDotNum(int count) override { counts.push_back(count); }
    std::vector<int> counts;
};

class MoreGamesPanelTest : public panels_test::PanelTest {
protected:
    // The panel is a shared instance, so it is attached anew to each test's scene. Requests still
    // pending are dropped first, so that an old answer cannot change the icons in the middle of a
    // test.
    void SetUp() override {
        PanelTest::SetUp();
        panel = RollerskatingMoresGame::getInstance();
        http().cancelAll();
        scene->addChild(panel, 1000);
        panel->intActAction();
    }
    void TearDown() override {
        // Cancelled before the base class puts the old writable path back, while the temporary
        // cache is still the current one.
        http().cancelAll();
        PanelTest::TearDown();
    }

    // The list of those file names, their pictures cached; names with a "b" are large pictures.
    void deliver(const std::vector<std::string>& files) {
        // The list is static and would otherwise grow with each delivery; it must be complete
        // before the post, because the tests read the icons straight afterwards without stepping
        // the director.
        HttpHelper::MoresGamesInfo.clear();
        for (const std::string& file : files)
            HttpHelper::MoresGamesInfo.push_back(cachedEntry(file));
        qe::NotificationCenter::shared().post(HttpHelper::kMoresGamesRefresh);
    }
    // Maps each icon back to its cache file name, in display order; an icon without a game gives
    // an empty string.
    std::vector<std::string> shownFiles() {
        std::vector<std::string> out;
        for (int i = 0; i < RollerskatingMoresGame::kDisplayed; ++i)
            out.push_back(pictureCacheFileName(panel->displayedEntry(i).imageUrl));
        return out;
    }
    // Calls the touch handler directly, so neither hit testing nor the button's enabled state
    // takes part. The red channel shows the press: 213 while held, 255 again once released.
    void tap(int i) {
        panel->onBtnAgasalhoTouch(panel->gameButton(i), TouchEventType::Began);
        EXPECT_EQ(panel->gameButton(i)->color().r, 213);
        panel->onBtnAgasalhoTouch(panel->gameButton(i), TouchEventType::Ended);
        EXPECT_EQ(panel->gameButton(i)->color().r, 255);
    }
    qe::Node* countBadge() { return qe::findNode(panel->root(), "game_download/down_num_img"); }
    std::string countText() {
        return qe::nodeAt<qe::ui::Label>(panel->root(), "game_download/down_num_img/down_num")->text();
    }

    RollerskatingMoresGame* panel = nullptr;
};

// "sunb.jpg" is the large picture, so its small twin "sun.jpg" is left out. Of the other four, x2
// is flagged as seen and moves behind x1, x3 and x4, which keep their order. That makes 5
// delivered and 4 unseen, the large one included.
TEST_F(MoreGamesPanelTest, TheSmallIconsSkipTheLargeGamesTwinAndPutUnseenGamesFirst) {
    OutroDefaultBool("x2.jpg", true);
    deliver({"sunb.jpg", "x1.jpg", "sun.jpg", "x2.jpg", "x3.jpg", "x4.jpg"});
    EXPECT_EQ(shownFiles(), (std::vector<std::string>{"sunb.jpg", "x1.jpg", "x3.jpg", "x4.jpg", "x2.jpg"}));
    EXPECT_EQ(panel->deliveredCount(), 5);
    EXPECT_EQ(panel->unseenCount(), 4);
    EXPECT_TRUE(panel->moresRioIsReady());
}

// One large and one small picture are enough to open the panel; the remaining three icons hold
// empty entries, and a tap on one must not open an address.
TEST_F(MoreGamesPanelTest, FewCandidatesLeaveEmptyIconsAndTwoPicturesMakeItOpenable) {
    EXPECT_FALSE(panel->moresRioIsReady());
    deliver({"moonb.jpg", "y1.jpg"});
    EXPECT_EQ(shownFiles(), (std::vector<std::string>{"moonb.jpg", "y1.jpg", "", "", ""}));
    EXPECT_EQ(panel->deliveredCount(), 2);
    EXPECT_TRUE(panel->moresRioIsReady());
    tap(3);  // an empty entry: only the click
    EXPECT_TRUE(urls().empty());
}

// The widths stand on both sides of the edge: 311 and 313 must be scaled to the large mask, 312
// alone to the small one.
TEST_F(MoreGamesPanelTest, OnlyPicturesExactly312WideTakeTheSmallMask) {
    deliver({"moonb.jpg"});
    for (std::uint32_t width : {311u, 312u, 313u}) {
        const std::string file = "w" + std::to_string(width) + ".png";
        // Called only to write a picture of this width into the cache, where the next line finds
        // it; the returned entry is not needed.
        cachedEntry(file, width, 100);
        qe::SpriteFrame* frame = KxImageNotificationCenter::getMenosPiorWriteablePath(file);
        ASSERT_NE(frame, nullptr);
        panel->NenhumacoisaImageDownLoad(panel->smallIcon(0), frame);
        const qe::Size mask = width == 312 ? panel->smallMaskSize() : panel->largeMaskSize();
        EXPECT_FLOAT_EQ(panel->smallIcon(0)->scaleX(), mask.width / static_cast<float>(width)) << width;
    }
    // Were both masks equally wide, the loop above would pass whichever one the panel chose.
    EXPECT_NE(panel->smallMaskSize().width, panel->largeMaskSize().width);
}

// With x3 flagged beforehand, the unseen games are sunb, x1, x2 and x4, hence the count of 4.
TEST_F(MoreGamesPanelTest, OpeningShowsTheUnseenGamesAndTheirCount) {
    OutroDefaultBool("x3.jpg", true);
    deliver({"sunb.jpg", "x1.jpg", "x2.jpg", "x3.jpg", "x4.jpg"});
    panel->show(0);
    EXPECT_EQ(host->messages(), std::vector<int>{20});
    EXPECT_TRUE(panel->timeline()->isPlaying());
    EXPECT_TRUE(panel->badge()->isVisible());
    EXPECT_EQ(panel->badge()->animationOn(0), "new");
    EXPECT_FALSE(panel->redDot(0)->isVisible());  // the large picture has the badge
    // The seen game is recognised by its picture and not by its icon number, because the ordering
    // moves x3 to the end.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(panel->redDot(i)->isVisible(), panel->displayedEntry(i).imageUrl.find("x3") == std::string::npos) << i;
    EXPECT_TRUE(panel->nameTimeline(0)->isPlaying());  // the first unseen game
    EXPECT_FALSE(panel->nameTimeline(1)->isPlaying());
    EXPECT_TRUE(countBadge()->isVisible());
    EXPECT_EQ(countText(), "4");
    step(0.5);
    EXPECT_EQ(effects(), std::vector<std::string>{"pc_aov_laranja.ogg"});
}

// Two taps on one game open it twice and are reported twice, yet the unseen count falls only once,
// from 5 to 4.
TEST_F(MoreGamesPanelTest, TappingAGameOpensItAndCountsItSeenOnce) {
    deliver({"sunb.jpg", "x1.jpg", "x2.jpg", "x3.jpg", "x4.jpg"});
    panel->show(0);
    tap(2);
    tap(2);
    EXPECT_EQ(urls(), (std::vector<std::string>{panel->displayedEntry(2).linkUrl, panel->displayedEntry(2).linkUrl}));
    EXPECT_EQ(statistics(), (std::vector<std::string>{"_ad_more_taped", "_ad_more_taped"}));
    EXPECT_EQ(panel->unseenCount(), 4);
    EXPECT_EQ(countText(), "4");
    EXPECT_FALSE(panel->redDot(2)->isVisible());
    EXPECT_TRUE(RollerskatingMoresGame::isSeen(panel->displayedEntry(2)));

    tap(0);  // the large picture: no statistics, its badge goes
    EXPECT_EQ(statistics().size(), 2u);
    EXPECT_FALSE(panel->badge()->isVisible());
    // The large picture and icon 2 are already seen, so these three taps bring the count to 0 and
    // hide the count badge.
    for (int i : {1, 3, 4})
        tap(i);
    EXPECT_EQ(panel->unseenCount(), 0);
    EXPECT_FALSE(countBadge()->isVisible());

    panel->show(0);  // everything seen: no badge at all
    EXPECT_FALSE(panel->badge()->isVisible());
    EXPECT_FALSE(countBadge()->isVisible());
}

// Taps are kept under their own prefix; a flag an older version kept under the bare picture
// name still counts, but only a picture's name, never a key of the profile or another setting.
TEST_F(MoreGamesPanelTest, SeenFlagsNeverTouchOtherSettings) {
    GameInfo old = cachedEntry("old.jpg"), hasRun = cachedEntry("hasRun"), gold = cachedEntry("goldCount.png");
    // Both flags are stored under bare names. "old.jpg" is a picture's name and counts as seen;
    // "hasRun" has no picture extension and must be taken for an ordinary setting.
    OutroDefaultBool("old.jpg", true);
    OutroDefaultBool("hasRun", true);
    profile().setTorontoCount(3);
    EXPECT_TRUE(RollerskatingMoresGame::isSeen(old));
    EXPECT_FALSE(RollerskatingMoresGame::isSeen(hasRun));
    EXPECT_FALSE(RollerskatingMoresGame::isSeen(gold));
    // Marking writes the prefixed key "more_games_seen_hasRun", which is why the same entry now
    // reads as seen.
    RollerskatingMoresGame::markSeen(hasRun);
    EXPECT_TRUE(RollerskatingMoresGame::isSeen(hasRun));
    EXPECT_TRUE(getDefaultAtuacao("more_games_seen_hasRun", 0));
    EXPECT_EQ(profile().getDialogoCount(), 3);
}

// The host asks for the game's own advertisement while the full-screen promotion is not ready:
// the more-games panel opens in the scene that runs, not detached from every scene.
TEST_F(MoreGamesPanelTest, TheOwnAdvertisementFallbackOpensThePanelInTheCurrentScene) {
    auto* home = BadgeScene::create();
    scene->addChild(home);
    registerSceneOperations(kSceneOperationsHome, home);
    gameType = kSceneOperationsHome;
    home->addChild(StoreCoinsData::getInstance(), StoreCoinsData::kSceneZ);
    deliver({"sunb.jpg", "x1.jpg", "x2.jpg", "x3.jpg", "x4.jpg"});
    // SetUp attached the panel to the test scene; it is detached here so that the fallback has to
    // find it a parent.
    panel->removeFromParent(false);
    // The fallback is taken only while this promotion is not ready, so the rest would prove
    // nothing otherwise.
    ASSERT_FALSE(NodeBigWashingtonSkate::getInstance()->moresRioIsReady());
    // Drops the messages sent so far, leaving only those of the opening to compare.
    host->clear();
    StoreCoinsData::CantoShowOurBigCopiade(0);
    EXPECT_EQ(panel->parent(), home);
    EXPECT_TRUE(panel->isRunning());
    EXPECT_EQ(host->messages(), std::vector<int>{20});
    // Both shared objects are released while the home scene is still alive, so that later tests
    // start with new ones.
    StoreCoinsData::releaseInstance();
    NodeBigWashingtonSkate::releaseInstance();
    unregisterSceneOperations(home);
}

TEST_F(MoreGamesPanelTest, ClosingTellsTheHostAndAnOpeningDuringItStartsAgain) {
    deliver({"sunb.jpg", "x1.jpg", "x2.jpg", "x3.jpg", "x4.jpg"});
    panel->show(0);
    step(1.0);
    host->clear();
    auto* close = qe::nodeAt<qe::ui::Button>(panel->root(), "game_download/btn_close");
    panel->onBtnCloseWashington(close, TouchEventType::Ended);
    EXPECT_EQ(host->messages(), (std::vector<int>{23, 21}));
    EXPECT_FALSE(close->isEnabled());
    // Closing plays a later part of the same timeline, from frame 182 on. No time passes before
    // the next show(), so that opening meets a closing still under way and must rewind it and
    // enable the button again.
    EXPECT_GE(panel->timeline()->currentFrame(), 182);
    panel->show(0);
    EXPECT_LE(panel->timeline()->currentFrame(), 1);
    EXPECT_TRUE(close->isEnabled());
}

TEST_F(MoreGamesPanelTest, TheTickHandsTheUnseenCountToTheScene) {
    auto* holder = BadgeScene::create();
    scene->addChild(holder);
    registerSceneOperations(kSceneOperationsHome, holder);
    // The panel moves from the test scene to the registered holder, which is the scene expected to
    // receive the count.
    panel->removeFromParent(false);
    holder->addChild(panel, 1000);
    gameType = 1;
    panel->updateIcon(1.0f);
    EXPECT_TRUE(holder->counts.empty());  // no list yet

    OutroDefaultBool("x1.jpg", true);
    deliver({"sunb.jpg", "x1.jpg", "x2.jpg"});  // three pictures of five: counted per tick
    panel->updateIcon(1.0f);
    gameType = 6;
    panel->updateIcon(1.0f);
    // Two ticks under different gameType values leave a single entry. It is 2 because sunb and x2
    // are unseen while x1 was flagged before the delivery.
    EXPECT_EQ(holder->counts, std::vector<int>{2});
}

TEST_F(MoreGamesPanelTest, TheHomeScenesMoreGamesOperationsUseThePanel) {
    SettingLayer::releaseInstance();
    auto* home = TopicMapWaikikiLayer::create();
    scene->addChild(home);
    EXPECT_FALSE(home->moresRioIsReady());
    deliver({"sunb.jpg", "x1.jpg"});
    EXPECT_TRUE(home->moresRioIsReady());
    host->clear();
    home->showMoresGameTeclado();
    // The panel still hung in the test scene, so opening it has to move it under the home.
    EXPECT_EQ(panel->parent(), home);
    EXPECT_EQ(panel->localZ(), 1000);
    EXPECT_EQ(statistics(), std::vector<std::string>{"more_game_level_menu_dialog_open"});
    EXPECT_EQ(host->messages(), std::vector<int>{20});
}

}  // namespace
