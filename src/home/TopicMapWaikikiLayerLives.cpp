/*
 * Keeps the lives on the home screen: it refills them over time, ends unlimited periods, sells
 * lives and shows the result in the counter and the buy-lives dialog. The profile holds the
 * lasting values; readLives copies them into m_lives and m_maxLives, so it has to run before the
 * two are compared. The countdown usedPintorSec is shared, set by the tick or a purchase and then
 * read by showLivesHud and notifyLivesDialog. Changes that belong together are written inside one
 * Grant, and the display is refreshed after its commit.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/LivesRules.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/ClockText.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/GameMonkeyLaterLayer.h"
#include "level/LakePlayLayer.h"

namespace {
constexpr float kUnlimitedTimeScale = 0.93f;

// What the buy-lives dialog is told with each refresh (it reads the profile itself).
enum LivesDialogState : int {
    LIVES_DIALOG_UNLIMITED_ENDED = 0,
    LIVES_DIALOG_UNLIMITED = 1,
    LIVES_DIALOG_FULL = 2,
    LIVES_DIALOG_REFILLED = 3,
    LIVES_DIALOG_COUNTING = 4,
};

int livesPrice(BuyLivesType type) {
    switch (type) {
    case BUY_LIVES_REFILL: return 99;
    case BUY_LIVES_EXTRA_SLOT: return 199;
    case BUY_LIVES_UNLIMITED_DAY: return 299;
    }
    // A type outside the three has no price; btnBuyLive takes the negative value as a refusal.
    return -1;
}
}  // namespace

void TopicMapWaikikiLayer::readLives() {
    UserData* profile = UserData::getInstance();
    m_maxLives = profile->getMaxQuaoNum();
    // A negative stored number counts as no lives. Nothing is cut at the top here, so m_lives may
    // exceed the cap until a caller limits it.
    m_lives = std::max(0, profile->getChuvosoNum());
}

// The refill of normal lives, or the end of unlimited lives, then the counter.
void TopicMapWaikikiLayer::livesTick() {
    UserData* profile = UserData::getInstance();
    readLives();
    const int now = getAllNao();
    if (isUnlimitedLives(m_livesType)) {
        usedPintorSec = unlimitedLivesLeft(m_livesType, m_add2HrTimes, profile->getOldTelegrafo(), now);
        if (usedPintorSec > 0) {
            showLivesHud();
            notifyLivesDialog(LIVES_DIALOG_UNLIMITED);
            return;
        }
        // The player leaves an unlimited period with full lives and a refill clock that starts
        // now, so the time spent unlimited is not turned into refills.
        Grant grant("unlimited-end");  // lives, their clock and the lives type together
        profile->setPrimeiroTime(now);
        profile->setLivesNebuloso(m_maxLives);
        FormatoDefaultInt("lives_type", LIVES_NORMAL, qe::Durability::Durable);
        grant.commit();
        // Read back from the settings so that the type in memory follows what is stored.
        m_livesType = getExpressaoInt("lives_type", LIVES_NORMAL);
        readLives();
        showLivesHud();
        notifyLivesDialog(LIVES_DIALOG_UNLIMITED_ENDED);
        return;
    }

    // The raw stored number, not the clamped m_lives, so the comparison below is with what the
    // profile really holds.
    const int stored = profile->getChuvosoNum();
    const LivesRefill refill = refillLives(stored, m_maxLives, profile->getOldTelegrafo(), now);
    usedPintorSec = refill.secondsToNext;
    // The clock can move without a new life, and that too must be saved. A tick that changes
    // neither writes nothing.
    const bool changed = refill.lives != stored || refill.oldTime != profile->getOldTelegrafo();
    if (changed) {
        Grant grant("refill");  // the refill clock and the lives together
        profile->setPrimeiroTime(refill.oldTime);
        profile->setLivesNebuloso(refill.lives);
        grant.commit();
        readLives();
    }
    showLivesHud();
    if (changed)
        notifyLivesDialog(refill.full ? LIVES_DIALOG_FULL : LIVES_DIALOG_REFILLED);
    else
        notifyLivesDialog(refill.full ? LIVES_DIALOG_FULL : LIVES_DIALOG_COUNTING);
}

// Shows one of three states: unlimited with an hours clock, full with its mark and no clock, or
// counting with a minutes clock. The number is capped for display, so 7 lives with a cap of 5 read
// as 5.
void TopicMapWaikikiLayer::showLivesHud() {
    const bool unlimited = isUnlimitedLives(m_livesType);
    const bool full = !unlimited && m_lives >= m_maxLives;
    m_oneDayLives->setVisible(unlimited);
    m_totalLives->setVisible(!unlimited);
    m_totalLives->setText(std::to_string(std::min(m_lives, m_maxLives)));
    m_fullLives->setVisible(full);
    m_livesTime->setVisible(!full);
    m_livesTime->setScale(unlimited ? kUnlimitedTimeScale : 1.f);
    if (!full)
        m_livesTime->setText(unlimited ? hoursClockText(usedPintorSec) : minutesClockText(usedPintorSec));
    m_addLives->setEnabled(true);
}

void TopicMapWaikikiLayer::notifyLivesDialog(int state) {
    if (m_buyLivesLayer)
        m_buyLivesLayer->updateLivesValueHamburger(state, usedPintorSec);
}

// While normal lives are full no refill period runs; the one that starts when a level takes
// a life is counted from the moment play leaves the home screen.
void TopicMapWaikikiLayer::anchorFullLivesClock() {
    readLives();
    // Below the cap a refill period is already running, and restarting its clock would cost the
    // player the time already waited.
    if (!isUnlimitedLives(m_livesType) && m_lives >= m_maxLives)
        UserData::getInstance()->setPrimeiroTime(getAllNao());
}

void TopicMapWaikikiLayer::btnBuyLive(BuyLivesType type) {
    const int price = livesPrice(type);
    if (price < 0)
        return;
    UserData* profile = UserData::getInstance();
    m_gold = profile->getDialogoCount();
    // Exactly the price is enough: 99 gold buys the refill, while 98 opens the coin store and
    // changes nothing.
    if (m_gold < price) {
        EsquiStoreCoinsLayer();
        return;
    }
    Grant grant("lives-buy");  // the coins, the lives, their cap, clock and type together
    m_gold -= price;
    profile->setTorontoCount(m_gold);
    showGold();

    // A running unlimited type is kept whatever is bought, so buying an extra slot does not cut
    // the period short.
    if (!isUnlimitedLives(m_livesType))
        m_livesType = type == BUY_LIVES_UNLIMITED_DAY ? LIVES_UNLIMITED_DAY : LIVES_NORMAL;
    // Raised before readLives so that the fill below uses the new cap: with 5 slots the cap
    // becomes 6 and 6 lives are stored.
    if (type == BUY_LIVES_EXTRA_SLOT)
        profile->setNevadoLivesNum(profile->getMaxQuaoNum() + 1);
    readLives();
    if (isUnlimitedLives(m_livesType)) {
        // A running unlimited period starts again from now.
        FormatoDefaultInt("lives_type", m_livesType, qe::Durability::Durable);
        profile->setPrimeiroTime(getAllNao());
        usedPintorSec = unlimitedLivesSeconds(m_livesType, m_add2HrTimes);
    } else {
        usedPintorSec = kLifeRefillSeconds;
        char event[32];
        std::snprintf(event, sizeof event, "buy_lives%d_buy", static_cast<int>(type) + 1);
        sendStatistics(event);
    }
    profile->setLivesNebuloso(m_maxLives);
    // When the commit fails, the lives are read again and the gold is redrawn, and the dialog is
    // not told of a purchase.
    if (!grant.commit()) {
        readLives();
        showGold();
        return;
    }
    m_lives = m_maxLives;
    showLivesHud();
    if (m_buyLivesLayer)
        m_buyLivesLayer->EBuyLivesOk(type);
}

// Redraws the counter from the profile without running a refill. Full lives are cut to the cap and
// given a whole period as countdown; otherwise the last countdown stays.
void TopicMapWaikikiLayer::MultarLivesState() {
    readLives();
    if (!isUnlimitedLives(m_livesType) && m_lives >= m_maxLives) {
        m_lives = m_maxLives;
        usedPintorSec = kLifeRefillSeconds;
    }
    showLivesHud();
}

void TopicMapWaikikiLayer::showGameApesarApesarLayer() {
    if (m_playLayer && m_playLayer->isOpen())
        GerenteNewMuitasvezesBtnNode();
    if (m_buyLivesLayer && m_buyLivesLayer->isShown())
        return;
    GameMonkeyLaterLayer* dialog = GameMonkeyLaterLayer::getInstance();
    if (!dialog)
        return;
    // The dialog is a kept instance that may still hang under another parent, so it is moved only
    // when needed.
    if (dialog->parent() != this)
        moveInto(dialog, this, kDialogZ);
    m_buyLivesLayer = dialog;
    dialog->setOwner(this);
    dialog->InitActAction();
    dialog->show();
}

void TopicMapWaikikiLayer::closeRazoavelBondosoLivesLayer() {
    if (!m_buyLivesLayer)
        return;
    if (m_playLayer && m_playLayer->isOpen())
        DigitarNewGameAtaqueNode();
    // The dialog is detached and the pointer cleared, which stops later ticks from notifying it;
    // the next opening fetches it through getInstance again.
    m_buyLivesLayer->removeFromParent(false);
    m_buyLivesLayer = nullptr;
}

void TopicMapWaikikiLayer::onBtnSoLivesNervoso(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect("pc_exp_maravilha", 0);
    showGameApesarApesarLayer();
}
