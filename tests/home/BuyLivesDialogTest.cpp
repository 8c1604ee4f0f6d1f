/*
 * Tests the dialog that sells lives against a recording home scene. Each test writes a profile,
 * opens the dialog on it, runs frames or taps, and then compares what is shown with the calls,
 * messages and sound effects recorded on the way. The dialog decides what is on offer and passes a
 * purchase on to the home scene; the bought panel appears only when it is told that the purchase
 * went through. Stored lives are the exception: the dialog takes those itself and changes the
 * profile.
 */
#include <gtest/gtest.h>

#include "level/dialogs/DialogsFixture.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Label.h"

namespace {

using namespace level_dialogs_test;
using qe::ui::TouchEventType;

// Opens the dialog on a chosen profile and reads its state through node paths. The helpers hold
// checks of their own, so a call to available() tests something even where its result is ignored.
class BuyLives : public LevelDialogsTest {
protected:
    // Attached at order 3 and shown, as the home scene does.
    GameMonkeyLaterLayer* open(int lives, int cap = 5, int livesType = 0, int stored = 0) {
        // The profile has to be in place before the dialog is attached and shown, since the offers
        // are worked out from it.
        setInt("livesNum", lives);
        setInt("maxLivesNum", cap);
        FormatoDefaultInt("lives_type", livesType);
        FormatoDefaultInt("jackpotLives", stored);
        dialog = attachKept<GameMonkeyLaterLayer>(&home, 3);
        // Drops the messages and effects recorded so far, so that a test sees only what show() and
        // later steps cause.
        host->clear();
        clearEffects();
        dialog->show();
        return dialog;
    }
    qe::Node* node(std::string_view path) { return qe::findNode(dialog, path); }
    bool available(int offer) {
        // Offers count from 0 but rows from 1: offer 2 is row "lives_3".
        const std::string row = "lives_" + std::to_string(offer + 1);
        const bool price = node(row + "/mub_1")->isVisible() && node(row + "/coins_img")->isVisible();
        const bool grey = node(row + "/mub_1_gray")->isVisible() && node(row + "/coins_img_gray")->isVisible();
        // Each look is a price and a coin that must be visible together. If only one of a pair
        // were shown, both flags could be false and this check would fail, as it does when both
        // looks are shown at once.
        EXPECT_NE(price, grey);
        EXPECT_EQ(enabled(dialog->offerButton(offer)), price);
        return price;
    }
    void tapOffer(int tag) {
        // Tags 0 to 2 are the offers, 4 is the stored lives and any other value the free coins.
        // The handler is called directly, so a tap arrives even when the button is disabled; this
        // tests the handler's own refusal.
        qe::Node* button = tag < 3 ? dialog->offerButton(tag)
                                   : (tag == 4 ? dialog->storedLivesButton() : dialog->freeCoinsButton());
        dialog->onBoaOkLivesTouch(button, TouchEventType::Ended);
    }

    RecordingHome home;
    GameMonkeyLaterLayer* dialog = nullptr;
};

TEST_F(BuyLives, OpensWithThePricesAndTurningLights) {
    open(2);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(statistics(), std::vector<std::string>{"buy_lives_dialog_open"});
    EXPECT_EQ(messages(), std::vector<int>{21});
    const char* prices[] = {"99", "199", "299"};
    for (int i = 0; i < 3; ++i) {
        const std::string row = "lives_" + std::to_string(i + 1);
        EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, row + "/mub_1")->text(), prices[i]);
        EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, row + "/mub_1_gray")->text(), prices[i]);
        EXPECT_EQ(dialog->offerButton(i)->tag(), i);
    }
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, "tx_buy_lives")->text(), "Buy Lives");
    frames(7);
    // The opening sound has been played once after 7 frames. The 353 frames that follow make 360
    // in all.
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    frames(353);  // 6 s: each light has turned once
    EXPECT_FLOAT_EQ(node("comom1/light")->rotation(), -300.f);
    EXPECT_FLOAT_EQ(node("comom1/light_0")->rotation(), -630.f);
    EXPECT_FLOAT_EQ(node("comom1/light_1")->rotation(), 360.f);
    EXPECT_TRUE(dialog->timeline()->isLooping());
    // The loop goes back to frame 40 and not to the start, so the opening part is not repeated.
    EXPECT_EQ(dialog->timeline()->rangeStart(), 40);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dialog->boughtOption(i)->isVisible());
    EXPECT_FALSE(shown(node("coins_bonus")));
}

TEST_F(BuyLives, OffersFollowTheLivesTheCapAndUnlimitedLives) {
    struct Case {
        const char* what;
        int lives, cap, livesType;
        bool refill, slot, unlimited, full;
    };
    // The results follow three rules. A refill needs lives below the cap and no unlimited lives,
    // an extra slot needs a cap below 7, and the unlimited day needs lives_type to be neither 2
    // nor 3. For example, 3 lives with cap 7 and type 2 leave nothing on offer, while type 6 with
    // cap 5 leaves all three.
    const Case cases[] = {
        {"full lives", 5, 5, 0, false, true, true, true},
        {"below the highest cap", 3, 6, 0, true, true, true, false},
        {"highest cap", 3, 7, 0, true, false, true, false},
        {"full at the highest cap", 7, 7, 0, false, false, true, true},
        {"above the cap", 6, 5, 0, false, true, true, true},
        {"unlimited lives", 3, 5, 3, false, true, false, false},
        {"unlimited lives at the highest cap", 3, 7, 2, false, false, false, false},
        {"lives_type 6 is not unlimited", 3, 5, 6, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.lives, c.cap, c.livesType);
        EXPECT_EQ(available(BUY_LIVES_REFILL), c.refill);
        EXPECT_EQ(available(BUY_LIVES_EXTRA_SLOT), c.slot);
        EXPECT_EQ(available(BUY_LIVES_UNLIMITED_DAY), c.unlimited);
        EXPECT_EQ(node("tx_full")->isVisible(), c.full);
        // The panel has two places, 27 units apart, depending on whether the "full" text is shown.
        EXPECT_EQ(node("comom1")->position(), c.full ? (qe::Vec2{287, 965}) : (qe::Vec2{287, 938}));
        // Takes this dialog off the home scene before the next case opens another one there.
        dialog->removeFromParent(false);
    }
}

// The dialog asks the home scene to buy; only the home's confirmation shows the bought panel.
TEST_F(BuyLives, OffersAskTheHomeSceneToBuyAndNothingMore) {
    open(2);
    frames(60);
    tapMiddleOf(dialog->offerButton(BUY_LIVES_EXTRA_SLOT));
    EXPECT_EQ(home.calls, std::vector<std::string>{"buy lives 1"});
    EXPECT_EQ(dialog->confirmationTimeline()->currentFrame(), 0);
    EXPECT_FALSE(shown(node("coins_bonus")));
    // A request alone gives nothing: the profile still has 2 lives and the confirmation has not
    // started.
    EXPECT_EQ(profile().getChuvosoNum(), 2);

    open(5);  // full: the refill is greyed and buys nothing, also from code
    home.calls.clear();
    tapOffer(BUY_LIVES_REFILL);
    // A call without a sender must be ignored too, just like the greyed refill.
    dialog->onBoaOkLivesTouch(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(home.calls.empty());
}

TEST_F(BuyLives, ConfirmationShowsTheBoughtOptionAndClosesAlone) {
    open(2);
    frames(60);
    clearEffects();
    // The test plays the home scene's part here and reports the purchase as done. Only the panel
    // of the third option may show.
    dialog->EBuyLivesOk(BUY_LIVES_UNLIMITED_DAY);
    frames(30);
    EXPECT_EQ(effects(), std::vector<std::string>{kOpen});
    EXPECT_TRUE(shown(node("coins_bonus")));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog->boughtOption(i)->isVisible(), i == 2);
    EXPECT_TRUE(enabled(node("btn_ok")));

    // Closing works on the topmost part first: it plays the confirmation's closing range from
    // frame 182 and leaves the dialog open with its offers back.
    dialog->closeGameBuyParecerHoorayAni();  // the back key while the confirmation is up
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->confirmationTimeline()->rangeStart(), 182);
    frames(30);
    EXPECT_FALSE(shown(node("coins_bonus")));
    EXPECT_TRUE(shown(dialog->offerButton(0)));

    dialog->EBuyLivesOk(BUY_LIVES_REFILL);
    frames(30);
    clearEffects();
    tapMiddleOf(node("btn_ok"));
    EXPECT_EQ(effects(), std::vector<std::string>{kClick});
    // The button is disabled as soon as it is tapped, so a second tap cannot start the closing
    // again.
    EXPECT_FALSE(enabled(node("btn_ok")));
    frames(30);
    EXPECT_FALSE(shown(node("coins_bonus")));
    EXPECT_TRUE(dialog->isShown());
}

TEST_F(BuyLives, CloseHidesTheDialogAndLetsTheHomeForgetIt) {
    // With 3, closing sends two more messages and resets gameBackType to 0; with 2, it sends none
    // and leaves the value as it is.
    for (int backType : {2, 3}) {
        SCOPED_TRACE(backType);
        open(0);
        gameBackType = backType;
        frames(60);
        home.calls.clear();
        host->clear();
        clearEffects();
        tapMiddleOf(node("buy_lives/btn_close"));
        EXPECT_FALSE(enabled(node("buy_lives/btn_close")));
        EXPECT_EQ(messages(), std::vector<int>{21});
        // This call must change nothing: further down there is still one removal and one closing
        // sound.
        dialog->closeGameBuyParecerHoorayAni();  // a second close while the first runs
        // At 60 frames a second, 0.25 s is 15 frames. After 14 the dialog is still shown, and
        // after 16 it must be gone and detached from its parent.
        frames(14);
        EXPECT_TRUE(dialog->isShown());
        frames(2);  // 0.25 s
        EXPECT_FALSE(dialog->isShown());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(home.calls, std::vector<std::string>{"remove lives dialog"});
        EXPECT_EQ(dialog->parent(), nullptr);
        EXPECT_EQ(messages(), backType == 3 ? (std::vector<int>{21, 21, 20}) : std::vector<int>{21});
        EXPECT_EQ(gameBackType, backType == 3 ? 0 : backType);
        EXPECT_EQ(effects(), (std::vector<std::string>{kClick, kClose}));
    }
}

TEST_F(BuyLives, StoredLivesAreUsedOneAtATimeBelowTheCap) {
    open(3, 5, 0, 2);
    EXPECT_TRUE(enabled(dialog->storedLivesButton()));
    EXPECT_TRUE(node("lives_4/btn_buy_lives/tx_use")->isVisible());
    EXPECT_FALSE(node("lives_4/btn_buy_lives/tx_use_gray")->isVisible());
    EXPECT_TRUE(node("lives_num_panel")->isVisible());
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, "tx_lives_num")->text(), "2");
    EXPECT_FALSE(dialog->freeCoinsButton()->isVisible());

    frames(60);
    // One life moves from the store to the profile: 3 becomes 4 and the stored 2 becomes 1. The
    // home scene is asked to redraw its lives display.
    tapMiddleOf(dialog->storedLivesButton());
    EXPECT_EQ(profile().getChuvosoNum(), 4);
    EXPECT_EQ(storedInt("jackpotLives"), 1);
    EXPECT_EQ(home.calls, std::vector<std::string>{"lives display"});
    EXPECT_EQ(qe::nodeAt<qe::ui::Label>(dialog, "tx_lives_num")->text(), "1");

    tapOffer(4);
    EXPECT_EQ(profile().getChuvosoNum(), 5);
    EXPECT_EQ(storedInt("jackpotLives"), 0);
    // Full now: the stored lives give way to the free coins; nothing is taken below 0.
    EXPECT_FALSE(dialog->storedLivesButton()->isVisible());
    EXPECT_TRUE(dialog->freeCoinsButton()->isVisible());
    EXPECT_FALSE(node("lives_num_panel")->isVisible());
    // The button is hidden by now, but the handler is reached all the same. With 5 of 5 lives and
    // none stored it must change neither number.
    tapOffer(4);
    EXPECT_EQ(storedInt("jackpotLives"), 0);
    EXPECT_EQ(profile().getChuvosoNum(), 5);
}

TEST_F(BuyLives, FreeCoinsNeedAdvertisementsAndTheSixthLevel) {
    struct Case {
        int maxLevel;
        bool offered;
    };
    // The offer starts at a maxLevelId of 6. With 5 the button is visible but grey.
    for (const Case c : {Case{4, false}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.maxLevel);
        setInt("maxLevelId", c.maxLevel);
        home.calls.clear();
        open(2, 5, 0, 0);
        EXPECT_TRUE(dialog->freeCoinsButton()->isVisible());
        EXPECT_FALSE(dialog->storedLivesButton()->isVisible());
        EXPECT_EQ(enabled(dialog->freeCoinsButton()), c.offered);
        EXPECT_EQ(node("btn_free_coins/tx_get")->isVisible(), c.offered);
        EXPECT_EQ(node("btn_free_coins/tx_get_gray")->isVisible(), !c.offered);
        // Sent straight to the handler, so the levels below 6 also check that a disabled button
        // asks the home scene for nothing.
        tapOffer(5);
        EXPECT_EQ(home.calls, c.offered ? std::vector<std::string>{"free coins from code 2"} : std::vector<std::string>{});
        dialog->removeFromParent(false);
    }
}

TEST_F(BuyLives, TheHomesTickRefreshesTheOffers) {
    open(3, 5, 0, 1);
    EXPECT_TRUE(available(BUY_LIVES_REFILL));
    setInt("livesNum", 5);
    // Both arguments are 0, yet the dialog must show 5 of 5 lives, so the refresh has to read the
    // profile again. The stored life is still there, but its button is hidden because no life can
    // be added.
    dialog->updateLivesValueHamburger(0, 0);
    EXPECT_FALSE(available(BUY_LIVES_REFILL));
    EXPECT_TRUE(node("tx_full")->isVisible());
    EXPECT_FALSE(dialog->storedLivesButton()->isVisible());
}

}  // namespace
