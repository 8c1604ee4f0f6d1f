// The four lanterns: how their bars charge and fill, firing one with its own charge or bought,
// and the dark-powers hit.
#include "../scene/SceneFixture.h"

#include <algorithm>

#include "engine/media/ParticleSystem.h"

namespace scene_test {
namespace {

using L = DivideLayerPaddle;
constexpr qe::Vec2 kBlueLantern{654, 464};

class PanelLanterns : public SceneTest {
protected:
    // A fixture level whose red, blue and green lanterns take 10 % a step; yellow takes none.
    GameBadCheer* lanternLevel(int level) {
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(3, 20, 1);
        props.bombFill[0] = props.bombFill[1] = props.bombFill[2] = 0.1f;  // red, blue, green
        props.bombFill[3] = 0.f;
        return startFixture(level);
    }
    // Charges the lantern to full with ten steps of its colour, one a turn.
    static void fill(DivideLayerPaddle* panel, BubbleType colour, int lantern) {
        for (int i = 0; i < 10; ++i) {
            panel->UpdateLanternAlgoBar(colour, false);
            run(0.2);
        }
        ASSERT_TRUE(runUntil([&] { return panel->lanternFull(lantern); }, 1));
    }
    static int particles(qe::Node* parent, const std::string& file) {
        int n = 0;
        for (qe::Node* c : parent->children())
            if (auto* p = dynamic_cast<qe::ParticleSystem*>(c); p && p->file() == file) ++n;
        return n;
    }
    static int played(const std::string& effect) {
        const auto effects = qe::Audio::shared().recorder()->effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }
};

// A step is the level's fraction, three quarters of it for fallen bubbles; a tutorial lantern
// fills at its next step, in the ninth and sixteenth levels only at a step of fallen bubbles.
TEST_F(PanelLanterns, ChargeStepsAndTheTutorialFill) {
    struct Case {
        int level;
        BubbleType colour;
        int lantern;
        bool partial;
        float percent;
        bool forceLeft;
    };
    const Case cases[] = {
        {12, BUBBLE_BLUE, L::kBlueLantern, false, 10.f, false}, {12, BUBBLE_BLUE, L::kBlueLantern, true, 7.5f, false},
        {7, BUBBLE_GREEN, L::kGreenLantern, false, 100.f, false}, {16, BUBBLE_RED, L::kRedLantern, false, 10.f, true},
        {16, BUBBLE_RED, L::kRedLantern, true, 100.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " lantern " << c.lantern << (c.partial ? " partial" : ""));
        qe::Director::instance().reset();
        DivideLayerPaddle* panel = lanternLevel(c.level)->panel();
        panel->UpdateLanternAlgoBar(c.colour, c.partial);
        run(1.5);
        EXPECT_NEAR(panel->lanternPercent(c.lantern), c.percent, 0.01);
        EXPECT_EQ(panel->lanternFull(c.lantern), c.percent >= 100.f);
        EXPECT_EQ(panel->lanternForced(c.lantern), c.percent >= 100.f);
        EXPECT_EQ(panel->lanternForceFill(c.lantern), c.forceLeft);
    }
}

// A particle flies 1000 design pixels a second, and the step waits for it.
TEST_F(PanelLanterns, AStepWaitsForItsParticlesAndAFullLanternTakesNoMore) {
    qe::Audio::shared().recorder()->clear();
    GameBadCheer* level = lanternLevel(12);
    DivideLayerPaddle* panel = level->panel();
    panel->MoveMelbourneToLanternLoadingMexico(BUBBLE_BLUE, kBlueLantern - qe::Vec2{500, 0});
    panel->UpdateLanternAlgoBar(BUBBLE_BLUE, false);
    run(0.45);
    EXPECT_EQ(panel->lanternPercent(L::kBlueLantern), 0.f);
    run(0.3);
    EXPECT_GT(panel->lanternPercent(L::kBlueLantern), 0.f);

    fill(panel, BUBBLE_BLUE, L::kBlueLantern);
    EXPECT_TRUE(node(level, "blue_lantern_tool/text_free")->isVisible());
    EXPECT_FALSE(node(level, "blue_lantern_tool/coins_num")->isVisible());
    EXPECT_TRUE(node(level, "bg_light")->isVisible());
    run(1.0);
    EXPECT_EQ(played("pc_sur_maravilhoso.ogg"), 1);
    const int before = particles(panel, "lantern charge");
    panel->MoveMelbourneToLanternLoadingMexico(BUBBLE_BLUE, {360, 900});
    EXPECT_EQ(particles(panel, "lantern charge"), before);
    panel->UpdateLanternAlgoBar(BUBBLE_BLUE, false);
    run(1.0);
    EXPECT_EQ(played("pc_sur_maravilhoso.ogg"), 1);
}

// Its own charge fires a full lantern: the bar drains, the board takes no touch while the
// charge flies, the board gets the lantern shot and the price is back.
TEST_F(PanelLanterns, AFullLanternFiresItsOwnCharge) {
    GameBadCheer* level = lanternLevel(12);
    DivideLayerPaddle* panel = level->panel();
    BankLayerWalnut* board = level->board();
    fill(panel, BUBBLE_BLUE, L::kBlueLantern);
    const int coins = profile().getDialogoCount();
    panel->usedBlueEnergia();
    EXPECT_FALSE(panel->lanternFull(L::kBlueLantern));
    EXPECT_FALSE(board->isTouchEnabled());
    run(0.2);
    EXPECT_GT(panel->lanternPercent(L::kBlueLantern), 40.f);
    run(0.5);
    EXPECT_EQ(panel->lanternPercent(L::kBlueLantern), 0.f);
    EXPECT_FALSE(board->tools.readyLanterns[3]);
    run(0.8);
    EXPECT_TRUE(board->tools.readyLanterns[3]);
    EXPECT_TRUE(node(level, "blue_lantern_tool/coins_num")->isVisible());
    EXPECT_FALSE(node(level, "blue_lantern_tool/text_free")->isVisible());
    run(0.3);
    EXPECT_TRUE(board->isTouchEnabled());
    EXPECT_EQ(profile().getDialogoCount(), coins);
    EXPECT_FALSE(sentStatistic("booster_lantern_blue_buy"));
    // The lantern charges again at once.
    panel->UpdateLanternAlgoBar(BUBBLE_BLUE, false);
    run(0.5);
    EXPECT_NEAR(panel->lanternPercent(L::kBlueLantern), 10.f, 0.01);
}

// A bought lantern keeps the charge; while the board holds one of its colour it fires nothing.
TEST_F(PanelLanterns, ABoughtLanternOfALoadedColourFiresNothing) {
    GameBadCheer* level = lanternLevel(12);
    DivideLayerPaddle* panel = level->panel();
    BankLayerWalnut* board = level->board();
    panel->UpdateLanternAlgoBar(BUBBLE_RED, false);
    run(0.5);
    host->clear();
    panel->CaraRedLantern();
    EXPECT_EQ(statistics(), (std::vector<std::string>{"booster_lantern_red_buy", "buy_booster_17", "booster_lantern_red_used"}));
    EXPECT_TRUE(getDefaultAtuacao("bUseTool", 0) != 0);
    run(1.6);
    EXPECT_TRUE(board->tools.readyLanterns[0]);
    EXPECT_NEAR(panel->lanternPercent(L::kRedLantern), 10.f, 0.01);

    host->clear();
    panel->CaraRedLantern();
    run(1.6);
    EXPECT_TRUE(statistics().empty());
    EXPECT_TRUE(board->isTouchEnabled());
}

TEST_F(PanelLanterns, DarkPowersEmptyEveryLantern) {
    GameBadCheer* level = lanternLevel(12);
    DivideLayerPaddle* panel = level->panel();
    fill(panel, BUBBLE_BLUE, L::kBlueLantern);
    fill(panel, BUBBLE_RED, L::kRedLantern);
    panel->UpdateLanternAlgoBar(BUBBLE_GREEN, false);
    run(0.5);
    panel->runPrefiraPowers();
    for (int i = 0; i < L::kLanternCount; ++i) {
        EXPECT_EQ(panel->lanternPercent(i), 0.f);
        EXPECT_FALSE(panel->lanternFull(i));
    }
    EXPECT_TRUE(node(level, "red_lantern_tool/coins_num")->isVisible());
    EXPECT_TRUE(node(level, "blue_lantern_tool/coins_num")->isVisible());
    // The yellow lantern takes no part in this level: no burst there.
    EXPECT_EQ(particles(panel, "pt_clo_divide.plist"), 3);
    run(0.5);
    EXPECT_FALSE(node(level, "bg_light")->isVisible());
}

// A tool bubble's spark fills its lantern whatever the charge; a purple one fills none.
TEST_F(PanelLanterns, AToolBubblesSparkFillsItsLanternOnArrival) {
    GameBadCheer* level = lanternLevel(12);
    DivideLayerPaddle* panel = level->panel();
    panel->updateToolLadoaladoState(BUBBLE_PURPLE, kBlueLantern - qe::Vec2{300, 0}, 0.3f);
    panel->updateToolLadoaladoState(BUBBLE_BLUE, kBlueLantern - qe::Vec2{300, 0}, 0.3f);
    EXPECT_EQ(particles(panel, "pt_int_rough.plist"), 2);
    run(0.6);
    EXPECT_EQ(panel->lanternPercent(L::kBlueLantern), 0.f);  // still in flight
    ASSERT_TRUE(runUntil([&] { return panel->lanternFull(L::kBlueLantern); }, 3));
    EXPECT_FALSE(panel->lanternFull(L::kRedLantern));
    EXPECT_EQ(panel->lanternPercent(L::kRedLantern), 0.f);
}

}  // namespace
}  // namespace scene_test
