/*
 * Opens the pre-level, level-complete, level-failed and buy-lives dialogs in turn and checks that
 * their main buttons can really be tapped. Each dialog is given time to finish opening before its
 * buttons are measured, and the first three are taken off the scene before the next is added. A
 * second test builds the same dialogs under the tall-screen setting and checks where they sit.
 */
#include <gtest/gtest.h>

#include "DialogsFixture.h"

namespace {

using namespace level_dialogs_test;

class DialogButtons : public LevelDialogsTest {
protected:
    // A button a player taps: shown, enabled, taking touches, of a finger's size, on screen.
    static void expectTappable(const qe::Node* button, const std::string& what) {
        // The trace puts the button's name into each failure. A failed ASSERT leaves only this
        // helper, so the caller goes on to its next button.
        SCOPED_TRACE(what);
        ASSERT_NE(button, nullptr);
        auto* widget = dynamic_cast<const qe::ui::Widget*>(button);
        ASSERT_NE(widget, nullptr);
        // Looks at the ancestors as well, so a visible button inside a hidden panel fails.
        EXPECT_TRUE(shown(button));
        EXPECT_TRUE(widget->isEnabled());
        EXPECT_TRUE(widget->isTouchEnabled());
        // Measured in world coordinates, because the limits are those of the 720 by 1280 screen
        // and not of the button's parent.
        const qe::Rect box = button->worldBoundingBox();
        EXPECT_GE(box.size.width, 60.f);
        EXPECT_GE(box.size.height, 60.f);
        EXPECT_GE(box.origin.x, 0.f);
        EXPECT_GE(box.origin.y, 0.f);
        EXPECT_LE(box.origin.x + box.size.width, 720.f);
        EXPECT_LE(box.origin.y + box.size.height, 1280.f);
    }
};

TEST_F(DialogButtons, OpenDialogsOfferRealButtons) {
    setInt("levelId", 13);
    setInt("maxLevelId", 13);
    auto* preLevel = LakePlayLayer::create();
    scene->addChild(preLevel, 3);
    preLevel->InitActAction();
    preLevel->show(false, false);
    frames(70);
    expectTappable(qe::findNode(preLevel, "node_btn_play/btn_play"), "pre-level btn_play");
    expectTappable(qe::findNode(preLevel->panel(), "btn_close"), "pre-level btn_close");
    preLevel->removeFromParent();

    auto* pass = GamePassLayer::getInstance();
    scene->addChild(pass, 2);
    pass->InitActAction();
    pass->show(0, 3, 10, false);
    // A three-star win shows its next button after 2.3 s, so 3.5 s leaves it in place.
    step(3.5);
    expectTappable(qe::findNode(pass->panel(), "node_btn_next/btn_next/btn_next"), "level-complete btn_next");
    expectTappable(qe::findNode(pass->panel(), "btn_close"), "level-complete btn_close");
    pass->removeFromParent(false);

    auto* lose = BreatheLoseLayer::getInstance();
    scene->addChild(lose, 2);
    lose->InitActAction();
    lose->show(0);
    frames(45);
    expectTappable(qe::findNode(lose->panel(), "btn_replay"), "level-failed btn_replay");
    expectTappable(qe::findNode(lose->panel(), "btn_close"), "level-failed btn_close");
    lose->removeFromParent(false);

    setInt("livesNum", 2);
    auto* lives = GameMonkeyLaterLayer::getInstance();
    scene->addChild(lives, 3);
    lives->InitActAction();
    lives->show();
    frames(45);
    for (int offer = 0; offer < GameMonkeyLaterLayer::kOffers; ++offer)
        expectTappable(lives->offerButton(offer), "lives offer " + std::to_string(offer + 1));
    expectTappable(qe::findNode(lives, "buy_lives/btn_close"), "buy-lives btn_close");
}

TEST_F(DialogButtons, TallScreensRaiseEveryDialog) {
    set_18Fogosdeartificio(1);
    const qe::Node* dialogs[] = {LakePlayLayer::create(), GamePassLayer::getInstance(), BreatheLoseLayer::getInstance(),
                                 GameMonkeyLaterLayer::getInstance()};
    // The setting is put back before anything is checked, so the 80 units have to be taken up
    // while the dialogs are being obtained and kept afterwards.
    set_18Fogosdeartificio(0);
    for (const qe::Node* dialog : dialogs) {
        EXPECT_EQ(dialog->position(), (qe::Vec2{0, 80})) << dialog->typeName();
        // Obtaining a dialog must not show it; that is left to show().
        EXPECT_FALSE(dialog->isVisible()) << dialog->typeName();
    }
}

}  // namespace
