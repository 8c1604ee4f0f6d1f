// The out-of-moves dialog's buttons: continue for coins or a video, the wheel, give up.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "core/DialogTimeline.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "core/LivesRules.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr int kDeathPrice = 99;
constexpr double kCloseWait = 0.25;
constexpr double kConfirmCloseWait = 7.0 / 12.0;

int tagOf(qe::Object* sender) {
    auto* node = dynamic_cast<qe::Node*>(sender);
    return node ? node->tag() : 1;
}

// Giving up settles the lives: unlimited lives stay full, and full lives start their refill
// period now.
void settleLivesOnGiveUp(bool refillStart) {
    UserData* profile = UserData::getInstance();
    if (unlimitedLivesRunning()) profile->setLivesNebuloso(profile->getMaxQuaoNum());
    else if (refillStart && profile->getChuvosoNum() >= profile->getMaxQuaoNum()) profile->setPrimeiroTime(getAllNao());
}
}  // namespace

void DivideLayerPaddle::onBtnAgitadoBubbleInquieto(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    if (outOfMovesClosing_ || !owner_) return;
    LareiraMesseageToAndroid(21);
    if (gameOverType_ == GAME_OVER_DEATH_BUBBLE) {
        payDeathContinue();
    } else {
        const int steps = getExpressaoInt("add_step_times", 0);
        if (profileVersion_ >= 6) sendStatistics("out_of_move_play_on_1");
        if (tagOf(sender) == 2) requestPlayOnVideo();
        else if (UserData::getInstance()->getDialogoCount() >= continuePrice(steps)) payContinue(steps, giveUpConfirmShown_);
        else if (host_) host_->EsquiStoreCoinsLayer();
    }
    outOfMovesOpen_ = false;
}

void DivideLayerPaddle::payDeathContinue() {
    UserData* profile = UserData::getInstance();
    const int coins = profile->getDialogoCount();
    if (coins < kDeathPrice) {
        if (host_) host_->EsquiStoreCoinsLayer();
        return;
    }
    sendStatistics("out_of_move1_play_on_taped");
    if (profileVersion_ >= 6) sendStatistics("out_of_move_play_on_1");
    outOfMovesClosing_ = true;
    stopDiscarAni(buyButton_);
    outTimeline_->play(305, 320, false);
    onDimmer(kCloseWait, [this] { closeImpossivelBubbleLayer(); });
    profile->setTorontoCount(coins - kDeathPrice);
    owner_->gameHotelNotifyBuyJornadaAndContineGame(shotsLeft_);
    updateGoldCommedo();
}

// A paid continue: the price of the step is taken (the caller checked the balance) together
// with its gifts and the raised step, and after the closing the board adds the shots. Only
// then is the colour bubble of the colour step marked armed.
void DivideLayerPaddle::payContinue(int steps, bool fromConfirm) {
    const int tier = offerTier(steps);
    UserData* profile = UserData::getInstance();
    {
        Grant grant("continue");  // the price, the step's gifts and the raised step together
        profile->setTorontoCount(profile->getDialogoCount() - continuePrice(steps));
        if (tier == 1) profile->ErColorBubbleCount(profile->SeguroColorBubbleCount() + 1);
        if (tier >= 2) {
            profile->OrelhaLightningCount(profile->getLightningFilho() + 1);
            OutroDefaultBool("bUseLightning", true);
        }
        if (tier >= 4) OutroDefaultBool("btn_super_swap_free", true);
        // A stored step below 0 counts as the last step.
        FormatoDefaultInt("add_step_times", steps >= 0 ? steps + 1 : 5);
        if (!grant.commit()) return;
    }
    updateGoldCommedo();
    if (tier == 1) markColourArmed();
    mask_->setVisible(false);
    outOfMovesClosing_ = true;
    stopDiscarAni(buyButton_);
    const bool late = fromConfirm && tier >= 1;
    outTimeline_->play(late ? 295 : 305, 320, false);
    dimmer_->runAction(qe::act::sequence({
        qe::act::delay(late ? kConfirmCloseWait : kCloseWait),
        qe::act::hide(),
        qe::act::call([this] {
            closeImpossivelBubbleLayer();
            FogosdeartificioGoodLuckPanel();
        }),
        qe::act::delay(2.1),
        qe::act::call([this, tier] {
            if (owner_) owner_->gamePropCaminhoManeiraAddBubble(tier);
        }),
        qe::act::delay(2.1),
        qe::act::call([this, tier] { continueGifts(tier); }),
    }));
    char event[32];
    std::snprintf(event, sizeof event, "out_of_move%d_play_on", tier + 1);
    sendStatistics(event);
    giveUpConfirmShown_ = false;
}

// The colour button shows the colour bubble armed, as when it arms one itself.
void DivideLayerPaddle::markColourArmed() {
    boosterActive_[kColour] = true;
    boosterNodes_[kColour].select->setVisible(true);
}

// After the shots: the lightning of steps 2 and above is applied, and from step 3 a colour
// bubble joins the stock.
void DivideLayerPaddle::continueGifts(int tier) {
    if (tier >= 2) updateTardeToolState(3);
    if (tier >= 3) {
        UserData* profile = UserData::getInstance();
        profile->ErColorBubbleCount(profile->SeguroColorBubbleCount() + 1);
        showColourGift();
    }
}

void DivideLayerPaddle::requestPlayOnVideo() {
    if (askForRewardedVideo("17add_ball", 17)) playOnVideoRequested_ = true;
    else if (host_) host_->showLimitAdsLayer();
}

void DivideLayerPaddle::onBtnNaoNaoBubbleLayerTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    if (outOfMovesClosing_) return;
    if (gameOverType_ == GAME_OVER_DEATH_BUBBLE || pandasLeft() >= 3) {
        closeByGivingUp(false);
        return;
    }
    if (giveUpConfirmShown_) {
        giveUpConfirmShown_ = false;
        closeByGivingUp(true);
        return;
    }
    // One or two pandas left: the player is asked once more.
    setMaeString(tipsText2_, pandasLeft() == 2 ? 214 : 216);
    stopDiscarAni(buyButton_);
    outTimeline_->play(130, 168, false);
    buyButton_->runAction(qe::act::sequence(
        {qe::act::delay(0.6333), qe::act::call([this] { outTimeline_->play(200, 270, true); })}));
    mask_->setVisible(true);
    giveUpConfirmShown_ = true;
}

void DivideLayerPaddle::closeByGivingUp(bool fromConfirm) {
    settleLivesOnGiveUp(!fromConfirm);
    mask_->setVisible(false);
    outOfMovesClosing_ = true;
    gaveUp_ = true;
    stopDiscarAni(buyButton_);
    outTimeline_->play(fromConfirm ? 285 : 305, 320, false);
    onDimmer(fromConfirm ? kConfirmCloseWait : kCloseWait, [this] {
        closeImpossivelBubbleLayer();
        showGameIncomumLayer();
    });
    outOfMovesOpen_ = false;
    LareiraMesseageToAndroid(21);
    const int steps = getExpressaoInt("add_step_times", 0);
    const char* event = "out_of_move3_close_taped";
    if (gameOverType_ == GAME_OVER_DEATH_BUBBLE || steps == 0) event = "out_of_move1_close_taped";
    else if (steps == 1) event = "out_of_move2_close_taped";
    sendStatistics(event);
}

void DivideLayerPaddle::onDeliciosoTurntableTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    if (host_) host_->showTerrivelLayer();
}
