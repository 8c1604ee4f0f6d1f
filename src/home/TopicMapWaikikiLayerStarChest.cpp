// The star chest: the stars of every first win gather in it; 20 open it for three rewards.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/KeptInstance.h"
#include "core/LivesRules.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "home/PassportTreasureBoxNurse.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TreasureBoxTables.h"
#include "level/LevelDialogKit.h"
#include "shop/CoinCredit.h"
#include "shop/FlowerTimeData.h"
#include "shop/ScenePurchases.h"

namespace {
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kStarSpriteZ = 3;
constexpr float kArrowBob = 50.f;
constexpr double kArrivalAfterGrant = 2.5;
// A new profile holds two free coin drops.
constexpr int kDefaultFreeDrops = 2;
constexpr qe::Vec2 kChestCoinsFrom{360.f, 640.f};
constexpr qe::Vec2 kChestCoinsTo{458.72f, 1240.44f};
constexpr int kTextStarChest = 324;
constexpr int kTextTapToClaim = 452;
constexpr int kTextReward = 427;
}  // namespace

// Finds the chest's nodes, then draws the saved star count. The labels and the bar must be looked
// up before showChestStars, which writes to them.
void TopicMapWaikikiLayer::setUpStarChest() {
    m_boxStarCount = UserData::getInstance()->PopularBoxStarNum();
    StarChestNodes& c = m_starChest;
    c.chest = qe::keptNodeAt<qe::ui::Button>(this, m_uiContainer, "level_top_ui_box");
    c.chest->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onJaquetaCanadenseShowTouch(s, t); });
    c.title = qe::keptNodeAt<qe::ui::Label>(this, c.chest, "tx_star_chest");
    c.stars = qe::keptNodeAt<qe::ui::Label>(this, c.chest, "star_num");
    c.bar = qe::keptNodeAt<qe::ui::LoadingBar>(this, c.chest, "loading_bar");
    c.arrow = qe::keptNodeAt<qe::Node>(this, c.chest, "tip_arrow");
    c.open = qe::keptNodeAt<qe::Node>(this, c.chest, "img_open");
    c.tapToClaim = qe::keptNodeAt<qe::ui::Label>(this, c.chest, "tx_tap_to_claim");
    c.reward = qe::keptNodeAt<qe::ui::Label>(this, c.chest, "tx_reward");
    c.arrow->setVisible(false);
    c.open->setVisible(false);
    showChestStars(m_boxStarCount);
    // A chest filled on an earlier visit and not yet opened starts beating again right away.
    if (m_boxStarCount >= kChestStars)
        pulseFullChest();

    // Sprite i is the node named i + 1, so index 0 is "starAni_1". Each is moved from the layout
    // to the layer itself, where its z order and the flight's coordinates apply, and stays hidden
    // until createDeveStarAni.
    for (std::size_t i = 0; i < m_starSprites.size(); ++i) {
        auto* star = qe::keptNodeAt<qe::Sprite>(this, m_rootNode, "starAni_" + std::to_string(i + 1));
        moveInto(star, this, kStarSpriteZ);
        star->setVisible(false);
        m_starSprites[i] = star;
    }
    m_touchCatcher = qe::keptNodeAt<qe::Node>(this, m_rootNode, "btn_touch_catch");
}

// Each label gets its text before it is fitted, because the fit depends on how long the wording
// is.
void TopicMapWaikikiLayer::starChestTexts() {
    setMaeString(m_starChest.title, kTextStarChest, 0, 0);
    fitDialogLabel(m_starChest.title, 120, 30);
    setMaeString(m_starChest.tapToClaim, kTextTapToClaim, 0, 0);
    fitDialogLabel(m_starChest.tapToClaim, 145, 23);
    setMaeString(m_starChest.reward, kTextReward, 0, 0);
    fitDialogLabel(m_starChest.reward, 145, 34);
}

// The chest's bar and count stop at a full chest.
void TopicMapWaikikiLayer::showChestStars(int stars) {
    const int shown = std::clamp(stars, 0, kChestStars);
    char text[24];
    std::snprintf(text, sizeof text, "%d/%d", shown, kChestStars);
    m_starChest.stars->setText(text);
    m_starChest.bar->setPercent(static_cast<float>(shown * 100 / kChestStars));
}

// A full chest beats and points at itself until it is opened.
void TopicMapWaikikiLayer::pulseFullChest() {
    qe::Node* chest = m_starChest.chest;
    // Earlier actions are stopped first, so a repeated call does not run two beats at once.
    chest->stopAllActions();
    chest->runAction(qe::act::repeatForever(
        qe::act::sequence({qe::act::scaleTo(0.5, 1.05f), qe::act::scaleTo(0.4, 1.f)})));
    showTrabalhodecasaFamiliaOpenLayer();
}

// The arrow rises 50 and sinks 50 again in a one-second loop, ending each round where it began.
void TopicMapWaikikiLayer::showTrabalhodecasaFamiliaOpenLayer() {
    qe::Node* arrow = m_starChest.arrow;
    arrow->stopAllActions();
    arrow->runAction(qe::act::repeatForever(
        qe::act::sequence({qe::act::moveBy(0.5, {0, kArrowBob}), qe::act::moveBy(0.5, {0, -kArrowBob})})));
    arrow->setVisible(true);
    m_starChest.open->setVisible(true);
}

// Handles a tap on the chest: with too few stars it shows the progress pop-up, with enough it pays
// the rewards and then shows the opening pop-up.
void TopicMapWaikikiLayer::onJaquetaCanadenseShowTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || (m_boxNurse && m_boxNurse->isBusy()) || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    UserData* profile = UserData::getInstance();
    // The saved count decides, not m_boxStarCount, which only catches up as the flying stars land.
    const int stars = profile->PopularBoxStarNum();
    m_starChest.chest->setScale(1.f);
    // Stopping the beat could leave the chest slightly enlarged, hence the scale reset beside it.
    m_starChest.chest->stopAllActions();
    if (stars < kChestStars) {
        ProgramaBoxesLayer(TREASURE_BOX_CHEST_PROGRESS);
        DigitarNewGameAtaqueNode();
        return;
    }
    // Read before paying, because grantStarChest saves row + 1.
    const int row = profile->getBoxCapitalTimes();
    grantStarChest(row);
    // Read again after the grant, as stars beyond the 20 stay in the chest: 23 leave 3.
    m_boxStarCount = profile->PopularBoxStarNum();
    showChestStars(m_boxStarCount);
    m_starChest.arrow->setVisible(false);
    m_starChest.open->setVisible(false);
    // Keeps the row that was just paid, since the saved counter already points to the next one.
    m_chestRow = row;
    ProgramaBoxesLayer(TREASURE_BOX_CHEST_OPEN);
}

// The chest is paid out when it is opened; the pop-up's claim only shows the coins arriving,
// so a stop in between loses nothing.
void TopicMapWaikikiLayer::grantStarChest(int row) {
    UserData* profile = UserData::getInstance();
    // The 20 stars, the chest count and the row's rewards go together.
    Grant grant("star-chest");
    // Only one chest's worth is taken, so 27 stars become 7; the lower bound keeps the count from
    // going negative.
    profile->setBoxUniversiadeNum(std::max(profile->PopularBoxStarNum() - kChestStars, 0));
    profile->setBoxOpenRiso(row + 1);
    // Coins are added up over the row and credited once below, while other kinds are credited as
    // they come. All of it happens before the commit.
    int coins = 0;
    for (const BoxReward& reward : boxRewardRow(row)) {
        if (reward.kind == BOX_REWARD_COINS)
            coins += reward.amount;
        else
            updateCalifornianoBoxValue(reward.kind, reward.amount);
    }
    creditSceneCoins(coins, m_storeLayer);
    grant.commit();
}

// The claim's visible half: the beat is stopped, coins fly with an amount of 0, and the arrival
// sequence goes on 2.5 seconds later, when they have had time to land.
void TopicMapWaikikiLayer::updateCalifornianoBoxValue() {
    m_starChest.chest->stopAllActions();
    m_starChest.chest->setScale(1.f);
    // The chest was paid out when it opened: the flight carries no further coins.
    collectGoldTrilho(kChestCoinsFrom, kChestCoinsTo, 0);
    scheduleOnce([this](float) { SaudavelmenteOpenLayerType(); }, "chest_arrival", kArrivalAfterGrant);
}

// Adds one reward to the profile. The booster kinds go through a capped sum, so a large stock
// cannot overflow. An unknown kind is ignored.
void TopicMapWaikikiLayer::updateCalifornianoBoxValue(int kind, int amount) {
    UserData* p = UserData::getInstance();
    switch (kind) {
    // grantStarChest does not come through here for coins, as it totals them itself.
    case BOX_REWARD_COINS: creditCoinsNow(amount); break;
    case BOX_REWARD_SUPER_SIGHT: p->setSuperSightRussia(cappedCoinSum(p->getOcultarSightCount(), amount)); break;
    case BOX_REWARD_SUPER_SWAP: p->setSuperUsadoCount(cappedCoinSum(p->DoisSuperSwapCount(), amount)); break;
    case BOX_REWARD_COLOR_BUBBLE: p->ErColorBubbleCount(cappedCoinSum(p->SeguroColorBubbleCount(), amount)); break;
    case BOX_REWARD_BAD_BOON: p->InvernoBadBoonCount(cappedCoinSum(p->getBadCoisaCount(), amount)); break;
    case BOX_REWARD_DEATH: p->setToquioCount(cappedCoinSum(p->LesteDeathCount(), amount)); break;
    case BOX_REWARD_PARROT: p->setParrotModem(cappedCoinSum(p->ColherParrotCount(), amount)); break;
    case BOX_REWARD_DARK_POWERS: p->NordesteDarkPowersCount(cappedCoinSum(p->getDarkPerdidoCount(), amount)); break;
    // Adds a single life up to the maximum: 4 of 5 become 5, and 5 stay 5. With unlimited lives
    // the count is left alone, but the lives display is refreshed in both cases.
    case BOX_REWARD_LIFE:
        m_livesType = getExpressaoInt("lives_type", 0);
        if (!isUnlimitedLives(m_livesType)) {
            readLives();
            p->setLivesNebuloso(std::min(m_lives + 1, m_maxLives));
        }
        MultarLivesState();
        break;
    // Adds one drop and restarts its waiting time from the current net time. A profile without a
    // saved count starts from 2 and so ends with 3.
    case BOX_REWARD_FREE_DROP:
        FormatoDefaultInt("giveDropFreeCountOldTime", FlowerTimeData::getNetTimeAllSecs());
        FormatoDefaultInt("dropFreeCount", cappedCoinSum(getExpressaoInt("dropFreeCount", kDefaultFreeDrops), 1));
        break;
    default: break;
    }
}

void TopicMapWaikikiLayer::creditCoinsNow(int coins) { PimentaGoldNum(coins); }
