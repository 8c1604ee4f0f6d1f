/*
 * Checks what an opened gift bag turns into, first as a plain lookup from level and bag type to a
 * reward string, then as a change made to a bag on a running board. The lookup tests call static
 * functions and need no board. The others start one through the fixture, which puts the bag in
 * cell (1, 3), and then open or change that bag directly instead of firing a shot at it.
 */
#include "BoardFixture.h"
#include "board/LevelRules.h"
#include "engine/action/Actions.h"

namespace board_test {
namespace {

class GiftRewards : public BoardTest {
protected:
    // The bag goes in after the blue rows because it takes over a cell they have filled.
    BankLayerWalnut* ready(int level) {
        fillRows(0, 1, BUBBLE_BLUE);
        put(1, 3, BUBBLE_GIFT_BAG_FIRST);
        return startBoard(&host_, level);
    }
    BoardPlayHost* host_ = nullptr;
};

TEST_F(GiftRewards, FixedCellsAlwaysGiveTheirReward) {
    struct Case {
        int level;
        int bag;
        std::string_view reward;
    };
    // Eight calls per case, so that a reward drawn at random would be likely to differ at least
    // once.
    for (const Case& k : {Case{234, 66, "9"}, Case{234, 67, "6"}, Case{234, 69, "6"}, Case{299, 68, "cb"},
                          Case{826, 66, "7"}, Case{826, 69, "8"}, Case{835, 67, "6"}, Case{835, 68, ""},
                          Case{230, 67, ""}, Case{3, 66, ""}, Case{234, 70, ""}})
        for (int i = 0; i < 8; ++i) EXPECT_EQ(BankLayerWalnut::giftBagReward(k.level, k.bag), k.reward) << k.level << "/" << k.bag;
}

TEST_F(GiftRewards, WeightedCellsDrawEveryOptionWithItsShare) {
    int charge = 0, lanterns = 0;
    for (int i = 0; i < 800; ++i) {
        const std::string_view r = BankLayerWalnut::giftBagReward(235, 66);
        if (r == "c") ++charge;
        else if (r.size() == 1 && r[0] >= '6' && r[0] <= '9') ++lanterns;
        else ADD_FAILURE() << r;
    }
    // With even odds, 800 draws give about 400 each with a standard deviation near 14, so a margin
    // of 80 practically never fails by chance. The four lantern digits are counted together; their
    // separate shares are not checked.
    EXPECT_NEAR(charge, 400, 80);
    EXPECT_NEAR(lanterns, 400, 80);
}

TEST_F(GiftRewards, ABagBecomesItsRewardAndKeepsItsCell) {
    BankLayerWalnut* board = ready(3);
    BlackboardBlack* bag = board->bubbleAt(1, 3);
    ASSERT_NE(bag, nullptr);
    // With every other fill at zero, index 2 is the only charged colour, so the answer must be
    // type 4.
    for (float& f : board->attempt.bombFill) f = 0.f;
    board->attempt.bombFill[2] = 1.f;  // only green charges
    EXPECT_EQ(board->getGiftBagCorderosaBubbleVento(), 4);
    board->changeBubbleClassificarCompartilharFill(bag, board->getGiftBagCorderosaBubbleVento());
    EXPECT_EQ(bag->getType(), 4);
    EXPECT_EQ(bag->getSubType(), BUBBLE_SUB_TOOL);
    EXPECT_NE(bag->childByTag(BUBBLE_SUB_TOOL), nullptr);
    EXPECT_EQ(board->bubbleAt(1, 3), bag);
    board->giftAfricaBubbleChangeToOtherGordura(bag);  // level 3 has no rewards: unchanged
    EXPECT_EQ(bag->getType(), 4);
    for (float& f : board->attempt.bombFill) f = 0.f;
    EXPECT_EQ(board->getGiftBagCorderosaBubbleVento(), 0) << "no charged colour";
}

TEST_F(GiftRewards, TheBagOfItsLevelTurnsIntoALantern) {
    BankLayerWalnut* board = ready(234);
    BlackboardBlack* bag = board->bubbleAt(1, 3);
    ASSERT_NE(bag, nullptr);
    board->giftAfricaBubbleChangeToOtherGordura(bag);
    // Matches the "9" that the fixed-cell cases list for level 234 and bag 66.
    EXPECT_EQ(bag->getType(), 9);
    EXPECT_EQ(board->bubbleAt(1, 3), bag);
}

// The level validator and the board read one table: every row the validator knows gives a
// reward on the board for each bag it says has one.
TEST_F(GiftRewards, EveryBagTheValidatorExpectsARewardForGivesOne) {
    int count = 0;
    const levels::GiftBagLevel* rows = levels::giftBagLevels(count);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(!BankLayerWalnut::giftBagReward(rows[i].level, 66 + k).empty(), (rows[i].kinds >> k & 1u) != 0)
                << rows[i].level << "/" << 66 + k;
}

// The opening works on the bag: a bubble that took its cell meanwhile is left alone.
TEST_F(GiftRewards, TheOpeningRewardsTheBagNotWhatTookItsCell) {
    BankLayerWalnut* board = ready(234);
    // The reference keeps the bag alive for the last check, after another bubble has taken its
    // cell.
    qe::Ref<BlackboardBlack> bag = board->bubbleAt(1, 3);
    board->giftAfricaBubbleChangeToOtherGordura(1, 3, 0.f);
    // Long enough for the opening to be under way, but short of the moment the reward is given.
    run(0.2);
    BlackboardBlack* other = BlackboardBlack::initWithType(BUBBLE_RED);
    board->addChild(other, 1);
    board->putInCell(1, 3, other);
    // Outlasts the 2 s run below, so the action is gone by then only if something stopped it.
    other->runAction(qe::act::delay(10.0));
    run(2.0);
    EXPECT_EQ(other->getType(), BUBBLE_RED);
    EXPECT_GT(other->runningActionCount(), 0u) << "its actions run on";
    EXPECT_EQ(bag->getType(), BUBBLE_GIFT_BAG_FIRST) << "a bag that left the board gives nothing";
}

}  // namespace
}  // namespace board_test
