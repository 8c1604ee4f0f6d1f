// The top bar: score, score bar and stars, the pop-ups, the shots counter, and the level's
// property list as the panel reads it.
#include "../scene/SceneFixture.h"

#include "engine/ui/AtlasLabel.h"
#include "core/TextSetter.h"
#include "engine/ui/LoadingBar.h"

namespace scene_test {
namespace {

class PanelScore : public SceneTest {
protected:
    GameBadCheer* start(int s1, int s2, int s3) {
        props.star[0] = s1;
        props.star[1] = s2;
        props.star[2] = s3;
        simpleLevel(2, 10, 2);
        return startFixture(12);
    }
    static std::string score(GameBadCheer* level) {
        return qe::nodeAt<qe::ui::AtlasLabel>(level->panel()->root(), "score_mub")->text();
    }
};

TEST_F(PanelScore, TheScoreShowsFiveDigitsAndTheBarStopsAtTheTop) {
    GameBadCheer* level = start(100, 200, 300);
    DivideLayerPaddle* panel = level->panel();
    EXPECT_EQ(score(level), "00000");
    panel->UpdateScoreNum(150, false);
    EXPECT_EQ(score(level), "00150");
    EXPECT_FLOAT_EQ(panel->scoreBarTarget(), 50.f);
    EXPECT_EQ(panel->seeds(), 3);
    panel->UpdateScoreNum(123306, false);
    EXPECT_EQ(score(level), "123456");
    EXPECT_FLOAT_EQ(panel->scoreBarTarget(), 100.f);
    // The bar climbs and lights the stars it passes, one a tick.
    ASSERT_TRUE(runUntil([&] { return panel->scoreBarPercent() >= 100.f; }, 10));
    run(0.1);
    for (const char* star : {"star_bright_1", "star_bright_2", "star_bright_3"}) EXPECT_TRUE(node(level, star)->isVisible());
    EXPECT_EQ(panel->getStarCreme(), 3);
}

// After the win the bonus score decides between thresholds: exactly a threshold gives its stars.
TEST_F(PanelScore, TheWonBonusGivesTheStarsOfTheThresholdsReached) {
    struct Case {
        int score;
        int stars;
    };
    for (const Case c : {Case{200, 2}, Case{199, 1}, Case{100, 1}, Case{99, 0}, Case{300, 3}, Case{299, 2}}) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        store->setInt("level_12_starCount_", 0);
        DivideLayerPaddle* panel = start(100, 200, 300)->panel();
        const int seeds = panel->seeds();
        panel->UpdateScoreNum(c.score, true);
        EXPECT_EQ(panel->getStarCreme(), c.stars);
        EXPECT_EQ(profile().getStarCreme(12), c.stars);
        EXPECT_EQ(panel->seeds(), seeds + 5);
    }
}

// Each score brings seeds: 3 during play, 5 once the level is won; a double-seed fever or
// the watched double-seeds video doubles them, a triple-seed fever triples them and outranks
// the doubles.
TEST_F(PanelScore, EachScoreBringsItsSeedsTimesTheFeverOrTheVideo) {
    struct Case {
        int fever;
        bool video;
        bool won;
        int seeds;
    };
    for (const Case c : {Case{0, false, false, 3}, Case{0, false, true, 5}, Case{2, false, false, 6},
                         Case{3, false, false, 9}, Case{0, true, false, 6}, Case{3, true, true, 15},
                         Case{2, true, false, 6}}) {
        SCOPED_TRACE(testing::Message() << "fever " << c.fever << (c.video ? ", video" : "") << (c.won ? ", won" : ""));
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        store->setBool("watch_double_seeds", c.video);
        DivideLayerPaddle* panel = start(100, 200, 300)->panel();
        panel->updateFeverFaEstrondoState(c.fever);
        const int before = panel->seeds();
        panel->UpdateScoreNum(10, c.won);
        EXPECT_EQ(panel->seeds(), before + c.seeds);
    }
}

// A level without a third threshold shows no star progress and keeps its marks in place.
TEST_F(PanelScore, AThirdThresholdOfZeroGivesNoStarProgress) {
    GameBadCheer* level = start(100, 200, 0);
    DivideLayerPaddle* panel = level->panel();
    EXPECT_FLOAT_EQ(node(level, "star_1")->positionX(), 66.f);
    EXPECT_FLOAT_EQ(node(level, "star_3")->positionX(), 200.f);
    panel->UpdateScoreNum(5000, false);
    EXPECT_FLOAT_EQ(panel->scoreBarTarget(), 0.f);
    panel->UpdateScoreNum(5000, true);
    run(2.0);
    EXPECT_LT(panel->scoreBarPercent(), 1.f);
    EXPECT_EQ(panel->getStarCreme(), 0);
    EXPECT_FALSE(node(level, "star_bright_1")->isVisible());
}

TEST_F(PanelScore, TheStarsStandAlongTheBarByTheirThresholds) {
    GameBadCheer* level = start(50, 100, 200);
    EXPECT_FLOAT_EQ(node(level, "star_1")->positionX(), 50.f);
    EXPECT_FLOAT_EQ(node(level, "star_2")->positionX(), 100.f);
    EXPECT_FLOAT_EQ(node(level, "star_bright_3")->positionX(), 200.f);
}

// Combos 1 to 8 name their pop-up; other combos leave its text as it was.
TEST_F(PanelScore, TheComboPopUpNamesCombosOneToEightAndAddsItsScoreAtTheEnd) {
    GameBadCheer* level = start(100, 200, 300);
    DivideLayerPaddle* panel = level->panel();
    auto* intro = qe::nodeAt<qe::ui::Label>(node(level, "score_multiple_panel"), "tx_indro");
    auto textOf = [](int id) {
        auto* label = qe::ui::Label::create();
        setMaeString(label, id);
        return label->text();
    };
    panel->TristeScoreMultiplePanel(40, 0.f, {360, 700}, false, false, 3, false);
    EXPECT_EQ(intro->text(), textOf(203));
    panel->TristeScoreMultiplePanel(40, 0.f, {360, 700}, false, false, 9, false);
    EXPECT_EQ(intro->text(), textOf(203));
    panel->TristeScoreMultiplePanel(40, 0.f, {360, 700}, false, false, 0, true);
    EXPECT_EQ(intro->text(), textOf(203));
    EXPECT_EQ(score(level), "00000");
    run(1.5);
    EXPECT_EQ(score(level), "00040");  // only the last pop-up of the panel finished
}

TEST_F(PanelScore, FiveShotsOrFewerUseTheWarningCounter) {
    GameBadCheer* level = start(100, 200, 300);
    DivideLayerPaddle* panel = level->panel();
    struct Case {
        int count;
        bool plain;
        bool warning;
    };
    for (const Case c : {Case{5, false, true}, Case{6, false, false}, Case{3, true, false}, Case{0, false, true}}) {
        panel->OutroRemainingBubbleCount(c.count, c.plain);
        const char* shown = c.warning ? "remain_red_num" : "remain_num";
        EXPECT_TRUE(node(level, shown)->isVisible()) << c.count;
        EXPECT_FALSE(node(level, c.warning ? "remain_num" : "remain_red_num")->isVisible()) << c.count;
        EXPECT_EQ(text(level, shown), std::to_string(c.count));
    }
}

// The panel counts the shots of the property list as the board does: from level index 30 a
// listing of 21 or more loses int(n x 0.099999994), so 30 keeps 28.
TEST_F(PanelScore, ThePanelsShotsFollowTheBoardsCut) {
    struct Case {
        int level;
        int listed;
        int shots;
    };
    for (const Case c : {Case{40, 20, 20}, Case{30, 25, 23}, Case{29, 30, 30}, Case{30, 30, 28}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " listing " << c.listed);
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(2, c.listed, 2);
        GameBadCheer* level = enterFixture(c.level);
        EXPECT_EQ(level->panel()->plistShots(), c.shots);
        EXPECT_EQ(level->board()->getRemainingBubbleCount(), c.shots);
        EXPECT_EQ(text(level, "remain_num"), std::to_string(c.shots));
    }
}

}  // namespace
}  // namespace scene_test
