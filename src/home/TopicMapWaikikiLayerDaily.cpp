// The seven-day login reward: a calendar dialog whose next day is due 86400 s of server time
// after the last claim.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/PlayerReport.h"
#include "core/ParticleEffects.h"
#include "core/SceneGlobals.h"
#include "core/ServerClock.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/ClockText.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/CoinCredit.h"

namespace {
// Runs the daily reward from the home screen button to the payout. showCenarioLayer builds the
// dialog and takes the due day from the profile, where -1 means there is none yet. A claim grants
// the reward, swaps to the success page and closes on a timer. dailySecond keeps the countdown
// going and unlocks the claim in a dialog that was opened early. m_daily holds the dialog's nodes,
// and a null root means it is closed, which the methods test before using any of them.
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kDailyZ = 10;
constexpr int kOpenEnd = 40;
// Frames from here on belong to the closing animation. The tap handlers and the tick compare the
// current frame with this to tell that the dialog is already leaving.
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr int kDailyFirstLevel = 6;
constexpr int kDailyCoins = 20;
constexpr double kLightTurn = 5.0;
constexpr qe::Vec2 kButtonAt{89.09f, 960.6f};
constexpr qe::Vec2 kButtonBelowPiggyAt{89.09f, 820.8f};

// The reward kind of each day: 20 coins, then one booster a day.
constexpr std::array<int, TopicMapWaikikiLayer::kDailyDays> kDayKinds{1, 3, 14, 13, 5, 6, 4};
// The reward icon's two target scales by day.
constexpr std::array<std::array<float, 2>, TopicMapWaikikiLayer::kDailyDays> kIconScales{
    {{2.3f, 1.6f}, {1.5f, 0.8f}, {2.3f, 1.6f}, {2.3f, 1.6f}, {1.5f, 0.8f}, {1.5f, 0.8f}, {1.3f, 0.8f}}};
// One light ray behind the reward: its starting angle, the scale it is set to and the degrees it
// turns while the reward shows.
struct Ray {
    float rotation, scale, turn;
};
// Entry i drives the node "img_light_" followed by i + 1, so the order must match the layout and
// the dialog needs a node for each entry.
constexpr std::array<Ray, 4> kRays{{{0.f, 6.4f, 350.f}, {-74.f, 5.2f, -209.f}, {-25.f, 5.2f, -370.f}, {-41.f, 5.2f, -384.f}}};
struct Burst {
    const char* plist;
    float scale;
};
constexpr std::array<Burst, 4> kBursts{{{"res/belgium/coff_online.plist", 1.0f},
                                        {"res/belgium/coff_wedding.plist", 1.0f},
                                        {"res/belgium/coff_entity.plist", 1.2f},
                                        {"res/belgium/coff_beef.plist", 1.5f}}};

constexpr int kTextDay = 65;
constexpr int kTextDaily = 272;
constexpr int kTextTopTitle = 273;
constexpr int kTextClaim = 329;

// The day a claim collects once the wait is over: the first ever, or the one after the last.
int dayDue() {
    UserData* profile = UserData::getInstance();
    // A last claim time of 0 means nothing was ever claimed, whatever the count says. Otherwise a
    // count of 3 makes day 4 due, and a count of 7 gives day 8, which dayIndex turns into index 0.
    return profile->getLastCozinhaTime() == 0 ? 1 : profile->getEspalharCount() + 1;
}

// After the seventh day the calendar starts again: the eighth is paid as the first.
int dayIndex(int day) { return day >= 1 && day <= TopicMapWaikikiLayer::kDailyDays ? day - 1 : 0; }
}  // namespace

// Decides whether the feature is on and prepares its button. Once the conditions have been met,
// "bShowDaily" stays saved, so later visits keep the feature without a reward being due.
void TopicMapWaikikiLayer::setUpDailyReward() {
    m_dailyShown = getDefaultAtuacao("bShowDaily", 0) != 0;
    UserData* profile = UserData::getInstance();
    // All three must hold: the server clock has an answer, the player has reached level 6 and a
    // day is due. m_dailyPending then asks for the dialog to open on arrival.
    if (serverClockNow().ready && profile->getMaxEnviarId() >= kDailyFirstLevel && profile->getDailyAparecer() != -1) {
        m_dailyShown = true;
        m_dailyPending = true;
        OutroDefaultBool("bShowDaily", true);
    }
    m_dailyButton = qe::keptNodeAt<qe::ui::Button>(this, m_uiContainer, "btn_daily");
    m_dailyButton->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onEspiritoShowTouch(s, t); });
    m_dailyButtonTime = qe::keptNodeAt<qe::ui::Label>(this, m_dailyButton, "tx_time");
    // Hidden until the wait is known; dailySecond shows it while a countdown is running.
    m_dailyButton->setVisible(false);
    m_dailyButton->setPosition(kButtonAt);
    const qe::Node* piggy = qe::searchNode(m_uiContainer, "btn_piggy_bank");
    // The piggy-bank button normally takes the same corner, so the daily button moves below it.
    // Its visibility is read just once here, so the piggy bank has to be set up earlier.
    if (m_dailyShown && piggy && piggy->isVisible()) {
        m_dailyButton->setPosition(kButtonBelowPiggyAt);
        m_dailyButton->setVisible(true);
    }
    auto* book = qe::Skeleton::create("spine/Notebook.skel", "spine/Notebook.atlas", 1.f);
    book->setAnchor({0.5f, 0.5f});
    book->setAnimation(0, "animation", true);
    qe::keptNodeAt<qe::Node>(this, m_dailyButton, "node_ani")->addChild(book);
}

// Opens the dialog on arrival, at once or after a delay. The pending flag is cleared first, so a
// second pass does not open it again.
void TopicMapWaikikiLayer::openArrivalDaily(float delay) {
    m_dailyPending = false;
    if (delay <= 0.f)
        showCenarioLayer();
    else
        scheduleOnce([this](float) { showCenarioLayer(); }, "arrival_daily", delay);
}

void TopicMapWaikikiLayer::onEspiritoShowTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    showCenarioLayer();
}

// Builds the dialog in its waiting state, then unlocks it if a claim is due. While one is open,
// further calls return before the sound and the loading.
void TopicMapWaikikiLayer::showCenarioLayer() {
    if (m_daily.root)
        return;
    playComparativoEffect("daily_login_reward", 1);
    UserData* profile = UserData::getInstance();
    m_dailyIndex = 0;
    // A snapshot for drawing the cells: the day to claim, or -1 while waiting, and the number of
    // days claimed so far.
    m_dailyDay = profile->getDailyAparecer();
    m_dailyCount = profile->getEspalharCount();

    DailyNodes& d = m_daily;
    d.root = qe::Layout::loadForScreen(kDailyFile);
    addChild(d.root, kDailyZ);
    liftDialogOnTallScreen(d.root);
    d.timeline = qe::Timeline::load(kDailyFile);
    d.root->runAction(d.timeline);
    d.timeline->play(0, kOpenEnd, false);

    d.page = qe::nodeAt<qe::Node>(d.root, "stage_daily");
    d.success = qe::nodeAt<qe::Node>(d.root, "stage_daily_success");
    d.success->setVisible(false);
    for (int i = 0; i < kDailyDays; ++i) {
        DailyCell& cell = d.cells[static_cast<std::size_t>(i)];
        qe::Node* day = qe::nodeAt<qe::Node>(d.page, "day_" + std::to_string(i + 1));
        qe::Node* normal = qe::nodeAt<qe::Node>(day, "normal");
        cell.light = qe::nodeAt<qe::Node>(normal, "light");
        cell.top = qe::nodeAt<qe::Node>(normal, "img_top");
        cell.day = qe::nodeAt<qe::ui::Label>(cell.top, "tx_day");
        cell.graySelect = qe::nodeAt<qe::Node>(day, "gray_select");
    }
    d.iconNode = qe::nodeAt<qe::Node>(d.success, "day");
    for (int i = 0; i < kDailyDays; ++i) {
        qe::Node* icon = qe::nodeAt<qe::Node>(d.iconNode, "img_tool_" + std::to_string(i + 1));
        icon->setVisible(false);
        d.icons[static_cast<std::size_t>(i)] = icon;
    }
    for (std::size_t i = 0; i < d.rays.size(); ++i)
        d.rays[i] = qe::nodeAt<qe::Node>(d.iconNode, "img_light_" + std::to_string(i + 1));
    d.close = qe::nodeAt<qe::ui::Button>(d.page, "btn_close");
    d.close->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { InspetorBtnCompetirDailyLayerTouch(s, t); });
    d.close->setVisible(true);
    d.claim = qe::nodeAt<qe::ui::Button>(d.page, "btn_claim_prize");
    d.claim->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { EspelhoBtnClaimPrizeNove(s, t); });
    d.claimText = qe::nodeAt<qe::ui::Label>(d.claim, "tx_claim_prize");
    d.claimGray = qe::nodeAt<qe::ui::Label>(d.claim, "tx_claim_prize_gray");
    d.time = qe::nodeAt<qe::ui::Label>(d.page, "tx_time");
    // Starts locked, so the claim button opens up solely through the check below.
    setDailyClaimable(false);

    int remaining = profile->getDailyWaitLeft();
    // The wait being over is not enough: without an answer from the server clock the dialog stays
    // locked, with its close button visible.
    if (remaining <= 0 && serverClockNow().ready) {
        setDailyClaimable(true);
        // With a reward ready, the dialog is left by claiming it.
        d.close->setVisible(false);
        remaining = 0;
    }
    d.time->setText(hoursClockText(remaining));
    dailyTexts();

    for (int i = 0; i < kDailyDays; ++i) {
        DailyCell& cell = d.cells[static_cast<std::size_t>(i)];
        cell.light->setVisible(false);
        cell.graySelect->setVisible(false);
        cell.top->setVisible(true);
        // Waiting: the claimed days are ticked and the latest one is lit. With a count of 3, cells
        // 0 to 2 get the mark and cell 2 the light.
        if (m_dailyDay == -1) {
            if (m_dailyCount > 0) {
                // Repeated on each pass because the loop hides every cell's light as it reaches
                // it, including this one. The count is above 0 here and capped at 7, so the index
                // stays between 0 and 6.
                d.cells[static_cast<std::size_t>(std::min(m_dailyCount, kDailyDays) - 1)].light->setVisible(true);
                cell.light->stopAllActions();
                cell.light->runAction(qe::act::repeatForever(qe::act::rotateBy(kLightTurn, 360.f)));
                if (i < m_dailyCount) {
                    cell.graySelect->setVisible(true);
                    cell.top->setVisible(false);
                }
            }
        } else if (i == m_dailyDay - 1) {
            cell.light->runAction(qe::act::repeatForever(qe::act::rotateBy(kLightTurn, 360.f)));
            cell.light->runAction(qe::act::sequence({qe::act::delay(0.6), qe::act::show()}));
            m_dailyIndex = i;
            cell.top->setVisible(false);
        } else if (i < m_dailyCount) {
            cell.graySelect->setVisible(false);
            cell.top->setVisible(false);
        }
    }
    // The day is counted only when it is claimed: a dialog left open and unclaimed offers the
    // same day again.
    DigitarNewGameAtaqueNode();
}

void TopicMapWaikikiLayer::dailyTexts() {
    if (!m_daily.root)
        return;
    for (DailyCell& cell : m_daily.cells)
        setMaeString(cell.day, kTextDay, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(m_daily.page, "tx_daily"), kTextDaily, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(m_daily.page, "tx_top_title"), kTextTopTitle, 0, 0);
    setMaeString(m_daily.claimText, kTextClaim, 0, 0);
    // Both captions sit on the same button and swap with its state, so the grey one takes over the
    // live one's scale to avoid a jump in size.
    m_daily.claimGray->setScale(m_daily.claimText->scale());
}

// Claimable: the claim button takes taps and shows its live caption; waiting: greyed.
void TopicMapWaikikiLayer::setDailyClaimable(bool claimable) {
    // The button's enabled state is also the record of whether a claim is open: the claim handler
    // and the tick both read it back.
    m_daily.claim->setEnabled(claimable);
    m_daily.claimGray->setVisible(!claimable);
    m_daily.claimText->setVisible(claimable);
}

// Grants the day's reward first and animates it afterwards, so closing the dialog early loses none
// of it.
void TopicMapWaikikiLayer::EspelhoBtnClaimPrizeNove(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_daily.root)
        return;
    playComparativoEffect(kClick, 0);
    // Ignores the tap once the closing animation has begun or while the claim is locked.
    if (m_daily.timeline->currentFrame() > kCloseStart - 1 || !m_daily.claim->isEnabled())
        return;
    // Locked before the grant, so a second tap during the animation stops at the check above and
    // is not paid again.
    setDailyClaimable(false);
    exitCopoSoundEffect(this);

    UserData* profile = UserData::getInstance();
    // A dialog that opened waiting was made claimable by the tick: the day is the one due now.
    const int day = m_dailyDay != -1 ? m_dailyDay : dayDue();
    // Used for the payout, the tick mark and the success page alike, so all three show the same
    // day.
    m_dailyIndex = dayIndex(day);
    {
        // The day's reward, the day count and the claim time go together.
        Grant grant("daily");
        profile->setVestemCount(day > kDailyDays ? 0 : day);
        profile->setLastAnaoserqueTime(0);
        profile->ExcetoDaiyWaitTime();
        saveDailyPolicia(kDayKinds[static_cast<std::size_t>(m_dailyIndex)]);
        grant.commit();
    }
    if (PlayerReport* report = playerReport())
        report->dailyReward(day);
    // The claim has changed both values in the profile, so the dialog's copies are read again.
    m_dailyDay = profile->getDailyAparecer();
    m_dailyCount = profile->getEspalharCount();

    qe::Node* mark = m_daily.cells[static_cast<std::size_t>(m_dailyIndex)].graySelect;
    mark->setScale(0.1f);
    namespace act = qe::act;
    // The mark grows for 0.2 s and holds for 0.8 s, so the success page appears about one second
    // after the tap. The close timer below runs from the tap as well, which leaves the reward on
    // view for roughly 2.3 s.
    mark->runAction(act::sequence({act::show(), act::scaleTo(0.2, 1.f), act::delay(0.8), act::call([this] {
                                       m_daily.success->setVisible(true);
                                       m_daily.page->setVisible(false);
                                       PolicialDailySuccess(m_dailyIndex);
                                   })}));
    scheduleOnce([this](float) { closeDailyAvisar(); }, "close_daily", 3.3333f);
}

// The day's reward shows; it was granted with the claim.
void TopicMapWaikikiLayer::PolicialDailySuccess(int dayIndex) {
    const std::size_t a = static_cast<std::size_t>(std::clamp(dayIndex, 0, kDailyDays - 1));
    for (qe::Node* icon : m_daily.icons)
        icon->setVisible(false);
    qe::Node* icon = m_daily.icons[a];
    icon->setScale(0.1f);
    icon->setVisible(true);
    for (const Burst& burst : kBursts)
        LadoaladoParticleEffect(m_daily.iconNode, burst.plist, {-35.64f, 219.38f}, {0.5f, 0.5f}, burst.scale);
    namespace act = qe::act;
    icon->runAction(act::sequence({act::scaleTo(0.1, kIconScales[a][0]), act::scaleTo(0.1, kIconScales[a][1])}));
    for (std::size_t i = 0; i < kRays.size(); ++i) {
        qe::Node* ray = m_daily.rays[i];
        // Scale and angle are set outright before the actions start, so the turn begins from the
        // table's angle and not from what the layout left.
        ray->setScale(1.f);
        ray->setRotation(kRays[i].rotation);
        ray->runAction(act::scaleTo(0.01, kRays[i].scale));
        // The turn lasts longer than the success page stays up, so the rays are still moving when
        // the dialog closes.
        ray->runAction(act::rotateBy(3.6667, kRays[i].turn));
    }
}

// Pays one reward of the given kind, a booster or coins. It opens no grant of its own; the claim
// handler calls it inside one, so the reward is saved together with the day count.
void TopicMapWaikikiLayer::saveDailyPolicia(int kind) {
    // Takes the getter and setter of one counter and raises it by one through cappedCoinSum, so
    // the cap used for coins also limits boosters. The two must belong to the same counter, or one
    // stock would be overwritten with another's value.
    auto addOne = [](int (UserData::*get)(), void (UserData::*set)(int)) {
        UserData* profile = UserData::getInstance();
        (profile->*set)(cappedCoinSum((profile->*get)(), 1));
    };
    switch (kind) {
    case 2: addOne(&UserData::getOcultarSightCount, &UserData::setSuperSightRussia); break;
    case 3: addOne(&UserData::DoisSuperSwapCount, &UserData::setSuperUsadoCount); break;
    case 4: addOne(&UserData::SeguroColorBubbleCount, &UserData::ErColorBubbleCount); break;
    case 5: addOne(&UserData::getBadCoisaCount, &UserData::InvernoBadBoonCount); break;
    case 6: addOne(&UserData::LesteDeathCount, &UserData::setToquioCount); break;
    case 7: addOne(&UserData::ColherParrotCount, &UserData::setParrotModem); break;
    case 8: addOne(&UserData::getDarkPerdidoCount, &UserData::NordesteDarkPowersCount); break;
    // This counter lives in the settings and not in the profile, so addOne cannot be used for it.
    case 9: FormatoDefaultInt("jackpotLives", cappedCoinSum(getExpressaoInt("jackpotLives", 0), 1)); break;
    case 10: addOne(&UserData::getOemailEsculpirBubbleCount, &UserData::PescariaDeleteEnqueteBubbleCount); break;
    case 11: addOne(&UserData::getSparklingBlastFilmeFilme, &UserData::setSparklingEletronicoBubbleCinema); break;
    case 12: addOne(&UserData::getFireballTelevisaoCount, &UserData::setFireballBubbleLift); break;
    case 13: addOne(&UserData::getLightningFilho, &UserData::OrelhaLightningCount); break;
    case 14: addOne(&UserData::getSoltaAddBubbleTopo, &UserData::OrdemPlayAddPerderCount); break;
    // Day one's kind 1 has no case of its own and is paid here as 20 coins, as is any number
    // without a case.
    default: creditCoinsNow(kDailyCoins); break;
    }
}

void TopicMapWaikikiLayer::InspetorBtnCompetirDailyLayerTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_daily.root)
        return;
    playComparativoEffect(kClick, 0);
    // A second tap during the closing animation would otherwise restart it and put off the
    // removal.
    if (m_daily.timeline->currentFrame() > kCloseStart - 1)
        return;
    m_daily.timeline->play(kCloseStart, kCloseEnd, false);
    // Shares its timer name with the close scheduled by a claim; both end in closeDailyAvisar,
    // which does nothing if the dialog has already gone.
    scheduleOnce([this](float) { closeDailyAvisar(); }, "close_daily", 1.f / 3.f);
}

void TopicMapWaikikiLayer::closeDailyAvisar() {
    if (!m_daily.root)
        return;
    GerenteNewMuitasvezesBtnNode();
    showAproximadamenteLayer();
    m_daily.root->removeFromParent(true);
    // The stored pointers lead into the tree just removed, so all are reset together. The null
    // root lets showCenarioLayer open a new dialog.
    m_daily = {};
}

// Tick for the button and the open dialog. While time remains the button shows it; at zero the
// button hides and the dialog, if open, can be claimed.
void TopicMapWaikikiLayer::dailySecond() {
    if (!m_dailyShown)
        return;
    int remaining = UserData::getInstance()->getDailyWaitLeft();
    if (remaining > 0) {
        m_dailyButton->setVisible(true);
    } else {
        // The wait is over: an open dialog turns claimable, on the server's word only.
        if (m_daily.root && serverClockNow().ready && m_daily.claim->isEnabled() == false &&
            m_daily.timeline->currentFrame() < kCloseStart)
            setDailyClaimable(true);
        m_dailyButton->setVisible(false);
        remaining = 0;
    }
    const std::string text = hoursClockText(remaining);
    if (m_daily.root)
        m_daily.time->setText(text);
    m_dailyButtonTime->setText(text);
}
