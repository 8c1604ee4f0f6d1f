// The guides of the first levels: the play guide, the level tips and the tips that wait for the
// player, the guide after a shot that popped nothing and the one-more-target banner.
#include "../scene/SceneFixture.h"

namespace scene_test {
namespace {

class PanelGuides : public SceneTest {
protected:
    // A fixture level entered with its guides not yet seen, up to the end of the announcement.
    GameBadCheer* unseen(int level) {
        FormatoDefaultInt("showTipsGuideIndex_", -1);
        FormatoDefaultInt("showPlayGuideIndex_", -1);
        simpleLevel(3, 20, 1);
        GameBadCheer* scene = enterFixture(level);
        EXPECT_TRUE(runUntil([&] { return scene->panel()->introRunning(); }, 20));
        EXPECT_TRUE(runUntil([&] { return !scene->panel()->introRunning(); }, 10));
        run(0.1);
        return scene;
    }
    static qe::Node* tipsNode(GameBadCheer* level, const char* path) {
        return qe::findNode(level->panel()->tipsLayer(), path);
    }
    int count(const std::string& statistic) const {
        int n = 0;
        for (const std::string& s : statistics()) n += s == statistic;
        return n;
    }
};

// The first level's play guide waits for its Play on a clear screen and holds the board.
TEST_F(PanelGuides, TheFirstLevelsPlayGuideWaitsForItsPlay) {
    GameBadCheer* level = unseen(0);
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(panel->playGuideShowing());
    panel->showPlayEntenderLongoLayer(0);
    int layers = 0;
    for (qe::Node* c : panel->children()) layers += c == panel->playGuideLayer();
    EXPECT_EQ(layers, 1);
    run(25.0);
    EXPECT_TRUE(panel->playGuideShowing());
    EXPECT_FALSE(level->boardTakesTouch());
    fire({0, 1});
    EXPECT_FALSE(level->board()->shot.shotFlying);

    tap(qe::findNode(panel->playGuideLayer(), "layer_guide/btn_play/btn_play"));
    run(0.3);
    EXPECT_FALSE(panel->playGuideShowing());
    EXPECT_EQ(panel->playGuideLayer(), nullptr);
    EXPECT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 3));
    // Seen again, it sends its progress statistics no more.
    panel->showPlayEntenderLongoLayer(0);
    tap(qe::findNode(panel->playGuideLayer(), "layer_guide/btn_close"));
    run(0.3);
    EXPECT_EQ(count("p4"), 1);
    EXPECT_EQ(count("p5"), 1);
    EXPECT_EQ(panel->playGuideLayer(), nullptr);
}

// The other play guides close by themselves after 20 s, with the next touch on the board, or
// with the panel's answer to the back key, which keeps the key.
TEST_F(PanelGuides, OtherPlayGuidesCloseByThemselvesOnATouchOrWithTheBackKey) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(testing::Message() << "way " << way);
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        GameBadCheer* level = unseen(7);
        DivideLayerPaddle* panel = level->panel();
        ASSERT_TRUE(panel->playGuideShowing());
        if (way == 0) {
            run(19.5);
            EXPECT_TRUE(panel->playGuideShowing());
            run(1.0);
        } else if (way == 1) {
            fire({0, 1});
            EXPECT_FALSE(level->board()->shot.shotFlying);
            run(0.7);
        } else {
            EXPECT_TRUE(panel->checkExibicaoShowLayer());
            run(0.3);
        }
        EXPECT_FALSE(panel->playGuideShowing());
        EXPECT_EQ(getExpressaoInt("showPlayGuideIndex_", -1), 7);
    }
}

// A tip on screen closes by itself after 10 s, or with the next touch on the board, which also
// fires; a tip about a lantern waits.
TEST_F(PanelGuides, ATipClosesByItselfOrWithTheNextTouch) {
    GameBadCheer* level = unseen(5);
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(panel->tipsArrowShown());
    EXPECT_TRUE(tipsNode(level, "tx_tips_5")->isVisible());
    EXPECT_TRUE(level->boardTakesTouch());
    run(11.0);
    EXPECT_FALSE(panel->tipsArrowShown());
    EXPECT_FALSE(tipsNode(level, "node_tips_type")->isVisible());

    panel->EmdirecaoTipsGuideLayer(7);
    run(12.0);
    EXPECT_TRUE(panel->tipsArrowShown());
    EXPECT_TRUE(tipsNode(level, "tips_arrow")->isVisible());
    fire({0, 1});
    EXPECT_TRUE(level->board()->shot.shotFlying);
    run(1.5);
    EXPECT_FALSE(panel->tipsArrowShown());
    EXPECT_FALSE(tipsNode(level, "tips_arrow")->isVisible());
    EXPECT_FALSE(tipsNode(level, "node_tips_type")->isVisible());
}

// The swap tip holds the aim (and the panel's buttons) until the player swaps the bubbles.
TEST_F(PanelGuides, TheSwapTipWaitsForTheSwap) {
    for (auto& order : props.bubbleOrder)
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i % 2 ? 2 : 1;
    GameBadCheer* level = unseen(2);
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(panel->tipHandWaiting());
    EXPECT_FALSE(panel->menuMudancaTouch());
    panel->closeUmidoGuideAni();
    run(1.0);
    EXPECT_TRUE(tipsNode(level, "node_tips_type")->isVisible());
    run(2.0);
    ASSERT_TRUE(runUntil([&] { return level->board()->isTouchEnabled() && !level->board()->shot.readyMoving; }, 3));
    fire({0, 1});
    EXPECT_FALSE(level->board()->shot.shotFlying);

    const BubbleType ready = level->board()->shot.readyBubble->getType();
    const BubbleType waiting = level->board()->shot.waitBubbles[0]->getType();
    tap(tipsNode(level, "touch_pos"));
    EXPECT_FALSE(panel->tipHandWaiting());
    EXPECT_EQ(level->board()->shot.readyBubble->getType(), waiting);
    EXPECT_EQ(level->board()->shot.waitBubbles[0]->getType(), ready);
    EXPECT_FALSE(tipsNode(level, "touch_pos")->isVisible());
    run(2.0);
    EXPECT_FALSE(tipsNode(level, "node_tips_type")->isVisible());
    // The demonstration swaps no more.
    run(4.0);
    EXPECT_EQ(level->board()->shot.readyBubble->getType(), waiting);
    EXPECT_TRUE(level->boardTakesTouch());
}

// The colour tip holds the aim and the coin shop until the colour button is tapped.
TEST_F(PanelGuides, TheColourTipWaitsForTheColourButton) {
    GameBadCheer* level = unseen(11);
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(panel->tipSeventeenWaiting());
    EXPECT_TRUE(tipsNode(level, "tx_tips_17")->isVisible());
    ASSERT_TRUE(runUntil([&] { return level->board()->isTouchEnabled(); }, 3));
    fire({0, 1});
    EXPECT_FALSE(level->board()->shot.shotFlying);
    EXPECT_FALSE(level->boardTakesTouch());
    tap(node(level, "top_ui_1/btn_add_gold"));
    EXPECT_EQ(level->storeCoinsLayer(), nullptr);

    tap(tipsNode(level, "tips_mask_12"));
    EXPECT_FALSE(panel->tipSeventeenWaiting());
    EXPECT_FALSE(tipsNode(level, "tips_mask_12")->isVisible());
    EXPECT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 2));
    fire({0, 1});
    EXPECT_TRUE(level->board()->shot.shotFlying);
}

// Once the colour button answered the tip, the settings open again.
TEST_F(PanelGuides, TheSettingsWaitForTheColourTip) {
    GameBadCheer* level = unseen(11);
    DivideLayerPaddle* panel = level->panel();
    ASSERT_TRUE(runUntil([&] { return level->board()->isTouchEnabled(); }, 3));
    panel->AnoSettingCallBack(nullptr, qe::ui::TouchEventType::Ended);
    EXPECT_FALSE(level->settingsOpen());
    tap(tipsNode(level, "tips_mask_12"));
    ASSERT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 2));
    panel->AnoSettingCallBack(nullptr, qe::ui::TouchEventType::Ended);
    EXPECT_TRUE(level->settingsOpen());
}

// After the first shot of a teaching level its tip opens, once per profile.
TEST_F(PanelGuides, ALevelTipAfterTheFirstShotShowsOnce) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(3, 20, 2);
        GameBadCheer* level = startFixture(9);
        EXPECT_EQ(level->panel()->tipsLayer(), nullptr);
        fire({0, 1});
        ASSERT_TRUE(runUntil([&] { return level->boardTakesTouch(); }, 10));
        EXPECT_EQ(level->panel()->tipsArrowShown(), attempt == 0);
        EXPECT_FALSE(getDefaultAtuacao("bShowTipsGuide_9", 1) != 0);
    }
}

TEST_F(PanelGuides, TheMisShotGuideAndTheBannerShowOneAtATime) {
    simpleLevel(3, 20, 2);
    GameBadCheer* level = startFixture(12);
    DivideLayerPaddle* panel = level->panel();
    panel->CodigoErrorGuidingLayer();
    qe::Node* guide = panel->misShotGuide();
    ASSERT_NE(guide, nullptr);
    panel->CodigoErrorGuidingLayer();
    EXPECT_EQ(panel->misShotGuide(), guide);
    panel->EnigmaAlmostThere();
    qe::Node* banner = panel->almostThereBanner();
    ASSERT_NE(banner, nullptr);
    run(1.0);
    panel->EnigmaAlmostThere();
    EXPECT_EQ(panel->almostThereBanner(), banner);
    run(0.8);
    EXPECT_EQ(panel->almostThereBanner(), nullptr);
    EXPECT_NE(panel->misShotGuide(), nullptr);
    run(1.5);
    EXPECT_EQ(panel->misShotGuide(), nullptr);
}

}  // namespace
}  // namespace scene_test
