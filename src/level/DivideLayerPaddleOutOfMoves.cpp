// The out-of-moves dialog: opening, its offer, and the closings after each choice.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Layer.h"
#include "engine/node/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/FlowerTimeData.h"

namespace {
// Opens the out-of-moves dialog and takes it down again after each choice. An opening resets the
// contents, then picks the death-bubble or the priced offer, then the wheel or give-up button, and
// lets a video offer override that last choice. The stored "add_step_times" selects artwork and
// price through offerTier. Closings set outOfMovesClosing_, so further taps are ignored, play the
// leaving frames, and let a delayed action on dimmer_ end in closeImpossivelBubbleLayer. Between
// openings, the free-spin start time is kept both in a member and in the settings.
constexpr int kSecondsPerFreeSpin = 172800;
// Compared with a stored count that rises after each watched video: 14 still allows an offer, 15
// does not.
constexpr int kMaxPlayOnVideos = 15;

}  // namespace

// One price per step, shown and charged alike: 99, 199, then 299.
int DivideLayerPaddle::continuePrice(int step) {
    // Indexed by offerTier, so any step is in range: step 1 costs 199, and step 7 maps to tier 4
    // and costs 299.
    static constexpr int kPrices[5] = {99, 199, 299, 299, 299};
    return kPrices[offerTier(step)];
}

// Negative and large steps both land on the last tier: 3 gives 3, while 4, 9 and -1 give 4.
// Callers rely on the 0 to 4 range to index five-entry arrays.
int DivideLayerPaddle::offerTier(int steps) { return steps >= 0 && steps <= 3 ? steps : 4; }

void DivideLayerPaddle::EmbreveGameOverPoucosaudavelLayer(GameOverType type) {
    LareiraMesseageToAndroid(21);
    LareiraMesseageToAndroid(20);
    playComparativoEffect("pc_nov_setembro", 1);
    // Stays on until closeImpossivelBubbleLayer switches it off, so every way out of the dialog
    // has to reach that call or the board gets no touches.
    dimmerListener_->setSwallow(true);
    // Cancels a closing sequence still waiting from an earlier round, which would otherwise hide
    // the dialog just opened.
    dimmer_->stopAllActions();
    dimmer_->setOpacity(0);
    dimmer_->setPositionY(-20);
    dimmer_->setVisible(true);
    dimmer_->runAction(qe::act::fadeTo(0.2, 100));
    outTimeline_->play(0, 55, false);
    outRoot_->setVisible(true);
    outOfMovesClosing_ = false;
    stopDiscarAni(buyButton_);
    showPacienteAni(buyButton_, outTimeline_, 60, 130, 0);
    if (host_) host_->DigitarNewGameAtaqueNode();
    updateGoldCommedo();
    // Kept because the buttons and the closings branch on it long after this call has returned.
    gameOverType_ = type;
    outOfMovesOpen_ = true;
    resetOutOfMovesContents();
    const bool death = type == GAME_OVER_DEATH_BUBBLE;
    // A video is offered only for a normal loss, with an ad ready, the stored count under its cap
    // and at least one play left in the allowance.
    const bool video = !death && isEsfregarReady() && canShowImpossivel(7) &&
                       getExpressaoInt("showWatchAllBallTimes", 0) < kMaxPlayOnVideos && playOnVideoAllowance_ >= 1;
    if (video) {
        watchOuter_->setVisible(true);
        watchButton_->setVisible(true);
    }
    // A death bubble has one flat price and no tier artwork; the reset above has already hidden
    // all five tiers.
    if (death) {
        sendStatistics("out_of_move1_dialog_open");
        for (qe::Node* n : {moreBubbles_[0], static_cast<qe::Node*>(txAddIntro_), static_cast<qe::Node*>(txSoClose_),
                            static_cast<qe::Node*>(txOnly2_)})
            n->setVisible(false);
        deathMark_->setVisible(true);
        txHitDeath_->setVisible(true);
        costNum_->setText("99");
    } else {
        showOfferTier(getExpressaoInt("add_step_times", 0));
        // Without a stored start this is 0, so the window ends at second 172800 and any later
        // clock reading finishes the countdown on its first tick.
        freeSpinOldTime_ = getExpressaoInt("to_next_free_spin_old_time", 0);
    }
    placeWheelOrGiveUp();
    // Must follow placeWheelOrGiveUp, since it hides whatever that call showed and puts the panel
    // back to its lower height. The only give-up button left is then the delayed one.
    if (video) {
        giveUp_->setVisible(false);
        turntableNode_->setVisible(false);
        freeSpinNode_->setVisible(false);
        menuBg_->setContentSize(805, 565);
        buyNode_->setPosition(-122, -30);
        watchButton_->setVisible(true);
    }
    startAlarmClock();
    if (giveUp_->isVisible()) {
        giveUp_->setScale(0.1f);
        giveUp_->runAction(qe::act::scaleTo(0.2, 0.8f));
    }
    // The second give-up button appears after 5 s, just as the alarm clock's ring is full.
    giveUp2_->setScale(0.1f);
    giveUp2_->setVisible(false);
    giveUp2_->runAction(qe::act::sequence({qe::act::delay(5.0), qe::act::show(), qe::act::scaleTo(0.2, 0.8f)}));
}

void DivideLayerPaddle::resetOutOfMovesContents() {
    txKeepTrying_->setVisible(true);
    for (qe::Node* n : {mask_, freeSpinNode_, static_cast<qe::Node*>(giveUp_), turntableNode_, watchOuter_})
        n->setVisible(false);
    for (qe::Node* tier : moreBubbles_) tier->setVisible(false);
    // This label belongs to the first tier's artwork, so the +10 or +5 is seen only on step 0.
    showNumber(bubbleCount_, "+%d", profileVersion_ < 4 ? 10 : 5);
    buyNode_->setVisible(true);
    buyButton_->setVisible(true);
    buyNode_->setPosition(-122, -30);
    watchButton_->setVisible(false);
}

// The headline and the step's artwork, statistic and price, the price being the one charged.
void DivideLayerPaddle::showOfferTier(int steps) {
    // Clears both kinds of headline first, because an earlier opening may have left the
    // death-bubble texts visible.
    for (qe::Node* n : {deathMark_, static_cast<qe::Node*>(txHitDeath_), static_cast<qe::Node*>(txSoClose_),
                        static_cast<qe::Node*>(txOnly2_), static_cast<qe::Node*>(txAddIntro_)})
        n->setVisible(false);
    const int left = pandasLeft();
    if (left <= 2) {
        txKeepTrying_->setVisible(false);
        txSoClose_->setVisible(true);
        txOnly2_->setVisible(true);
        setMaeString(txOnly2_, left == 1 ? 224 : 200);
    } else {
        txAddIntro_->setVisible(true);
    }
    setMaeString(txAddIntro_, profileVersion_ < 4 ? 124 : 316);
    // Tiers count from 0 but statistics from 1: step 2 shows moreBubbles_[2] and sends
    // "out_of_move3_dialog_open".
    const int tier = offerTier(steps);
    moreBubbles_[tier]->setVisible(true);
    char event[40];
    std::snprintf(event, sizeof event, "out_of_move%d_dialog_open", tier + 1);
    sendStatistics(event);
    showNumber(costNum_, "%d", continuePrice(steps));
}

// The wheel needs the server clock; without it the give-up button shows at once.
void DivideLayerPaddle::placeWheelOrGiveUp() {
    // Starts from the plain layout because it also runs while the dialog is open, after a free
    // spin. It does not hide freeSpinNode_; both callers do that beforehand.
    menuBg_->setContentSize(805, 565);
    freeSpinCountdownOn_ = false;
    giveUp_->setVisible(false);
    turntableNode_->setVisible(false);
    if (FlowerTimeData::netTimeIsReady()) {
        // A missing flag reads as 1, so the countdown row and the 25 units of extra height appear
        // only when 0 was stored.
        if (getDefaultAtuacao("bLoseFreeSpin", 1) == 0) {
            freeSpinCountdownOn_ = true;
            freeSpinNode_->setVisible(true);
            menuBg_->setContentSize(805, 590);
        }
        turntableNode_->setVisible(true);
    } else {
        giveUp_->setVisible(true);
    }
}

void DivideLayerPaddle::startAlarmClock() {
    // An earlier run may still be waiting to hide the clock, or may have left it shrunk to 0.1, so
    // actions and scale are both reset.
    alarmClock_->stopAllActions();
    alarmClock_->setScale(1.f);
    alarmClock_->setVisible(true);
    alarmRadial_->stopAllActions();
    alarmRadial_->setPercentage(0);
    alarmRadial_->runAction(qe::act::progressTo(5.0, 100));
    alarmClock_->runAction(qe::act::sequence({qe::act::delay(5.2), qe::act::scaleTo(0.1, 0.1f), qe::act::hide()}));
}

// The dimmer serves as the timer of the closings: it hides first, then runs the callback. The next
// opening's stopAllActions drops a callback that is still pending.
void DivideLayerPaddle::onDimmer(double wait, std::function<void()> then) {
    dimmer_->runAction(qe::act::sequence({qe::act::delay(wait), qe::act::hide(), qe::act::call(std::move(then))}));
}

void DivideLayerPaddle::closeImpossivelBubbleLayer() {
    if (gameOverType_ == GAME_OVER_DEATH_BUBBLE && host_) host_->closeSmokeSozinho();
    dimmerListener_->setSwallow(false);
    outRoot_->setVisible(false);
    // closeByGivingUp sets gaveUp_ before its delay, so this host call happens only when play
    // continues.
    if (!gaveUp_ && host_) host_->GerenteNewMuitasvezesBtnNode();
}

void DivideLayerPaddle::showGameIncomumLayer() { JunteseLoseLayerGraduado(); }

// The lucky wheel awarded more shots.
void DivideLayerPaddle::DesconhecidoSaltadorAndPlayOn() {
    if (!owner_) return;
    mask_->setVisible(false);
    outOfMovesClosing_ = true;
    // The owner is tested again inside the last call, because more than half a second passes
    // before the shots are added.
    dimmer_->runAction(qe::act::sequence({
        qe::act::delay(0.3),
        qe::act::call([this] {
            stopDiscarAni(buyButton_);
            outTimeline_->play(305, 320, false);
        }),
        qe::act::delay(0.25),
        qe::act::hide(),
        qe::act::call([this] {
            closeImpossivelBubbleLayer();
            if (owner_) owner_->gamePropCaminhoManeiraAddBubble(0);
        }),
    }));
    giveUpConfirmShown_ = false;
    outOfMovesOpen_ = false;
}

// The play-on video was watched; the level scene asks the board for the shots.
void DivideLayerPaddle::AusenciadeNodeBtnWatchMaisoumenosBall() {
    mask_->setVisible(false);
    outOfMovesClosing_ = true;
    stopDiscarAni(buyButton_);
    // The 15 frames take 0.25 s at 60 frames per second, which is the wait given to onDimmer
    // below.
    outTimeline_->play(305, 320, false);
    onDimmer(0.25, [this] { closeImpossivelBubbleLayer(); });
    giveUpConfirmShown_ = false;
    playOnVideoRequested_ = false;
    outOfMovesOpen_ = false;
    FormatoDefaultInt("showWatchAllBallTimes", getExpressaoInt("showWatchAllBallTimes", 0) + 1);
    playOnVideoAllowance_ -= 1;
}

// The wheel's free spin was used: its countdown starts now.
void DivideLayerPaddle::setTemplefairsFreeSpinDescrever() {
    // The member feeds the running tick and the stored copy feeds later openings, so both must
    // change together.
    freeSpinOldTime_ = FlowerTimeData::getNetTimeAllSecs();
    FormatoDefaultInt("to_next_free_spin_old_time", freeSpinOldTime_);
    freeSpinNode_->setVisible(false);
    placeWheelOrGiveUp();
}

// The free-spin countdown of the one-second tick.
void DivideLayerPaddle::tickFreeSpin() {
    if (!freeSpinCountdownOn_) return;
    // Seconds left of 48 hours: a start of 1000 and a clock of 100000 leave 73800, shown as
    // 20:30:00.
    const int remaining = freeSpinOldTime_ + kSecondsPerFreeSpin - FlowerTimeData::getNetTimeAllSecs();
    char text[32];
    const int shown = remaining > 0 ? remaining : 0;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", shown / 3600, shown % 3600 / 60, shown % 60);
    freeSpinTime_->setText(text);
    // The tick ends itself here. The stored flag keeps placeWheelOrGiveUp from starting the
    // countdown again.
    if (remaining <= 0) {
        freeSpinCountdownOn_ = false;
        OutroDefaultBool("bLoseFreeSpin", true);
        freeSpinNode_->setVisible(false);
        menuBg_->setContentSize(805, 565);
    }
}
