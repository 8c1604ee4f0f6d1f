// After giving up: the lose overlay, the level-failed flow or the gift offer, and the offers
// the failure arms for the home screen.
#include "../scene/SceneFixture.h"

namespace scene_test {
namespace {

// Drives the panel's lose path on a small fixture level and checks what it leaves on screen and in
// the stored counters. Each test seeds the stored values it depends on, starts a level, calls one
// of the panel's two lose entries and, where the outcome takes time, steps the clock before
// reading it. Stored values outlast a director reset, so the loops write them again for each case,
// and the last test relies on a count surviving from one scene to the next.
class PanelFailFlow : public SceneTest {
protected:
    GameBadCheer* start(int level) {
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        simpleLevel(3, 10, 2);
        return startFixture(level);
    }
};

// Five give-ups in a row each lead to the failed dialog; the sixth opens the gift offer.
TEST_F(PanelFailFlow, EverySixthGiveUpOpensTheGiftOfferInstead) {
    struct Case {
        int loseTimes;
        bool offer;
        int after;
    };
    // Counts 0 and 4 just go up by one. At 5 this give-up is the sixth: the offer opens and the
    // counter returns to 0, so the next round starts afresh.
    for (const Case c : {Case{0, false, 1}, Case{4, false, 5}, Case{5, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "loseTimes " << c.loseTimes);
        qe::Director::instance().reset();
        FormatoDefaultInt("loseTimes", c.loseTimes);
        GameBadCheer* level = start(12);
        DivideLayerPaddle* panel = level->panel();
        panel->JunteseLoseLayerGraduado();
        ASSERT_NE(panel->resultOverlay(), nullptr);
        EXPECT_TRUE(qe::findNode(panel->resultOverlay(), "you_lose")->isVisible());
        // The outcome is settled by 3.0 s, but the overlay is checked for removal only at 5.5 s,
        // when the failed dialog must exist unless the offer took its place.
        run(3.0);
        EXPECT_EQ(getExpressaoInt("loseTimes", -1), c.after);
        EXPECT_EQ(panel->giftOfferOpen(), c.offer);
        EXPECT_EQ(getDefaultAtuacao("bShowPandaGift", 0) != 0, c.offer);
        run(2.5);
        EXPECT_EQ(panel->resultOverlay(), nullptr);
        EXPECT_EQ(level->loseLayer() != nullptr, !c.offer);
    }
}

TEST_F(PanelFailFlow, TheGiftOfferClosesOnlyOnceOpenAndThenLeadsToTheFailedDialog) {
    FormatoDefaultInt("loseTimes", 5);
    GameBadCheer* level = start(12);
    DivideLayerPaddle* panel = level->panel();
    panel->JunteseLoseLayerGraduado();
    ASSERT_TRUE(runUntil([&] { return panel->giftOfferOpen(); }, 5));
    auto* close = qe::nodeAt<qe::ui::Button>(panel, "hnb_chic_difference/btn_close");
    tap(close);  // still opening
    // The early tap must be dropped, not remembered: half a second later the offer still stands,
    // and only a new tap closes it.
    run(0.5);
    EXPECT_TRUE(panel->giftOfferOpen());
    run(0.5);
    tap(close);
    run(0.4);
    EXPECT_FALSE(panel->giftOfferOpen());
    EXPECT_TRUE(runUntil([&] { return level->loseLayer() != nullptr; }, 5));
}

TEST_F(PanelFailFlow, WithUnlimitedLivesTheFailedDialogOpensAtOnceAndTheFailureStillCounts) {
    FormatoDefaultInt("lives_type", 2);
    GameBadCheer* level = start(12);
    level->panel()->JunteseLoseLayer();
    // No time is stepped before this check, so the dialog has to exist when the call returns.
    EXPECT_NE(level->loseLayer(), nullptr);
    // The fallback of 1 differs from the expected 2, so this fails if the failure stored nothing.
    EXPECT_EQ(getExpressaoInt("failedTimes", 1), 2);
    EXPECT_TRUE(level->panel()->failFlowStarted());
}

// The failure arms the home screen's offers by level and by the failures counted so far.
TEST_F(PanelFailFlow, AFailureArmsTheOffersOfItsLevel) {
    struct Case {
        int level;
        int limitPos;
        bool special;
    };
    // The levels lie on both sides of a threshold that depends on the position: 20 at position 0
    // and 230 at position 9. Arming moves the position on by one, so 9 becomes 10, while level 229
    // leaves it at 9.
    for (const Case c : {Case{19, 0, false}, Case{20, 0, true}, Case{229, 9, false}, Case{230, 9, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " position " << c.limitPos);
        qe::Director::instance().reset();
        // The flag stays set once armed, so without this the level 20 case would make the level
        // 229 case fail.
        OutroDefaultBool("bShowSpecialLimitedOffer", false);
        FormatoDefaultInt("levelIdLimitPos_", c.limitPos);
        start(c.level)->panel()->JunteseLoseLayer();
        EXPECT_EQ(getDefaultAtuacao("bShowSpecialLimitedOffer", 0) != 0, c.special);
        EXPECT_EQ(getExpressaoInt("levelIdLimitPos_", 0), c.limitPos + (c.special ? 1 : 0));
    }
    // The coins-and-boosters offer comes on the second failure from its level on.
    FormatoDefaultInt("showCoinsAndBoosterFailedTimes", 0);
    FormatoDefaultInt("showCoinsAndBoosterTimes", 0);
    OutroDefaultBool("bShowCoinsAndBooster", false);
    qe::Director::instance().reset();
    start(25)->panel()->JunteseLoseLayer();
    EXPECT_FALSE(getDefaultAtuacao("bShowCoinsAndBooster", 0) != 0);
    EXPECT_EQ(getExpressaoInt("showCoinsAndBoosterFailedTimes", 0), 1);
    // Only the scene is dropped here. The failure count of 1 stays stored, which makes the next
    // failure the second.
    qe::Director::instance().reset();
    start(25)->panel()->JunteseLoseLayer();
    EXPECT_TRUE(getDefaultAtuacao("bShowCoinsAndBooster", 0) != 0);
    EXPECT_EQ(getExpressaoInt("showCoinsAndBoosterTimes", 0), 1);
}

}  // namespace
}  // namespace scene_test
