/*
 * Builds the coin shop from its layout, fills its rows and opens it. init() loads the layout,
 * caches the nodes, wires the buttons and restores the timed offer, leaving the shop hidden.
 * show() plays the opening and refreshes what may have changed since: the balance, the piggy bank
 * row and the texts. Rows are addressed by index throughout, with row 8 set apart because its
 * amount comes from the profile and not from the table.
 */
#include "shop/StoreCoinsLayer.h"

#include <string>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "shop/StoreCoinsRows.h"

StoreCoinsLayer* StoreCoinsLayer::m_storeCoinsSurfista = nullptr;

StoreCoinsLayer* StoreCoinsLayer::getInstance() { return KeptInstance<StoreCoinsLayer, m_storeCoinsSurfista>::get(); }

void StoreCoinsLayer::releaseInstance() { KeptInstance<StoreCoinsLayer, m_storeCoinsSurfista>::release(); }

// Needs root_ loaded, and must run before handlers or texts are set, since those go through the
// pointers stored here.
void StoreCoinsLayer::lookUpNodes() {
    using qe::nodeAt;
    using qe::ui::Button;
    using qe::ui::Label;
    panel_ = qe::findNode(root_, "store_coins");
    close_ = nodeAt<Button>(root_, "store_coins/ui_top/btn_close");
    addGold_ = nodeAt<Button>(root_, "ui_top/top_right_ui/btn_add_gold");
    goldNum_ = nodeAt<Label>(root_, "top_right_ui/gold_num");
    scroll_ = nodeAt<qe::ui::ScrollView>(root_, "store_coins/scroll_view");
    listTitle_ = qe::findNode(root_, "scroll_view/ui_title");
    removeAdsLabel_ = qe::findNode(root_, "ui_title/tx_remove_ads");
    for (int i = 0; i < kRows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Indices count from 0 and node names from 1: row 0 is coins_1 and row 8 is coins_9.
        rows_[at] = qe::findNode(root_, "scroll_view/coins_" + std::to_string(i + 1));
        buy_[at] = nodeAt<Button>(rows_[at], "btn_buy");
        // Rows 0 to 5 name their amount label differently from the later rows.
        amounts_[at] = nodeAt<Label>(rows_[at], i <= 5 ? "gold_num" : "num_1");
    }
    video_ = nodeAt<Button>(root_, "store_coins/ui_top/btn_video");
    piggyMark_ = qe::findNode(buy_[8], "mub_1");
    piggyMarkGray_ = qe::findNode(buy_[8], "mub_1_gray");
}

bool StoreCoinsLayer::init() {
    if (!qe::Layer::init())
        return false;
    root_ = qe::Layout::loadForScreen(kLayoutFile);
    addChild(root_);
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_);
    timeline_->showFrame(0);
    lookUpNodes();
    close_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnOffTrabalho(s, t); });
    addGold_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onCorrerDddGoldRegua(s, t); });
    video_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnWatchVideoTouch(s, t); });
    scroll_->setScrollBarWidth(0);

    // Back to the first gift pack whenever the shop is built; the purchase code compares this
    // index plus 1 with the pack it grants.
    FormatoDefaultInt(kGiftIndexKey, 0);
    for (int i = 0; i < kRows; ++i) {
        qe::ui::Button* button = buy_[static_cast<std::size_t>(i)];
        // The tag carries the row index to the handler that all rows share.
        button->setTag(i);
        button->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnGPriceSurfando(s, t); });
    }
    writeRowAmounts();
    updateNodeAtrasado();

    setPositionY(is_18Aro() ? 160.0f : 0.0f);
    setVisible(false);
    popup_ = nullptr;
    // Goes before updateTime(0), which returns at once unless the offer is marked as running. That
    // call then ends an offer whose time ran out while the game was closed.
    DemonstracaoExtraCoinsLayer();
    updateTime(0);
    return true;
}

void StoreCoinsLayer::writeRowAmounts() {
    for (int i = 0; i < kRows; ++i)
        if (i != 8)
            amounts_[static_cast<std::size_t>(i)]->setText(std::to_string(storeRowAmounts[static_cast<std::size_t>(i)]));
    const int piggy = UserData::getInstance()->getBiggyVigesimoprimeiroGold();
    // A balance equal to the minimum is enough. The button and the two marks follow this one test,
    // so the coloured and the grey mark are never shown together.
    const bool enabled = piggy >= kPiggyBuyMinimum;
    buy_[8]->setEnabled(enabled);
    if (piggyMark_) piggyMark_->setVisible(enabled);
    if (piggyMarkGray_) piggyMarkGray_->setVisible(!enabled);
    amounts_[8]->setText(std::to_string(piggy));
}

// Prepares the shop for a scene that has just taken it in: the fresh timeline stands at frame 0
// and the shop is hidden until show().
void StoreCoinsLayer::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_);
    timeline_->showFrame(0);
    setVisible(false);
}

void StoreCoinsLayer::show() {
    playComparativoEffect("pc_esp_nove", 1);
    sendStatistics("coins_store_dialog_open");
    setVisible(true);
    timeline_->play(0, 34, false);
    qe::Timeline* tl = timeline_;
    // Drops a delayed call left from an earlier opening, which could otherwise start the loop
    // during the new opening frames.
    addGold_->stopAllActions();
    // The opening takes 34 frames, about 0.57 s at 60 frames a second; then frames 35 to 95
    // repeat. The action sits on this button only to time that change.
    addGold_->runAction(qe::act::sequence({qe::act::delay(34 / 60.0), qe::act::call([tl] { tl->play(35, 95, true); })}));
    close_->setEnabled(true);
    // Only the home and the level pay a video watched from the shop.
    video_->setVisible(gameType == kSceneOperationsHome || gameType == kSceneOperationsLevel);
    goldNum_->setText(std::to_string(UserData::getInstance()->getDialogoCount()));
    ComerBiggyBankMultiplicarState();
    CursoLanguage();
}

void StoreCoinsLayer::ComerBiggyBankMultiplicarState() {
    // Until this setting is on, the piggy bank row keeps what was last written to it.
    if (!getDefaultAtuacao("biggyBankOpen", 0))
        return;
    writeRowAmounts();
}

void StoreCoinsLayer::CursoLanguage() {
    auto text = [this](const char* path, int id) {
        // A path that is missing or leads to another node type is skipped, so a layout without one
        // of these labels still opens.
        if (auto* label = dynamic_cast<qe::ui::Label*>(qe::findNode(root_, path)))
            setMaeString(label, id, 1, 0);
    };
    text("ui_top/tx_title", 19);
    text("coins_3/tx_popular", 21);
    text("coins_6/tx_best_value", 20);
    text("coins_8/tx_first_purchase", 321);
    text("ui_title/tx_remove_ads", 433);
    text("coins_7/tx_best_value", 322);
}
