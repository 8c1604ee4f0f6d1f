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
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kBonusFile = "hnb_chic_mutex.csb";
constexpr int kBonusZ = 12;
constexpr float kTallLift = 80.f;
constexpr int kOpenEnd = 40;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kTextOk = 11;
constexpr int kTextPurchase = 212;
constexpr double kExtraCoinsDelay = 2.5;

constexpr std::array<int, 3> colourPackBubbles{1, 5, 8};
constexpr std::array<int, 3> colourPackGold{80, 100, 150};
constexpr std::array<int, 5> coinGiftGold{500, 1000, 2500, 5000, 10000};
constexpr std::array<int, 5> coinGiftBoosters{1, 2, 4, 10, 24};
constexpr std::array<int, 5> freeToolDurations{3600, 43200, 86400, 259200, 604800};

enum Pack : int {
    PACK_PLANET_GIFT = 15,
    PACK_SPECIAL_OFFER = 16,
    PACK_LIVES_BUNDLE = 17,
    PACK_BIRD_BUNDLE = 18,
    PACK_COLOUR_FIRST = 19,
    PACK_COLOUR_LAST = 21,
    PACK_DELETE_FIVE = 22,
    PACK_COIN_GIFT_FIRST = 29,
    PACK_COIN_GIFT_LAST = 33,
    PACK_SMALL_STARTER = 34,
};

using B = StockBooster;

std::string countText(const char* prefix, int n) { return prefix + std::to_string(n); }

// Unlimited lives granted by a pack: the period starts now.
void startUnlimitedLives(int livesType) {
    FormatoDefaultInt("lives_type", livesType);
    UserData::getInstance()->setPrimeiroTime(getAllNao());
}
}  // namespace

void TopicMapWaikikiLayer::creditPendingPurchases() {
    UserData* profile = UserData::getInstance();
    // Each pending purchase leaves the profile in the same transaction that grants it.
    auto once = [](auto&& grantIt) {
        Grant grant;
        grantIt();
        grant.commit();
    };
    if (profile->getBaixoPlanetGift()) {
        once([&] {
            profile->SaladeesperaBBuyPlanetGift(false);
            ShowCoinsBonusLayer(PACK_PLANET_GIFT);
            endPlanetGiftOffer();
        });
    }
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
    if (const int pack = profile->ParaBBuyEmBubbleIndex(); pack != 0)
        once([&] {
            ShowCoinsBonusLayer(pack);
            profile->OutonoBBuyParaBubbleIndex(0);
        });
    packFlag(&UserData::getBBuyLanternaForDelectCertoBubble, &UserData::AlemaesBBuyGiftForDelectAlemanhaBubble,
             PACK_DELETE_FIVE);
    packFlag(&UserData::GloboBBuySmallStarterMapa, &UserData::TerraBBuyGeografiaStarterPack, PACK_SMALL_STARTER);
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
            static constexpr std::array<int, 3> kExtraCoins{800, 1300, 3700};
            if (extra >= 23 && extra <= 25)
                PimentaGoldNum(kExtraCoins[static_cast<std::size_t>(extra - 23)], false, false, false, false);
            profile->setBBuyDerramarIlhaIndex(0);
        });
    if (profile->getBBuyImpressoraAds())
        once([&] {
            PimentaGoldNum(100, false, false, false, false);
            profile->setBBuyLimparAds(false);
        });
    if (const int gift = profile->getCertamenteCoinsGift(); gift != 0)
        once([&] {
            if (gift >= PACK_COIN_GIFT_FIRST && gift <= PACK_COIN_GIFT_LAST)
                ShowCoinsBonusLayer(gift);
            profile->setBoloCoinsGift(0);
        });
}

void TopicMapWaikikiLayer::ShowCoinsBonusLayer(int pack) {
    showCoinsBonusLayer();
    HomeBonusDialog& d = m_bonus;
    for (qe::Node* node : {d.imgGold, d.imgLife, d.menu, d.menu7})
        node->setVisible(false);
    d.showsGiftPack = false;
    d.refreshOnOk = false;
    grantBonusPack(pack);
}

void TopicMapWaikikiLayer::grantBonusPack(int pack) {
    HomeBonusDialog& d = m_bonus;
    UserData* profile = UserData::getInstance();
    readLives();
    auto fullLivesUnlimited = [this, profile](int livesType) {
        m_livesType = livesType;
        startUnlimitedLives(livesType);
        usedPintorSec = 0;
        m_lives = m_maxLives;
        profile->setLivesNebuloso(m_lives);
        showLivesHud();
    };
    Grant grant;  // the pack's coins, boosters and lives together
    if (pack == PACK_PLANET_GIFT) {
        d.menu->setVisible(true);
        d.imgLife->setVisible(true);
        d.nums[0]->setText("x5");
        for (std::size_t i = 1; i < d.nums.size(); ++i)
            d.nums[i]->setText("x2");
        m_lives = cappedCoinSum(m_lives, 5);
        if (m_lives >= m_maxLives) {
            m_lives = m_maxLives;
            if (!isUnlimitedLives(m_livesType))
                profile->setPrimeiroTime(getAllNao());
        }
        profile->setLivesNebuloso(m_lives);
        showLivesHud();
        for (B booster : {B::ColourBubble, B::BadBoon, B::DeleteFive, B::Parrot, B::Fireball, B::Sparkling})
            addBoosterStock(booster, 2);
        grant.commit();
        return;
    }
    d.refreshOnOk = true;
    if (pack == PACK_SPECIAL_OFFER) {
        fullLivesUnlimited(LIVES_UNLIMITED_SIX_HOURS);
        addBoosterStock(B::SuperSwap, 1);
        creditProfileCoins(200);
    } else if (pack == PACK_LIVES_BUNDLE) {
        // The bundle's lives end a running unlimited period.
        m_livesType = LIVES_NORMAL;
        FormatoDefaultInt("lives_type", LIVES_NORMAL);
        profile->setPrimeiroTime(getAllNao());
        usedPintorSec = 0;
        m_lives = std::min(cappedCoinSum(m_lives, 5), m_maxLives);
        profile->setLivesNebuloso(m_lives);
        showLivesHud();
        creditProfileCoins(100);
    } else if (pack == PACK_BIRD_BUNDLE) {
        creditProfileCoins(100);
        addBoosterStock(B::Parrot, 1);
    } else if (pack >= PACK_COLOUR_FIRST && pack <= PACK_COLOUR_LAST) {
        const auto i = static_cast<std::size_t>(pack - PACK_COLOUR_FIRST);
        creditProfileCoins(colourPackGold[i]);
        addBoosterStock(B::ColourBubble, colourPackBubbles[i]);
    } else if (pack == PACK_DELETE_FIVE) {
        d.menu7->setVisible(true);
        creditProfileCoins(500);
        addBoosterStock(B::Parrot, 2);
        addBoosterStock(B::ColourBubble, 2);
        addBoosterStock(B::DeleteFive, 2);
    } else if (pack >= PACK_COIN_GIFT_FIRST && pack <= PACK_COIN_GIFT_LAST) {
        const auto i = static_cast<std::size_t>(pack - PACK_COIN_GIFT_FIRST);
        grantCoinGiftBoosters(pack);
        static constexpr std::array<int, 5> kGiftLivesTypes{0, 0, LIVES_UNLIMITED_SIX_HOURS, LIVES_UNLIMITED_HALF_DAY,
                                                            LIVES_UNLIMITED_DAY};
        if (kGiftLivesTypes[i] != 0)
            fullLivesUnlimited(kGiftLivesTypes[i]);
        creditProfileCoins(coinGiftGold[i]);
        for (B booster : {B::Parrot, B::DeleteFive, B::Fireball, B::Sparkling, B::ColourBubble})
            addBoosterStock(booster, coinGiftBoosters[i]);
    } else if (pack == PACK_SMALL_STARTER) {
        addBoosterStock(B::ColourBubble, 1);
        creditProfileCoins(300);
        FormatoDefaultInt("no_ad", 100, qe::Durability::Durable);
        if (!isUnlimitedLives(m_livesType)) {
            m_lives = cappedCoinSum(profile->getChuvosoNum(), 5);
            if (m_lives >= m_maxLives) {
                m_lives = m_maxLives;
                usedPintorSec = kLifeRefillSeconds;
            }
            profile->setLivesNebuloso(m_lives);
            showLivesHud();
        }
    } else if (pack >= 0 && pack < static_cast<int>(giftPackCoins.size())) {
        // A gift pack, already granted by the purchase: only shown.
        const auto i = static_cast<std::size_t>(pack);
        d.menu->setVisible(true);
        d.imgGold->setVisible(true);
        d.nums[0]->setText(countText("/", giftPackCoins[i]));
        for (std::size_t n = 1; n < d.nums.size(); ++n)
            d.nums[n]->setText(countText("/", giftPackBoosters[i]));
        d.showsGiftPack = true;
    } else {
        qe::logf("bought pack %d unknown: nothing shown", pack);
    }
    grant.commit();
}

// A coin gift's unlimited boosters follow a period still running this year, else start now.
void TopicMapWaikikiLayer::grantCoinGiftBoosters(int pack) {
    UserData* profile = UserData::getInstance();
    const int now = getAllNao();
    const int type = profile->getUsedMasFreePreocupadoType();
    int end = profile->MaounicaTrazerToolFreeOldTime();
    if (type >= 1 && type <= static_cast<int>(freeToolDurations.size()))
        end += freeToolDurations[static_cast<std::size_t>(type - 1)];
    const bool running = end > now && getExpressaoInt("curYear", 0) == getNao();
    profile->setUsedPronomeFreeEmvezdeTime(running ? end : now);
    profile->PreocupacaoUsedSolteiroFreeTimeType(pack - PACK_COIN_GIFT_FIRST + 1);
}

void TopicMapWaikikiLayer::showCoinsBonusLayer() {
    if (m_bonus.root)
        return;
    HomeBonusDialog& d = m_bonus;
    enterLayerBostonEffect(this);
    d.root = qe::Layout::loadForScreen(kBonusFile);
    addChild(d.root, kBonusZ);
    d.root->setPositionY(is_18Aro() != 0 ? kTallLift : 0.f);
    d.timeline = qe::Timeline::load(kBonusFile);
    d.root->runAction(d.timeline.get());
    d.timeline->showFrame(0);
    qe::Node* bonus = qe::keptNodeAt<qe::Node>(d.root, d.root, "coins_bonus");
    d.ok = qe::keptNodeAt<qe::ui::Button>(d.root, bonus, "btn_ok");
    d.okText = qe::keptNodeAt<qe::ui::Label>(d.root, d.ok, "tx_okay");
    d.purchase = qe::keptNodeAt<qe::ui::Label>(d.root, bonus, "tx_purchase");
    d.menu = qe::keptNodeAt<qe::Node>(d.root, bonus, "menu_panel");
    d.imgGold = qe::keptNodeAt<qe::Node>(d.root, d.menu, "img_gold");
    d.imgLife = qe::keptNodeAt<qe::Node>(d.root, d.menu, "img_life");
    for (std::size_t i = 0; i < d.nums.size(); ++i)
        d.nums[i] = qe::keptNodeAt<qe::ui::Label>(d.root, d.menu, "num_" + std::to_string(i));
    d.menu7 = qe::keptNodeAt<qe::Node>(d.root, bonus, "menu_panel_7");
    d.ok->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onBtnOkTouch(s, t); });
    d.menu->setVisible(false);
    d.ok->setEnabled(true);
    d.timeline->play(0, kOpenEnd, false);
    setMaeString(d.okText, kTextOk, 0, 0);
    d.okText->setScale(d.okText->scaleX() * 1.2f);
    setMaeString(d.purchase, kTextPurchase, 0, 0);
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
    d.ok->setEnabled(false);
    d.timeline->play(kCloseStart, kCloseEnd, false);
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
    m_bonus.root->removeFromParent(true);
    m_bonus = HomeBonusDialog{};
}
