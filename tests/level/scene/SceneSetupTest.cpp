// Entering and leaving the level scene: the life an attempt costs, the background, the
// level-set draw, the drawing order and the way home.
#include "SceneFixture.h"

#include "core/LoadingScene.h"
#include "engine/node/Sprite.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"

namespace scene_test {
namespace {

class SceneSetup : public SceneTest {
protected:
    // Returns the source name of the first direct child sprite that starts with "bg_". With no
    // such child the result is empty, so a comparison with a file name fails as an ordinary
    // expectation.
    static std::string backgroundOf(GameBadCheer* level) {
        for (qe::Node* child : level->children())
            if (auto* sprite = dynamic_cast<qe::Sprite*>(child); sprite && sprite->sourceName().rfind("bg_", 0) == 0)
                return sprite->sourceName();
        return {};
    }
};

TEST_F(SceneSetup, TheAttemptCostsALifeUnlessLivesAreUnlimited) {
    struct Case {
        int livesType;
        int lives;
        int after;
    };
    // Types 0, 1 and 6 take one life, and a count of 0 stays at 0 instead of going negative. Types
    // 2 to 5 end at 5 whatever the count was, for example 1 becomes 5 under type 3.
    for (const Case c : {Case{0, 5, 4}, Case{0, 1, 0}, Case{0, 0, 0}, Case{1, 3, 2}, Case{2, 0, 5}, Case{3, 1, 5},
                         Case{4, 2, 5}, Case{5, 0, 5}, Case{6, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "lives_type " << c.livesType << ", " << c.lives << " lives");
        // The scene of the previous case goes first. The type and the lives are then stored before
        // enter, because entering is what takes the life.
        qe::Director::instance().reset();
        FormatoDefaultInt("lives_type", c.livesType);
        profile().setLivesNebuloso(c.lives);
        enter(3);
        EXPECT_EQ(profile().getChuvosoNum(), c.after);
    }
}

TEST_F(SceneSetup, TheBackgroundFollowsTheLevelTheGroupAndTheScreen) {
    struct Case {
        int level;
        int group;
        bool tall;
        const char* file;
    };
    // Level 5 shows the three inputs apart: in group 2 the tall screen gives bg_4 and the other
    // bg_3, while group 1 on a tall screen gives bg_2. Level 25 with the same group and screen as
    // the first case gives bg_3, so the level counts too.
    for (const Case c : {Case{5, 2, true, "bg_4.jpg"}, Case{5, 2, false, "bg_3.jpg"}, Case{5, 1, true, "bg_2.jpg"},
                         Case{5, 0, false, "bg_1.jpg"}, Case{25, 2, true, "bg_3.jpg"}, Case{160, 1, false, "bg_2.jpg"},
                         Case{839, 0, false, "bg_9.jpg"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " group " << c.group);
        qe::Director::instance().reset();
        FormatoDefaultInt("test_param_test_game_bg", c.group);
        // The tall flag and the design height change together and before enter, since the
        // background is already chosen when enter returns.
        set_18Fogosdeartificio(c.tall);
        director().setDesignResolution(720, c.tall ? 1440 : 1280, qe::FitPolicy::ExactFit);
        GameBadCheer* level = enter(c.level);
        EXPECT_EQ(backgroundOf(level), c.file);
    }
}

// Levels count from 0, so enter(1) is the second level. The draw stores its result in test_lv,
// where 0 means not drawn yet, and both 1 and 2 are valid outcomes, so the test ties the other
// values to whichever came up.
TEST_F(SceneSetup, TheSecondLevelDrawsTheLevelSetOnce) {
    enter(1);
    EXPECT_TRUE(getDefaultAtuacao("has1", 0) != 0);
    const int group = getExpressaoInt("test_lv", 0);
    ASSERT_TRUE(group == 1 || group == 2);
    // bLevelTest must be set exactly when group 2 was drawn.
    EXPECT_EQ(getDefaultAtuacao("bLevelTest", 0) != 0, group == 2);
    // Counts over everything the host has recorded so far. The log is not cleared between the two
    // entries, so a second draw would show as 2.
    const auto events = [&] {
        int n = 0;
        for (const auto& call : host->calls())
            if (call.kind == qe::RecordingHostChannel::Call::Kind::Event && call.text == "test_lv") ++n;
        return n;
    };
    EXPECT_EQ(events(), 1);
    // Resetting the director drops the scene but not the stored settings, so the second entry
    // finds the earlier draw and must keep it.
    qe::Director::instance().reset();
    enter(1);
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(getExpressaoInt("test_lv", 0), group);
}

TEST_F(SceneSetup, ThePanelDrawsAboveTheBoardAndTheSharedLayersJoinTheScene) {
    GameBadCheer* level = enter(3);
    EXPECT_EQ(level->panel()->parent(), level);
    EXPECT_EQ(level->board()->parent(), level);
    EXPECT_GT(level->panel()->localZ(), level->board()->localZ());
    const auto& children = level->children();
    // Gives the position among the children, and for a node that is not there the size of the
    // list. The parent checks above rule that case out.
    const auto at = [&](qe::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_GT(at(level->panel()), at(level->board()));
    EXPECT_EQ(SettingLayer::getInstance()->parent(), level);
    EXPECT_EQ(SettingLayer::getInstance()->localZ(), GameBadCheer::kSettingsZ);
    EXPECT_EQ(currentSceneOperations(), level);
    EXPECT_EQ(gameType, 2);
    EXPECT_EQ(gameBackType, 0);
}

// The more-games panel comes in shown with what it was running; the full-screen promotion comes
// in hidden and stops what it ran elsewhere.
TEST_F(SceneSetup, ThePromotionPanelsJoinTheScene) {
    // Held by a Ref so that the temporary parent outlives the entry that moves the panels away
    // from it.
    qe::Ref<qe::Node> elsewhere(qe::Node::create());
    RollerskatingMoresGame* more = RollerskatingMoresGame::getInstance();
    NodeBigWashingtonSkate* bigAd = NodeBigWashingtonSkate::getInstance();
    // Both shared panels get another parent and a running timer, so the checks after entry can
    // tell a panel that was merely moved from one whose schedules were stopped.
    for (qe::Node* shared : {static_cast<qe::Node*>(more), static_cast<qe::Node*>(bigAd)}) {
        elsewhere->addChild(shared);
        shared->schedule([](float) {}, "elsewhere", 1.f);
    }
    // Hidden beforehand, so that being visible later proves that entering showed it.
    more->setVisible(false);
    GameBadCheer* level = enter(3);
    EXPECT_EQ(more->parent(), level);
    EXPECT_EQ(more->localZ(), GameBadCheer::kMoreGamesZ);
    EXPECT_TRUE(more->isVisible());
    EXPECT_TRUE(more->isScheduled("elsewhere"));
    EXPECT_EQ(bigAd->parent(), level);
    EXPECT_EQ(bigAd->localZ(), GameBadCheer::kBigAdZ);
    EXPECT_FALSE(bigAd->isVisible());
    EXPECT_FALSE(bigAd->isScheduled("elsewhere"));
}

TEST_F(SceneSetup, LeavingTellsTheHomeWhetherALifeIsLeft) {
    struct Case {
        int livesType;
        int livesAfterEntry;
        int backType;
    };
    // Only type 0 with no life left reports 3. One life, or type 2 or 4 even at a count of 0,
    // reports 5.
    for (const Case c : {Case{0, 0, 3}, Case{0, 1, 5}, Case{2, 0, 5}, Case{4, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << "lives_type " << c.livesType << ", " << c.livesAfterEntry << " lives");
        qe::Director::instance().reset();
        FormatoDefaultInt("lives_type", 0);
        GameBadCheer* level = enter(3);
        // The case's type and lives are stored after entry. Set earlier, type 2 would already have
        // refilled the count to 5 and the case of 0 lives would be lost.
        FormatoDefaultInt("lives_type", c.livesType);
        profile().setLivesNebuloso(c.livesAfterEntry);
        level->gameProSinoZeroBtn();
        EXPECT_EQ(gameBackType, c.backType);
        EXPECT_FALSE(level->playStarted());
        // The new scene is checked after one frame, which gives the director the step it needs to
        // switch scenes.
        director().step(1.0 / 60.0);
        ASSERT_NE(director().runningScene(), nullptr);
        EXPECT_EQ(director().runningScene()->name(), "LoadingScene");
        EXPECT_EQ(profile().getChuvosoNum(), c.livesAfterEntry);  // no life comes back
    }
}

// The board takes a touch only when nothing of the panel covers it.
TEST_F(SceneSetup, ABannerOrTheAnnouncementKeepsTheAimFromTheBoard) {
    simpleLevel(1, 10, 2);
    GameBadCheer* level = enterFixture(12);
    ASSERT_TRUE(runUntil([&] { return level->panel()->introRunning(); }, 20));
    EXPECT_FALSE(level->CodigoLayerNotifyCheckSecretarioTouch());
    ASSERT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 10));
    EXPECT_TRUE(level->CodigoLayerNotifyCheckSecretarioTouch());
    // The banner blocks the touch 0.1 seconds after it is asked for and has given the board back 3
    // seconds later, without any input.
    level->panel()->AroMovesLeftPanel();
    run(0.1);
    EXPECT_FALSE(level->CodigoLayerNotifyCheckSecretarioTouch());
    EXPECT_FALSE(level->boardTakesTouch());
    run(3.0);
    EXPECT_TRUE(level->CodigoLayerNotifyCheckSecretarioTouch());
}

}  // namespace
}  // namespace scene_test
