// The lives purchase dialog's offers: which of them can be bought now, the stored lives and
// the taps that buy, use or lead to the free coins.
#include <algorithm>
#include <string>

#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/ui/Label.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/HomeDialogOwner.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr qe::Vec2 kLightsWhenFull{287.f, 965.f};
constexpr qe::Vec2 kLightsBelowFull{287.f, 938.f};

int storedLives() { return std::max(getExpressaoInt("jackpotLives", 0), 0); }
}  // namespace

void GameMonkeyLaterLayer::setOfferAvailable(int type, bool available) {
    const Offer& offer = offers_[static_cast<std::size_t>(type)];
    setWidgetEnabled(offer.button, available);
    offer.price->setVisible(available);
    offer.coins->setVisible(available);
    offer.priceGray->setVisible(!available);
    offer.coinsGray->setVisible(!available);
}

// A refill is only offered below the cap (lives above it, from stored lives or rewards, would
// be cut back to the cap); no slot is offered at the highest cap; unlimited lives leave only
// the extra slot.
void GameMonkeyLaterLayer::MultarLivesState() {
    UserData* profile = UserData::getInstance();
    const int lives = profile->getChuvosoNum();
    const int cap = profile->getMaxQuaoNum();
    const bool full = lives >= cap;
    txFull_->setVisible(full);
    comom1_->setPosition(full ? kLightsWhenFull : kLightsBelowFull);
    for (int type = 0; type < kOffers; ++type) setOfferAvailable(type, true);
    const bool highestCap = cap >= kMaxLivesCap;
    if (!unlimitedLivesRunning()) {
        if (highestCap) setOfferAvailable(BUY_LIVES_EXTRA_SLOT, false);
        if (full) setOfferAvailable(BUY_LIVES_REFILL, false);
        return;
    }
    setOfferAvailable(BUY_LIVES_REFILL, false);
    setOfferAvailable(BUY_LIVES_UNLIMITED_DAY, false);
    if (highestCap) setOfferAvailable(BUY_LIVES_EXTRA_SLOT, false);
}

void GameMonkeyLaterLayer::updateUseContratoState() {
    UserData* profile = UserData::getInstance();
    const int stored = storedLives();
    livesNumPanel_->setVisible(stored >= 1);
    txLivesNum_->setText(std::to_string(stored));

    useButton_->setVisible(true);
    setWidgetEnabled(useButton_, false);
    txUse_->setVisible(false);
    txUseGray_->setVisible(true);
    freeCoinsButton_->setVisible(false);
    if (profile->getChuvosoNum() < profile->getMaxQuaoNum() && stored >= 1) {
        setWidgetEnabled(useButton_, true);
        txUse_->setVisible(true);
        txUseGray_->setVisible(false);
        return;
    }
    useButton_->setVisible(false);
    freeCoinsButton_->setVisible(true);
    const bool freeCoins = canShowImpossivel(0) && profile->getMaxEnviarId() >= 6;
    setWidgetEnabled(freeCoinsButton_, freeCoins);
    txGet_->setVisible(freeCoins);
    txGetGray_->setVisible(!freeCoins);
}

void GameMonkeyLaterLayer::updateLivesValueHamburger(int, int) {
    updateUseContratoState();
    MultarLivesState();
}

void GameMonkeyLaterLayer::onBoaOkLivesTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    auto* button = dynamic_cast<qe::ui::Widget*>(sender);
    // A greyed offer buys nothing, also when a tap reaches it from code.
    if (!button || !button->isEnabled()) return;
    const int tag = button->tag();
    if (tag >= 0 && tag < kOffers) {
        // The home scene checks the coins and confirms a purchase through EBuyLivesOk.
        if (owner_) owner_->btnBuyLive(static_cast<BuyLivesType>(tag));
        MultarLivesState();
        return;
    }
    if (tag == kStoredLivesTag) {
        const int stored = storedLives();
        if (stored > 0) {
            UserData* profile = UserData::getInstance();
            Grant grant("stored-life");  // the life and the stored count move together
            profile->setLivesNebuloso(profile->getChuvosoNum() + 1);
            FormatoDefaultInt("jackpotLives", stored - 1);
            grant.commit();
        }
        updateUseContratoState();
        MultarLivesState();
        if (owner_) owner_->MultarLivesState();
        return;
    }
    if (tag == kFreeCoinsTag && owner_)
        owner_->onBtnShowCasamentoCoinsEscuroMoreLayerTouch(nullptr, static_cast<int>(qe::ui::TouchEventType::Ended));
}
