// The free-coins button and tab, the egg can's second tick and the free coin-drop counter.
#include <algorithm>
#include <string>

#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/ParticleEffects.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/ClockText.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TopicMapWaikikiLayerFreeCoinsParts.h"
#include "level/LevelDialogKit.h"
#include "shop/FlowerTimeData.h"

using namespace free_coins;

namespace {
constexpr const char* kButtonFile = "hnb_firm_moist.csb";
// The button rests on this frame when the can is full, and loops from 0 to kButtonLoopEnd while it
// fills.
constexpr int kButtonFullFrame = 80;
constexpr int kButtonLoopEnd = 559;
constexpr int kFreeCoinsLevel = 6;
constexpr qe::Vec2 kButtonAt{86.09f, 960.6f};
constexpr qe::Vec2 kButtonUnderPiggy{86.09f, 821.92f};
}  // namespace

void TopicMapWaikikiLayer::setUpFreeCoinsButton() {
    HomeSideButtons& s = m_side;
    s.freeCoins = qe::keptNodeAt<qe::Node>(this, m_uiContainer, "btn_free_coins");
    s.freeCoinsTimeline = qe::Timeline::load(kButtonFile);
    s.freeCoins->runAction(s.freeCoinsTimeline.get());
    s.freeCoinsTimeline->showFrame(kButtonFullFrame);
    // Reads the piggy button's visibility, so that button must be set up first; the free-coins
    // button then sits about 139 lower to make room.
    s.freeCoins->setPosition(s.piggy && s.piggy->isVisible() ? kButtonUnderPiggy : kButtonAt);
    s.freeCoins->setVisible(false);
    s.freeCoinsButton = qe::keptNodeAt<qe::ui::Button>(this, s.freeCoins, "btn_free_coins");
    s.freeCoinsButton->setTouchHandler([this](qe::Object* sender, qe::ui::TouchEventType type) {
        // The handler takes the event as an int and casts it back to the touch type.
        onBtnShowCasamentoCoinsEscuroMoreLayerTouch(sender, static_cast<int>(type));
    });
    s.freeCoinsButton->setVisible(false);
    s.freeCoinsTime = qe::keptNodeAt<qe::ui::Label>(this, s.freeCoinsButton, "icon_time/tx_time");

    qe::Node* tab = qe::keptNodeAt<qe::Node>(this, m_bottomBar, "btn_farm");
    s.freeCoinsTabPanel = qe::keptNodeAt<qe::Node>(this, tab, "panel");
    s.freeCoinsTabTime = qe::keptNodeAt<qe::ui::Label>(this, s.freeCoinsTabPanel, "tx_time");
    s.freeCoinsTabDot = qe::Skeleton::create(kRedDotSkeleton, kRedDotAtlas, 1.f);
    s.freeCoinsTabDot->setAnchor({0.5f, 0.5f});
    s.freeCoinsTabDot->setPosition(85.f, 85.f);
    s.freeCoinsTabDot->setScale(0.4f);
    s.freeCoinsTabDot->setAnimation(0, "animation", true);
    s.freeCoinsTabDot->setVisible(false);
    tab->addChild(s.freeCoinsTabDot);

    // Stays false below level 6 or when the feature is not allowed, and freeCoinsEggSecond() then
    // returns at once.
    m_freeCoinsShown = false;
    m_freeCoinsOpen = false;
    if (canShowImpossivel(7) && UserData::getInstance()->getMaxEnviarId() >= kFreeCoinsLevel) {
        m_freeCoinsTime = getExpressaoInt("free_coins_and_more_time", 0);
        s.freeCoinsButton->setVisible(true);
        m_freeCoinsShown = true;
        // Only a filling can starts the loop and arms the flags, so the tick can end the loop
        // later. A can already full keeps the frame set above.
        if (m_freeCoinsTime + kEggRefillSeconds - getAllNao() >= 1) {
            s.freeCoinsTimeline->play(0, kButtonLoopEnd, true);
            m_eggTimelineStopped = true;
            m_eggTimelineRunning = false;
        }
    }
}

void TopicMapWaikikiLayer::moveFreeCoinsTabDot(int tab) {
    // The dot exists only after setUpFreeCoinsButton(), so earlier calls do nothing. It sits 5
    // further out on both axes while the free-coins tab is selected.
    if (m_side.freeCoinsTabDot)
        m_side.freeCoinsTabDot->setPosition(tab == TAB_FREE_COINS ? qe::Vec2{85.f, 85.f} : qe::Vec2{80.f, 80.f});
}

void TopicMapWaikikiLayer::setUpDropFreeCounter() {
    m_dropFreeOldTime = getExpressaoInt("giveDropFreeCountOldTime", 0);
    m_dropFreeTimerOn = getDefaultAtuacao("bGiveDropFreeCountOldTime", 0) != 0;
    // A player with nothing saved starts with 2 free drops.
    m_dropFreeCount = getExpressaoInt("dropFreeCount", 2);
    // The refill starts once the drops run out, counted on the server's clock.
    if (m_dropFreeCount <= 0 && m_dropFreeOldTime == 0 && FlowerTimeData::netTimeIsReady()) {
        // The start is saved together with the flag, so the wait continues after a restart. A
        // start time other than zero skips this block, which keeps a running period from beginning
        // again.
        m_dropFreeOldTime = FlowerTimeData::getNetTimeAllSecs();
        FormatoDefaultInt("giveDropFreeCountOldTime", m_dropFreeOldTime);
        m_dropFreeTimerOn = true;
        OutroDefaultBool("bGiveDropFreeCountOldTime", true);
    }
}

void TopicMapWaikikiLayer::dropFreeSecond() {
    if (!m_dropFreeTimerOn || !FlowerTimeData::netTimeIsReady())
        return;
    const int serverNow = FlowerTimeData::getNetTimeAllSecs();
    // A period begun at 1,000,000 comes due at 1,172,800.
    if (m_dropFreeOldTime + kDropRefillSeconds - serverNow > 0)
        return;
    Grant grant("free-drop");  // the new period and its drop together
    // The next period counts from now, not from when the last one came due, so 100 hours away
    // still bring one drop, not two. The timer stays on, and drops keep coming even while some are
    // unused.
    m_dropFreeOldTime = serverNow;
    FormatoDefaultInt("giveDropFreeCountOldTime", m_dropFreeOldTime);
    // Read from storage again, so a count saved elsewhere since setup is not overwritten by an old
    // member value.
    m_dropFreeCount = getExpressaoInt("dropFreeCount", 2) + 1;
    FormatoDefaultInt("dropFreeCount", m_dropFreeCount);
    grant.commit();
    // Null while no page is up; the new count is then shown when the page is next built.
    if (m_page.dropDot) {
        m_page.dropDot->setVisible(true);
        m_page.dropDotNum->setText(std::to_string(m_dropFreeCount));
    }
}

void TopicMapWaikikiLayer::freeCoinsEggSecond() {
    if (!m_freeCoinsShown)
        return;
    HomeSideButtons& s = m_side;
    // Uses getAllNao(), the same clock the collection time was saved with, and not the server
    // clock the free drops count on.
    const int remaining = m_freeCoinsTime + kEggRefillSeconds - getAllNao();
    // Clamped so the tab and button clocks stop at zero instead of showing negative time.
    const int shown = std::max(remaining, 0);
    const bool pageOpen = m_freeCoinsOpen && m_freeCoinsPage;
    if (pageOpen)
        showEggCountdown(remaining);
    s.freeCoinsTabTime->setText(hoursClockText(shown));
    s.freeCoinsTime->setText(minutesClockText(shown));
    if (remaining > 0) {
        if (pageOpen) {
            const int eggs = eggsForRemaining(remaining);
            // The division changes the count just below each multiple of 120: 600 s left gives 4,
            // 599 gives 5. Comparing with the shown count plays the effect once per step instead
            // of every second.
            if (eggs != m_eggCountShown) {
                // Updated right away although the label follows 0.8 s later; otherwise the next
                // tick would see the same change and start again.
                m_eggCountShown = eggs;
                m_eggCount = eggs;
                m_page.can->setVisible(true);
                m_page.fullCan->setVisible(false);
                if (eggs <= 0)
                    m_page.can->setAnimation(0, "empty", true);
                LadoaladoParticleEffect(m_page.items[0].item, kEggParticle, m_page.eggSpark->position(), {0.5f, 0.5f}, 1.f);
                qe::ui::Label* count = m_page.eggCount;
                qe::Skeleton* can = m_page.can;
                // Drops an earlier delayed change, so that an old count cannot be written after a
                // newer one.
                count->stopAllActions();
                // The number and the can change 0.8 s after the particles start. The action runs
                // on the count label, which is in the same card as the can it also uses.
                count->runAction(qe::act::sequence({qe::act::delay(0.8), qe::act::call([count, can, eggs] {
                                                        count->setText(std::to_string(std::max(eggs, 0)));
                                                        can->setAnimation(0, "collect", false);
                                                        can->queueAnimation(0, "collect2", true);
                                                    })}));
            }
        }
        // While the can fills, the tab shows either the dot, if a free drop is waiting, or the
        // time left, but not both.
        const bool drops = m_dropFreeCount >= 1;
        s.freeCoinsTabDot->setVisible(drops);
        s.freeCoinsTabPanel->setVisible(!drops);
        return;
    }
    // Runs once per period: the running flag blocks later ticks until collecting the eggs clears
    // it again.
    if (m_eggTimelineStopped && !m_eggTimelineRunning) {
        m_eggTimelineRunning = true;
        s.freeCoinsTimeline->showFrame(kButtonFullFrame);
    }
    if (pageOpen) {
        m_eggCount = kEggsFull;
        // True only when the can fills up with the page open; a page built with a full can already
        // shows this count.
        if (m_eggCount != m_eggCountShown) {
            m_eggCountShown = m_eggCount;
            // A delayed change still waiting would put the lower count back and animate the hidden
            // filling can.
            m_page.eggCount->stopAllActions();
            m_page.eggCount->setText(std::to_string(kEggsFull));
            m_page.can->setVisible(false);
            m_page.fullCan->setVisible(true);
            m_page.fullCan->setAnimation(0, "full", true);
            m_page.eggSpark->setVisible(true);
            LadoaladoParticleEffect(m_page.items[0].item, kEggParticle, m_page.eggSpark->position(), {0.5f, 0.5f}, 1.f);
        }
    }
    // A full can shows the dot whether or not there are free drops, as there is something to
    // collect either way.
    s.freeCoinsTabDot->setVisible(true);
    s.freeCoinsTabPanel->setVisible(false);
}

void TopicMapWaikikiLayer::coinFeatureTexts() {
    // Does nothing until setUpFreeCoinsButton() has found the button. The text is then set and
    // fitted into its 85 by 17 space.
    if (!m_side.freeCoinsButton)
        return;
    auto* label = qe::nodeAt<qe::ui::Label>(m_side.freeCoinsButton, "icon/tx_free_coins");
    setMaeString(label, 23, 0, 0);
    fitDialogLabel(label, 85.f, 17.f);
}
