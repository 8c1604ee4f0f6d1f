/*
 * Drives the toast's nodes with timed actions that hide them again, so no call is needed to close
 * it. bind comes first, as it looks the nodes up; a node that was not found is skipped by the
 * later calls. showCoins has to run before a row method, because it puts the coin picture and the
 * amount at their plain places, and the row method then shifts them aside to make room for its own
 * items.
 */
#include "shop/CoinToast.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Label.h"

namespace {
// Equals the fade-in, hold and fade-out of the panel and of textCenouraGoldAni, 0.7 + 1.8 + 0.5 =
// 3.0 s, so that the catcher and the dimmer go away together with them.
constexpr double kToastSeconds = 3.0;

void place(qe::Node* node, float x, float y) {
    if (node) node->setPosition(x, y);
}

void setLabel(qe::Node* node, const std::string& text) {
    // The cast gives null for a null node as well as for a node that is no label, so both are left
    // alone.
    if (auto* label = dynamic_cast<qe::ui::Label*>(node)) label->setText(text);
}

void showFor(qe::Node* node, double seconds) {
    if (!node) return;
    using namespace qe;
    node->stopAllActions();
    node->runAction(act::sequence({act::show(), act::delay(seconds), act::hide()}));
}
}  // namespace

void CoinToast::bind(qe::Node* root, qe::Node* dimmer) {
    dimmer_ = dimmer;
    panel_ = qe::findNode(root, "add_gold_panel");
    catcher_ = qe::findNode(root, "btn_touch_catch");
    title_ = qe::findNode(root, "add_gold_panel/tx_you_have_got");
    gold_ = qe::findNode(root, "add_gold_panel/gold_ani");
    amount_ = qe::findNode(root, "add_gold_panel/add_mub");
    colour_ = qe::findNode(root, "add_gold_panel/gift_tool_color");
    colourCount_ = qe::findNode(root, "add_gold_panel/add_color_mub");
    life_ = qe::findNode(root, "add_gold_panel/gift_tool_live");
    lifeCount_ = qe::findNode(root, "add_gold_panel/add_live_mub");
    twoHours_ = qe::findNode(root, "add_gold_panel/live_2_hr");
    twoHoursLabel_ = qe::findNode(root, "add_gold_panel/live_2_hr_mub");
    for (qe::Node* n : {panel_, catcher_, colour_, colourCount_, life_, lifeCount_, twoHours_, twoHoursLabel_})
        if (n) n->setVisible(false);
    if (qe::Node* gift = qe::searchNode(root, "add_gold_panel/gift_ani")) gift->setVisible(false);
}

void CoinToast::placeDefaults() {
    place(colour_, 681.09f, 73.38f);
    place(colourCount_, 605.51f, 69.6f);
    place(life_, 603.66f, 74.38f);
    place(lifeCount_, 550.51f, 69.6f);
}

void CoinToast::showCoins(int amount) {
    using namespace qe;
    showFor(catcher_, kToastSeconds);
    showFor(dimmer_, kToastSeconds);
    if (panel_) {
        // Back to the start of the slide, with the old actions stopped and fully transparent: a
        // toast that comes while another still shows starts over, instead of two sequences moving
        // one panel.
        panel_->setPosition(360, 1370);
        panel_->stopAllActions();
        panel_->setOpacity(0);
        panel_->runAction(act::sequence({act::show(), act::spawn({act::fadeIn(0.7), act::moveTo(0.7, {360, 1190})}),
                                         act::delay(1.8), act::fadeOut(0.5), act::hide()}));
    }
    setLabel(amount_, std::to_string(amount));
    place(gold_, 581.55f, 74.38f);
    place(amount_, 431.08f, 70.6f);
    textCenouraGoldAni(title_);
    textCenouraGoldAni(gold_);
    textCenouraGoldAni(amount_);
}

void CoinToast::showTwoHourLives() {
    place(gold_, 514.55f, 74.38f);
    place(amount_, 396.08f, 70.6f);
    place(twoHours_, 681.09f, 73.38f);
    place(twoHoursLabel_, 595.51f, 69.6f);
    textCenouraGoldAni(twoHours_);
    textCenouraGoldAni(twoHoursLabel_);
}

void CoinToast::showFirstPurchase() {
    place(amount_, 390.08f, 70.6f);
    place(gold_, 496.55f, 74.38f);
    place(lifeCount_, 550.51f, 69.6f);
    place(life_, 603.66f, 74.38f);
    place(colourCount_, 656.81f, 69.6f);
    place(colour_, 710.05f, 76.38f);
    textCenouraGoldAni(gold_);
    textCenouraGoldAni(amount_);
    for (qe::Node* n : {colour_, colourCount_, life_, lifeCount_}) textCenouraGoldAni(n);
    // A fixed text that has to match the five lives of grantFirstPurchaseGifts.
    setLabel(lifeCount_, "5");
}

// Places only the coin picture and the amount; the colour items appear where they last stood.
// After showFirstPurchase, which puts the colour picture at x 710.05, placeDefaults is needed to
// bring it back to 681.09.
void CoinToast::showStarterPack() {
    place(gold_, 534.55f, 74.38f);
    place(amount_, 406.08f, 70.6f);
    textCenouraGoldAni(colour_);
    textCenouraGoldAni(colourCount_);
}

void CoinToast::textCenouraGoldAni(qe::Node* node) {
    if (!node) return;
    using namespace qe;
    node->stopAllActions();
    node->setOpacity(0);
    node->runAction(act::sequence({act::show(), act::fadeIn(0.7), act::delay(1.8), act::fadeOut(0.5), act::hide()}));
}
