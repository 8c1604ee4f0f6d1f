// The first level played from the scene router's entry to the end of the attempt, with real
// touches on the board.
#include "SceneFixture.h"

namespace scene_test {
namespace {

class SceneRoad : public SceneTest {};

TEST_F(SceneRoad, AWonLevelReturnsTheLifeAndAttachesTheCompleteDialog) {
    GameBadCheer* level = enter(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(gameSceneType, 2);
    EXPECT_EQ(profile().getChuvosoNum(), 4);  // the attempt's life, taken at entry
    EXPECT_EQ(messages().front(), 201);

    // The announcement first: the board is covered and takes no aim.
    ASSERT_TRUE(runUntil([&] { return level->panel()->introRunning(); }, 20));
    EXPECT_FALSE(level->boardTakesTouch());
    ASSERT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 10));
    EXPECT_TRUE(level->panel()->levelClockRunning());

    int shots = 0;
    ASSERT_TRUE(playUntil(level, true, [&] {
        if (level->board()->shot.shotFlying) ++shots;
        return level->passShown();
    }));
    EXPECT_GT(shots, 0);
    EXPECT_TRUE(level->levelDecided());

    GamePassLayer* pass = GamePassLayer::existingInstance();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->parent(), level);
    EXPECT_EQ(pass->localZ(), GameBadCheer::kDialogZ);
    EXPECT_EQ(pass->owner(), static_cast<LevelDialogOwner*>(level));
    EXPECT_TRUE(pass->isVisible());
    EXPECT_EQ(level->passLayer(), pass);

    EXPECT_EQ(profile().getChuvosoNum(), 5);
    EXPECT_EQ(profile().getBrotoId(), 1);
    EXPECT_EQ(getExpressaoInt("passLevelId", -1), 0);
    EXPECT_EQ(profile().getBabiesFevereiro(0), level->board()->attempt.targetPandaCount);
    EXPECT_EQ(profile().getDesculpeCount(), level->panel()->seeds());
    EXPECT_GT(level->panel()->seeds(), 0);
    char event[64];
    std::snprintf(event, sizeof event, "level_score*score*level0*%d", profile().getScore());
    EXPECT_TRUE(sentStatistic(event));

    // The complete dialog opens once per attempt.
    level->AgasalhoLayerNotifyShowPassChapeu(0);
    EXPECT_EQ(profile().getChuvosoNum(), 5);
}

TEST_F(SceneRoad, GivingUpInTheOutOfMovesDialogLeadsToTheFailedDialog) {
    GameBadCheer* level = enter(0);
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(playUntil(level, false, [&] { return panel->outOfMovesOpen(); }));
    EXPECT_TRUE(level->levelDecided());
    qe::Node* dialog = panel->outOfMovesDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text(level, "cost_num"), "99");
    EXPECT_TRUE(node(level, "more_bubbles")->isVisible());
    // Without the server clock the wheel stays away and the give-up button is offered.
    qe::Node* giveUp = node(level, "btn_give_up");
    EXPECT_TRUE(giveUp->isVisible());
    EXPECT_FALSE(node(level, "node_btn_turntable")->isVisible());
    EXPECT_FALSE(level->boardTakesTouch());

    // Touches on the board are kept from it while the dialog is up.
    const int shotsBefore = level->board()->getRemainingBubbleCount();
    fire({0, 1});
    EXPECT_FALSE(level->board()->shot.shotFlying);
    EXPECT_EQ(level->board()->getRemainingBubbleCount(), shotsBefore);

    run(0.3);
    tap(giveUp);
    if (panel->giveUpConfirmShown()) {
        EXPECT_TRUE(node(level, "mask")->isVisible());
        run(0.7);
        tap(giveUp);
    }
    EXPECT_TRUE(panel->outOfMovesClosing());
    ASSERT_TRUE(runUntil([&] { return level->loseLayer() != nullptr; }, 10));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(panel->failFlowStarted());

    BreatheLoseLayer* lose = BreatheLoseLayer::existingInstance();
    ASSERT_EQ(level->loseLayer(), lose);
    EXPECT_EQ(lose->parent(), level);
    EXPECT_EQ(lose->owner(), static_cast<LevelDialogOwner*>(level));
    EXPECT_TRUE(lose->isVisible());
    // Before advertisements are allowed, the message 3 asks for the game's own one.
    const std::vector<int> sent = messages();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{21, 20}));
    EXPECT_TRUE(g_bShowOurBigAd.load());

    EXPECT_EQ(profile().getChuvosoNum(), 4);  // no life comes back after a loss
    EXPECT_EQ(profile().getBrotoId(), 0);
    EXPECT_EQ(getExpressaoInt("passLevelId", -1), -1);
    EXPECT_EQ(getExpressaoInt("loseTimes", 0), 1);
    EXPECT_EQ(getExpressaoInt("failedTimes", 1), 2);
}

}  // namespace
}  // namespace scene_test
