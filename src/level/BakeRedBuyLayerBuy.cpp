// The booster purchase dialog's buttons: the purchases, closing and the coin shop.
#include "core/BoosterStock.h"
#include "core/DialogTimeline.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "level/BakeRedBuyLayer.h"
#include "level/BakeRedBuyLayerParts.h"
#include "level/BoosterPrices.h"
#include "level/BoosterPurchaseOwner.h"
#include "level/LevelDialogKit.h"

using namespace booster_buy;

namespace {
// Statistics of a purchase made: always, then in a level or on the home screen.
struct BuyEvents {
    // A null entry is skipped by buy, so a type with a single event leaves the second slot null.
    const char* always[2];
    const char* inLevel;
    const char* atHome;
};

// Picks the events for buy to send once a purchase has been committed. The default row is all
// null, so a type without a case of its own is bought without any statistics.
BuyEvents eventsOf(ShowBuyToolType type) {
    switch (type) {
    case BUY_TOOL_COLOR_BUBBLE: return {{"booster_color_bubble_buy", nullptr}, nullptr, nullptr};
    case BUY_TOOL_SUPER_SIGHT: return {{"booster_target_buy", nullptr}, "buy_booster_2", "buy_booster_1"};
    case BUY_TOOL_SUPER_SWAP: return {{"booster_extor_bubble_buy", nullptr}, "buy_booster_4", "buy_booster_3"};
    case BUY_TOOL_ANTI_BADBOON: return {{"booster_fox_buy", nullptr}, "buy_booster_6", "buy_booster_5"};
    case BUY_TOOL_ANTI_DEATH: return {{"booster_death_buy", nullptr}, "buy_booster_8", "buy_booster_7"};
    case BUY_TOOL_PARROT_BUBBLE: return {{"booster_bird_buy", nullptr}, nullptr, nullptr};
    case BUY_TOOL_RED_LANTERN: return {{"booster_lantern_red_buy", "booster_lantern_red_used"}, nullptr, nullptr};
    case BUY_TOOL_GREEN_LANTERN:
        return {{"booster_lantern_green_buy", "booster_lantern_green_used"}, nullptr, nullptr};
    case BUY_TOOL_YELLOW_LANTERN:
        return {{"booster_lantern_yellow_buy", "booster_lantern_yellow_used"}, nullptr, nullptr};
    case BUY_TOOL_BLUE_LANTERN: return {{"booster_lantern_blue_buy", "booster_lantern_blue_used"}, nullptr, nullptr};
    case BUY_TOOL_ADD_BUBBLES: return {{"booster_add_10_buy", "booster_add_10_used"}, nullptr, nullptr};
    case BUY_TOOL_ANTI_DARK_POWERS:
        return {{"booster_dark_powers_buy", nullptr}, "buy_booster_10", "buy_booster_9"};
    case BUY_TOOL_DELETE_FIVE_BUBBLES:
        return {{"booster_delect_five_bubble_buy", "booster_delect_five_bubble_used"}, nullptr, nullptr};
    case BUY_TOOL_PLAY_ADD_BUBBLES: return {{"booster_play_add_bubble_buy", nullptr}, nullptr, nullptr};
    case BUY_TOOL_PLAY_LIGHTNING: return {{"booster_play_lightning_buy", nullptr}, nullptr, nullptr};
    default: return {{nullptr, nullptr}, nullptr, nullptr};
    }
}

// Types whose purchase in a level marks a booster as used in the level.
bool marksToolUsed(ShowBuyToolType type) {
    // The default branch adds the four lanterns to the list, so a new lantern inside the range of
    // isLantern is marked without a case here.
    switch (type) {
    case BUY_TOOL_COLOR_BUBBLE:
    case BUY_TOOL_ANTI_BADBOON:
    case BUY_TOOL_ANTI_DEATH:
    case BUY_TOOL_PARROT_BUBBLE:
    case BUY_TOOL_ANTI_DARK_POWERS:
        return true;
    default:
        return booster_prices::isLantern(type);
    }
}
}  // namespace

// The three pack buttons can share this handler because the tag of the tapped node tells buy which
// pack is meant. A sender that is no node counts as the one-pack button.
void BakeRedBuyLayer::PublicoBtnBuyTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    auto* button = dynamic_cast<qe::Node*>(sender);
    buy(button ? button->tag() : booster_prices::kOnePackTag);
}

// The coins are compared before anything moves; the payment and what it buys are one grant.
void BakeRedBuyLayer::buy(int tag) {
    // closing_ stays set until the closing delay ends, so a second tap while the dialog slides
    // away buys nothing.
    if (!owner_ || !open_ || closing_) return;
    if (type_ == BUY_TOOL_SPARKLING_BLAST || type_ == BUY_TOOL_FIREBALL || entryOf(type_) < 0) return;
    // A negative price ends the purchase here. A price of 0 goes on, so a free lantern refill
    // takes the same path as a paid one.
    const int price = priceOfTag(tag);
    if (price < 0) return;
    // A balance equal to the price is enough: 90 coins buy a booster of 90, while 89 lead to the
    // coin shop and leave the dialog open.
    if (UserData::getInstance()->getDialogoCount() < price) {
        owner_->EsquiStoreCoinsLayer();
        return;
    }
    // The price and this answer are both taken before bFirstUseRed is cleared below, so clearing
    // it can't change what this purchase costs.
    const bool freeRed = type_ == BUY_TOOL_RED_LANTERN && firstRedLanternFree();
    Grant grant("booster-buy");
    if (freeRed) OutroDefaultBool("bFirstUseRed", false);
    // The order matters: commit runs only after pay has succeeded. When either fails, no
    // statistics are sent and no success is shown.
    if (!pay(tag, price) || !grant.commit()) return;

    const BuyEvents events = eventsOf(type_);
    for (const char* event : events.always)
        if (event) sendStatistics(event);
    if (const char* event = owner_->purchasesInLevel() ? events.inLevel : events.atHome) sendStatistics(event);
    buySucceedAniShowQuiloOnibus(tag);
}

// The colour bubble and the parrot gain one here whatever the tag, as
// booster_prices::addPreLevelStock has no case for them. This happens before the owner can refuse,
// so a false result has to keep buy from committing.
bool BakeRedBuyLayer::pay(int tag, int price) {
    if (type_ == BUY_TOOL_COLOR_BUBBLE) addBoosterStock(StockBooster::ColourBubble, 1);
    if (type_ == BUY_TOOL_PARROT_BUBBLE) addBoosterStock(StockBooster::Parrot, 1);
    if (!owner_->updatePlayReunirState(type_, price, tag)) return false;
    // Set only after the owner has accepted, so a refused purchase doesn't mark the level as one
    // where a booster was used.
    if (owner_->purchasesInLevel() && marksToolUsed(type_)) OutroDefaultBool("bUseTool", true);
    return true;
}

// Splits three ways: on the home screen the owner is given 3 instead of the tapped tag, in a level
// other boosters pass their tag, and only a lantern bought in a level closes the dialog from here.
void BakeRedBuyLayer::buySucceedAniShowQuiloOnibus(int tag) {
    playComparativoEffect(kSuccessSound, 1);
    if (!owner_->purchasesInLevel()) {
        owner_->showBuyOkFesta(type_, 3);
        return;
    }
    if (!booster_prices::isLantern(type_)) {
        owner_->showBuyOkFesta(type_, tag);
        return;
    }
    offAmbientedetrabalhoBoostersBuyTrabalharAni();
    // Fired as the closing starts, not when it ends: isOpen still answers true at this moment.
    owner_->fireBoughtLantern(type_, tag);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
}

void BakeRedBuyLayer::onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    setWidgetEnabled(btnClose_, false);
    offAmbientedetrabalhoBoostersBuyTrabalharAni();
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    // Sent after the closed message, so the host ends up with a dialog open when another one lies
    // beneath this one.
    if (owner_ && owner_->dialogUnderPurchaseShown()) LareiraMesseageToAndroid(dialog_host::kDialogOpened);
}

// Starts the closing and returns at once; closeGameFeira finishes it after the delay. The guard
// lets a repeated call pass without effect, so the end is scheduled once per opening.
void BakeRedBuyLayer::offAmbientedetrabalhoBoostersBuyTrabalharAni() {
    if (!open_ || closing_) return;
    closing_ = true;
    exitCopoSoundEffect(this);
    stopDiscarAni(btnBuy_);
    if (timeline_) timeline_->play(kCloseStart, kCloseEnd, false);
    // This action is what resets closing_. If it were removed from the layer before it ran, both
    // buy and a further close would be turned away by their guards.
    runAction(qe::act::sequence({qe::act::delay(kCloseDelay), qe::act::call([this] { closeGameFeira(); })}));
}

// The flags are reset before the owner is told, so an owner asking isOpen from within its callback
// gets false.
void BakeRedBuyLayer::closeGameFeira() {
    setVisible(false);
    open_ = false;
    closing_ = false;
    if (owner_) owner_->closeBuyClubeClubePanel();
}

// Leads to the same coin shop as buy does when coins are short. open_ is left alone, so isOpen
// still reports this dialog as open.
void BakeRedBuyLayer::onEstacaodeonibusAddGoldPontodeonibus(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    if (owner_) owner_->EsquiStoreCoinsLayer();
}
