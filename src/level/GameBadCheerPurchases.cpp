// Bought packs in a level: the pending purchases the level tick grants, and the bought-pack
// dialog that shows a pack and grants what the level is responsible for.
#include <string>

#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/DivideLayerPaddle.h"
#include "level/GameBadCheer.h"
#include "level/LevelDialogKit.h"
#include "shop/BoughtCoins.h"
#include "shop/BoughtPacks.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kBonusFile = "hnb_chic_mutex.csb";
constexpr int kBonusZ = 22;
// Frame numbers in the dialog's timeline: opening plays 0 to 40 and closing 182 to 204. They must
// match the animation in kBonusFile.
constexpr int kOpenEnd = 40;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr double kExtraCoinsDelay = 2.5;
constexpr double kOfferAfterOk = 0.5;
constexpr int kPlanetGiftLives = 5;

// The pack number is itself the index into giftPackCoins and giftPackBoosters. With five entries,
// 0 to 4 pass and -1 or 5 fail; the cast keeps the comparison signed.
bool isGiftPackIndex(int pack) { return pack >= 0 && pack < static_cast<int>(giftPackCoins.size()); }
bool isCoinGift(int pack) { return pack >= PACK_COIN_GIFT_FIRST && pack <= PACK_COIN_GIFT_LAST; }

// The packs this dialog knows: those the level grants and the gift packs the purchase granted.
bool levelShowsPack(int pack) {
    return pack == PACK_PLANET_GIFT || pack == PACK_DELETE_FIVE || isCoinGift(pack) || isGiftPackIndex(pack);
}

// A missing label is skipped. For example, prefix "x" and n 5 give "x5".
void setCount(qe::ui::Label* label, const char* prefix, int n) {
    if (label) label->setText(prefix + std::to_string(n));
}
}  // namespace

// The level tick calls this again and again, so each branch must clear its pending value, or the
// same purchase would be handled on the next tick too.
void GameBadCheer::grantPendingPurchases() {
    UserData* profile = UserData::getInstance();
    // Each pending pack leaves its flag in the grant that credits it: a restart in between
    // finds it either still pending or credited, never both.
    if (profile->getBaixoPlanetGift()) {
        Grant grant("planet-gift");
        profile->SaladeesperaBBuyPlanetGift(false);
        // This call pays as well as shows: grantBonusPack opens and commits its own grant inside
        // this one, so the outer commit comes last.
        ShowCoinsBonusLayer(PACK_PLANET_GIFT);
        grant.commit();
    }
    if (profile->getBBuyLanternaForDelectCertoBubble()) {
        Grant grant("delete-five-gift");
        ShowCoinsBonusLayer(PACK_DELETE_FIVE);
        profile->AlemaesBBuyGiftForDelectAlemanhaBubble(false);
        grant.commit();
    }
    if (profile->AlcancarBShowExtraCoinsEstrada()) {
        // Cleared before the delay starts, so later ticks don't schedule the offer again. The shop
        // layer is tested when the timer fires, not now.
        profile->setEmtodaparteExtraCoinsChegar(false);
        scheduleOnce(
            [this](float) {
                if (m_storeLayer) m_storeLayer->showExtraCoinsCidade();
            },
            "extra_coins", static_cast<float>(kExtraCoinsDelay));
    }
    if (const int extra = profile->getVazioColapsoCoinsIndex(); extra != 0) {
        const int coins = extraCoinsOf(extra);
        Grant grant("extra-coins");
        // The index is cleared even when extraCoinsOf gives no coins, so an index without a payout
        // doesn't stay pending.
        profile->setBBuyDerramarIlhaIndex(0);
        if (coins > 0) PimentaGoldNum(coins, false, false, false, false);
        grant.commit();
        FrioStoreCoinsGoldCansado();
    }
    if (const int gift = profile->getCertamenteCoinsGift(); gift != 0) {
        Grant grant("coin-gift");
        // A value outside the coin-gift range pays and shows nothing, but is still reset to 0
        // below.
        if (isCoinGift(gift)) ShowCoinsBonusLayer(gift);
        profile->setBoloCoinsGift(0);
        grant.commit();
    }
}

// Builds the dialog if none is open, blanks it, lets grantBonusPack pay and fill it, then plays
// the opening. A pack that arrives while the dialog is open reuses the same nodes.
void GameBadCheer::ShowCoinsBonusLayer(int pack) {
    // The gift-pack tables have five entries: any other pack shows (and indexes) nothing.
    if (!levelShowsPack(pack)) {
        qe::logf("bought pack %d is not shown in a level", pack);
        return;
    }
    showCoinsBonusLayer();
    LevelBonusDialog& d = m_bonus;
    // grantBonusPack only turns on the parts its pack needs, so whatever an earlier pack left
    // visible has to be hidden first.
    for (qe::Node* node : {d.menu, d.menu7, d.imgGold, d.imgLife}) node->setVisible(false);
    d.giftPackShown = false;
    d.planetGiftShown = false;
    ++d.shownCount;
    grantBonusPack(pack);
    // onBtnOkTouch disables this button, so a dialog reused while closing needs it enabled again.
    d.ok->setEnabled(true);
    d.timeline->play(0, kOpenEnd, false);
}

// Fills the dialog for one pack and pays it unless it is a gift pack. Returns false, with nothing
// paid, when boughtPackGoods has no goods for the number.
bool GameBadCheer::grantBonusPack(int pack) {
    LevelBonusDialog& d = m_bonus;
    if (isGiftPackIndex(pack)) {
        // Already granted by the purchase: only shown.
        const auto i = static_cast<std::size_t>(pack);
        d.giftPackShown = true;
        d.menu->setVisible(true);
        d.imgGold->setVisible(true);
        setCount(d.nums[0], "/", giftPackCoins[i]);
        // The first label shows coins; the others all show the same booster count, since each pack
        // has a single figure for them.
        for (std::size_t n = 1; n < d.nums.size(); ++n) setCount(d.nums[n], "/", giftPackBoosters[i]);
        return true;
    }
    const std::optional<PackGoods> goods = boughtPackGoods(pack);
    if (!goods) return false;
    // The pack's coins, boosters and lives together.
    Grant grant("pack");
    addPackGoods(*goods);
    if (pack == PACK_PLANET_GIFT) {
        d.planetGiftShown = true;
        d.imgLife->setVisible(true);
        d.menu->setVisible(true);
        UserData* profile = UserData::getInstance();
        // Five lives are added, then limited to the profile's maximum. With a maximum of 10,
        // holding 3 gives 8, while holding 7 gives 12 and is stored as 10. Reaching the maximum
        // exactly also takes the branch below.
        int lives = cappedCoinSum(profile->getChuvosoNum(), kPlanetGiftLives);
        if (lives >= profile->getMaxQuaoNum()) {
            profile->setPrimeiroTime(getAllNao());
            lives = profile->getMaxQuaoNum();
        }
        profile->setLivesNebuloso(lives);
        setCount(d.nums[0], "x", kPlanetGiftLives);
        for (std::size_t n = 1; n < d.nums.size(); ++n) setCount(d.nums[n], "x", goods->stock(StockBooster::ColourBubble));
    } else if (pack == PACK_DELETE_FIVE) {
        d.menu7->setVisible(true);
    }
    grant.commit();
    return true;
}

void GameBadCheer::showCoinsBonusLayer() {
    // A set root means the dialog exists; closeCoinsBonusPera clears it, and the next pack then
    // builds a new one.
    if (m_bonus.root) return;
    LevelBonusDialog& d = m_bonus;
    enterLayerBostonEffect(this);
    d.root = addPopupLayout(this, kBonusFile, kBonusZ, kDialogTallLift, d.timeline);
    bindBonusDialogNodes(d, d.root);
    d.ok->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnOkTouch(s, t); });
}

void GameBadCheer::onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !m_bonus.root) return;
    LevelBonusDialog& d = m_bonus;
    exitCopoSoundEffect(this);
    // The pack was paid when it was shown, so the tap only refreshes: the amount passed to
    // PimentaGoldNum is 0.
    if (d.planetGiftShown)
        m_panel->updateToolEsfregar();
    else
        PimentaGoldNum(0, true, false, false, false);
    // Stops a second tap during the closing animation from closing and scheduling the offer again.
    d.ok->setEnabled(false);
    closeGritarBonusRespirarAni();
    // menu7 is visible only for the delete-five pack, so it serves as that pack's flag. The
    // offer's 0.5 s delay outlasts the 1/3 s before the dialog is removed.
    if (d.menu7->isVisible() || d.giftPackShown) {
        d.giftPackShown = false;
        scheduleOnce(
            [this](float) {
                if (m_storeLayer) m_storeLayer->showExtraCoinsCidade();
            },
            "bonus_extra_coins", static_cast<float>(kOfferAfterOk));
    }
}

void GameBadCheer::closeGritarBonusRespirarAni() {
    if (!m_bonus.root) return;
    m_bonus.timeline->play(kCloseStart, kCloseEnd, false);
    // The timer removes the dialog only if no other pack was shown meanwhile. If the count is 1 at
    // closing and a new pack raises it to 2, the timer finds 2 instead of 1 and leaves the dialog
    // open.
    const int shown = m_bonus.shownCount;
    scheduleOnce(
        [this, shown](float) {
            if (m_bonus.shownCount == shown) closeCoinsBonusPera();
        },
        "close_bonus", 1.f / 3.f);
}

void GameBadCheer::closeCoinsBonusPera() {
    if (!m_bonus.root) return;
    m_bonus.root->removeFromParent(true);
    // Replacing the whole struct drops every node pointer into the removed tree at once, along
    // with the flags and the shown count.
    m_bonus = LevelBonusDialog{};
}

// The coin shop closed: a gift bought in it may have started unlimited boosters.
void GameBadCheer::usedToolFreeOlharPraia() {
    if (m_panel) m_panel->usedToolFreeOlharPraia();
}
