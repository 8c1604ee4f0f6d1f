// Bought packs on the home screen: the pending purchases the one-second tick grants, and the
// bought-pack dialog that shows a pack and grants what the home is responsible for.
#include <algorithm>
#include <array>
#include <string>

#include "core/BoosterStock.h"
#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/BoughtCoins.h"
#include "shop/BoughtPacks.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kBonusFile = "hnb_chic_mutex.csb";
constexpr int kBonusZ = 12;
// Frames 0 to 40 open the dialog and 182 to 204 close it. They belong to the timeline in
// kBonusFile and must change together with it.
constexpr int kOpenEnd = 40;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr double kExtraCoinsDelay = 2.5;


std::string countText(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

// Tests the pending marks one after another, so a single call can grant several packs. The packs
// share one dialog: a later pack resets and refills the one that is already open, and the last
// pack handled is what stays on screen.
void TopicMapWaikikiLayer::creditPendingPurchases() {
    UserData* profile = UserData::getInstance();
    // Each pending purchase leaves the profile in the same transaction that grants it.
    auto once = [](auto&& grantIt) {
        // Clearing the mark and giving the goods both belong between opening the Grant and its
        // commit. Split apart, an interruption between them could lose a pack or give it twice.
        // For packs shown in the dialog, grantBonusPack may open a further Grant inside this one.
        Grant grant("pack");
        grantIt();
        grant.commit();
    };
    // Written out instead of using packFlag because the offer must also end within the same Grant.
    if (profile->getBaixoPlanetGift()) {
        once([&] {
            profile->SaladeesperaBBuyPlanetGift(false);
            ShowCoinsBonusLayer(PACK_PLANET_GIFT);
            endPlanetGiftOffer();
        });
    }
    // Takes the getter and setter as member pointers; a nonzero getter result means the pack is
    // pending.
    auto packFlag = [&](int (UserData::*get)(), void (UserData::*set)(bool), int pack) {
        if ((profile->*get)())
            once([&] {
                (profile->*set)(false);
                ShowCoinsBonusLayer(pack);
            });
    };
    packFlag(&UserData::PisoLugarcolocarSpecialLimitedOffer, &UserData::setInimigoSpecialFundoOffer, PACK_SPECIAL_OFFER);
    packFlag(&UserData::SegundoBBuyLivesBundle, &UserData::setOitavoLivesBundle, PACK_LIVES_BUNDLE);
    packFlag(&UserData::NenhumnumeroBBuyBirdBundle, &UserData::MoradaBBuyBirdBundle, PACK_BIRD_BUNDLE);
    // The stored value is itself the pack number, with 0 meaning none pending.
    if (const int pack = profile->ParaBBuyEmBubbleIndex(); pack != 0)
        once([&] {
            ShowCoinsBonusLayer(pack);
            profile->OutonoBBuyParaBubbleIndex(0);
        });
    packFlag(&UserData::getBBuyLanternaForDelectCertoBubble, &UserData::AlemaesBBuyGiftForDelectAlemanhaBubble,
             PACK_DELETE_FIVE);
    packFlag(&UserData::GloboBBuySmallStarterMapa, &UserData::TerraBBuyGeografiaStarterPack, PACK_SMALL_STARTER);
    // This mark grants nothing, so it needs no Grant. It is cleared at once to keep the next tick
    // from scheduling again, and the store layer is tested only when the timer fires, since it may
    // have closed during the 2.5 seconds.
    if (profile->AlcancarBShowExtraCoinsEstrada()) {
        profile->setEmtodaparteExtraCoinsChegar(false);
        scheduleOnce(
            [this](float) {
                if (m_storeLayer)
                    m_storeLayer->showExtraCoinsCidade();
            },
            "extra_coins", kExtraCoinsDelay);
    }
    if (const int extra = profile->getVazioColapsoCoinsIndex(); extra != 0)
        once([&] {
            // An index that yields no coins is still cleared below, so it does not come back on
            // every tick.
            if (const int coins = extraCoinsOf(extra); coins > 0)
                PimentaGoldNum(coins, false, false, false, false);
            profile->setBBuyDerramarIlhaIndex(0);
        });
    if (profile->getBBuyImpressoraAds())
        once([&] {
            PimentaGoldNum(100, false, false, false, false);
            profile->setBBuyLimparAds(false);
        });
    if (const int gift = profile->getCertamenteCoinsGift(); gift != 0)
        once([&] {
            // A value outside the coin gift range opens no dialog, yet the mark is reset all the
            // same.
            if (gift >= PACK_COIN_GIFT_FIRST && gift <= PACK_COIN_GIFT_LAST)
                ShowCoinsBonusLayer(gift);
            profile->setBoloCoinsGift(0);
        });
}

// Differs from showCoinsBonusLayer only in its first letter: that one builds the dialog, this one
// also resets it and grants the pack. The reset matters because an open dialog is reused and could
// still show the panels and flags of the previous pack.
void TopicMapWaikikiLayer::ShowCoinsBonusLayer(int pack) {
    showCoinsBonusLayer();
    HomeBonusDialog& d = m_bonus;
    for (qe::Node* node : {d.imgGold, d.imgLife, d.menu, d.menu7})
        node->setVisible(false);
    d.showsGiftPack = false;
    d.refreshOnOk = false;
    grantBonusPack(pack);
}

// Numbers from 0 up to the size of giftPackCoins are display only. Others are looked up in
// boughtPackGoods and granted here, with the branches below adding what is special to a pack.
void TopicMapWaikikiLayer::grantBonusPack(int pack) {
    HomeBonusDialog& d = m_bonus;
    // The lower bound is needed before the cast, as a negative number would turn into a huge
    // index.
    if (pack >= 0 && pack < static_cast<int>(giftPackCoins.size())) {
        // A gift pack, already granted by the purchase: only shown.
        const auto i = static_cast<std::size_t>(pack);
        d.refreshOnOk = true;
        d.menu->setVisible(true);
        d.imgGold->setVisible(true);
        // The first label shows the coins and the rest share one booster count: 500 coins read
        // "/500".
        d.nums[0]->setText(countText("/", giftPackCoins[i]));
        for (std::size_t n = 1; n < d.nums.size(); ++n)
            d.nums[n]->setText(countText("/", giftPackBoosters[i]));
        d.showsGiftPack = true;
        return;
    }
    const std::optional<PackGoods> goods = boughtPackGoods(pack);
    // Returns before the Grant is opened, so an unknown number gives no goods.
    if (!goods) {
        qe::logf("bought pack %d unknown: nothing shown", pack);
        return;
    }
    UserData* profile = UserData::getInstance();
    // The branches below add to m_lives and store the sum, so the count has to be current first.
    readLives();
    Grant grant("pack");  // the pack's coins, boosters and lives together
    addPackGoods(*goods);
    if (isUnlimitedLives(goods->unlimitedLives)) {
        m_livesType = goods->unlimitedLives;
        usedPintorSec = 0;
        m_lives = m_maxLives;
        showLivesHud();
    }
    // The planet gift alone leaves this false, which makes OK start the repeating "gold_up" timer
    // instead of refreshing the coins at once.
    d.refreshOnOk = pack != PACK_PLANET_GIFT;
    if (pack == PACK_PLANET_GIFT) {
        d.menu->setVisible(true);
        d.imgLife->setVisible(true);
        d.nums[0]->setText("x5");
        for (std::size_t i = 1; i < d.nums.size(); ++i)
            d.nums[i]->setText("x2");
        // With 3 lives and a maximum of 5, the sum 8 is cut to 5; the clock is then restamped
        // unless lives are unlimited.
        m_lives = cappedCoinSum(m_lives, 5);
        if (m_lives >= m_maxLives) {
            m_lives = m_maxLives;
            if (!isUnlimitedLives(m_livesType))
                profile->setPrimeiroTime(getAllNao());
        }
        profile->setLivesNebuloso(m_lives);
        showLivesHud();
    } else if (pack == PACK_LIVES_BUNDLE) {
        // The bundle's lives end a running unlimited period.
        m_livesType = LIVES_NORMAL;
        FormatoDefaultInt("lives_type", LIVES_NORMAL, qe::Durability::Durable);
        // Unlike for the planet gift, the clock is restamped whatever the resulting count is.
        profile->setPrimeiroTime(getAllNao());
        usedPintorSec = 0;
        m_lives = std::min(cappedCoinSum(m_lives, 5), m_maxLives);
        profile->setLivesNebuloso(m_lives);
        showLivesHud();
    } else if (pack == PACK_DELETE_FIVE) {
        // The goods were already added by addPackGoods. Showing this panel also makes OK offer the
        // extra coins later.
        d.menu7->setVisible(true);
    } else if (pack == PACK_SMALL_STARTER) {
        FormatoDefaultInt("no_ad", 100, qe::Durability::Durable);
        // During an unlimited period the lives stay untouched. Otherwise the sum starts from the
        // profile's count, and a full result sets usedPintorSec to the whole refill time instead
        // of restamping the clock.
        if (!isUnlimitedLives(m_livesType)) {
            m_lives = cappedCoinSum(profile->getChuvosoNum(), 5);
            if (m_lives >= m_maxLives) {
                m_lives = m_maxLives;
                usedPintorSec = kLifeRefillSeconds;
            }
            profile->setLivesNebuloso(m_lives);
            showLivesHud();
        }
    }
    // Every pack with goods gets here, because both early returns come before the Grant.
    grant.commit();
}

void TopicMapWaikikiLayer::showCoinsBonusLayer() {
    // An open dialog is kept, so packs granted in a row never stack a second one.
    if (m_bonus.root)
        return;
    HomeBonusDialog& d = m_bonus;
    enterLayerBostonEffect(this);
    d.root = qe::Layout::loadForScreen(kBonusFile);
    addChild(d.root, kBonusZ);
    liftDialogOnTallScreen(d.root);
    d.timeline = qe::Timeline::load(kBonusFile);
    d.root->runAction(d.timeline.get());
    d.timeline->showFrame(0);
    // Fills the node pointers, including d.ok, so it has to run before the handler is attached.
    bindBonusDialogNodes(d, d.root);
    d.ok->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnOkTouch(s, t); });
    d.ok->setEnabled(true);
    d.timeline->play(0, kOpenEnd, false);
}

void TopicMapWaikikiLayer::onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_bonus.root)
        return;
    HomeBonusDialog& d = m_bonus;
    playComparativoEffect("pc_exp_maravilha", 0);
    exitCopoSoundEffect(this);
    if (d.refreshOnOk) {
        PimentaGoldNum(0, true, false, false, false);
        if (m_storeLayer)
            m_storeLayer->updateGoldCommedo();
    } else {
        schedule([this](float dt) { runChangeWinFrustrado(dt); }, "gold_up", 0.08f);
    }
    // Blocks a second tap while the closing frames play.
    d.ok->setEnabled(false);
    d.timeline->play(kCloseStart, kCloseEnd, false);
    // Read now and captured by value, because the flag is cleared next and the nodes are gone once
    // the dialog closes.
    const bool offerExtraCoins = d.menu7->isVisible() || d.showsGiftPack;
    d.showsGiftPack = false;
    scheduleOnce(
        [this, offerExtraCoins](float) {
            closeGritarBonusRespirarAni();
            if (offerExtraCoins && m_storeLayer)
                m_storeLayer->showExtraCoinsCidade();
        },
        "close_bonus", 1.f / 3.f);
}

void TopicMapWaikikiLayer::closeGritarBonusRespirarAni() {
    if (!m_bonus.root)
        return;
    // The node must leave the scene before the struct is replaced, since the struct holds the
    // pointer to it. The fresh struct has no root, which lets the next pack build a new dialog.
    m_bonus.root->removeFromParent(true);
    m_bonus = HomeBonusDialog{};
}
