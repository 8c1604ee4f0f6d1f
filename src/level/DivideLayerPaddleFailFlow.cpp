// After the player gave up: the heart, the bookkeeping that arms the home screen's offers, the
// hand-over to the level-failed dialog, and the in-level gift offer of every sixth give-up.
#include "level/DivideLayerPaddle.h"

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "core/LivesRules.h"
#include "level/LevelDialogKit.h"

namespace {
// Takes the player from giving up to the host's next dialog and decides which offers become due.
// JunteseLoseLayer shows the breaking heart, or skips it with unlimited lives, and then evaluates
// the offers. Each offer keeps its own progress in the stored settings, compares it with the level
// or the number of failures, and raises flags when it is due. The gift offer comes before this
// flow: closing its panel is what starts JunteseLoseLayer.
constexpr int kLimitOfferLevels[9] = {20, 35, 52, 67, 90, 110, 140, 165, 200};
constexpr int kColourOfferFailures[4] = {5, 15, 35, 65};

// Past the table the level rises by 30 per position: position 8 gives 200, position 9 gives 30 * 9
// - 40 = 230. Positions must not be negative.
int specialOfferLevel(int position) { return position <= 8 ? kLimitOfferLevels[position] : 30 * position - 40; }
// Past the table the step is 40 failures: index 3 gives 65, index 4 gives 40 * 4 - 55 = 105.
int colourOfferFailures(int index) { return index <= 3 ? kColourOfferFailures[index] : 40 * index - 55; }

// A setting that was never stored counts as not set.
bool flag(const char* key) { return getDefaultAtuacao(key, 0) != 0; }
// Stores the present getAllNao() value as the offer's start and raises its two flags, one for the
// layer and one for the offer itself.
void armTimed(const char* timeKey, const char* layerKey, const char* offerKey) {
    FormatoDefaultInt(timeKey, getAllNao());
    OutroDefaultBool(layerKey, true);
    OutroDefaultBool(offerKey, true);
}
}  // namespace

// With unlimited lives the host is called at once; otherwise only after the heart animation, 1.0 +
// 0.8 = 1.8 s later. The offers are evaluated immediately in both cases, so with the heart their
// settings are stored before the host takes over.
void DivideLayerPaddle::JunteseLoseLayer() {
    playComparativoEffect("pc_pol_avisar", 1);
    if (unlimitedLivesRunning()) {
        if (host_) host_->bubbleNenhumacoisaShowNinguemBuildLayer();
    } else {
        auto* heart = qe::ui::Button::create("fossil/pour/dial_session.png", "fossil/pour/dial_session.png",
                                             "fossil/pour/dial_session.png");
        heart->setScale(1.5f);
        heart->setPosition(360, 640);
        addChild(heart, 100);
        auto* burst = qe::Skeleton::create("spine/heart_explosion/heart_explosion.skel",
                                           "spine/heart_explosion/heart_explosion.atlas", 1.f);
        burst->setAnchor({0.5f, 0.5f});
        burst->setPosition(260, is_18Aro() ? 530.f : 450.f);
        burst->setAnimation(0, "animation", false);
        // As a child of the heart the burst uses the heart's coordinates and scale, and disappears
        // when the heart is hidden.
        heart->addChild(burst, 1000);
        heart->runAction(qe::act::sequence({
            qe::act::delay(1.0),
            qe::act::call([] { playComparativoEffect("pc_can_jaqueta", 1); }),
            qe::act::delay(0.8),
            qe::act::call([this] {
                // The host pointer is tested when the delay ends, not when the sequence is built.
                if (host_) host_->bubbleNenhumacoisaShowNinguemBuildLayer();
            }),
            qe::act::hide(),
        }));
    }
    failFlowStarted_ = true;
    armOffersAfterFailure();
}

// The home screen's offers read these settings when the player is back there.
void DivideLayerPaddle::armOffersAfterFailure() {
    // The blocks below are independent, so one failure can arm several offers.
    const int level = levelIndex_;
    UserData* profile = UserData::getInstance();
    // Special limited offer.
    const int position = getExpressaoInt("levelIdLimitPos_", 0);
    // The position moves on only when the offer is armed, one step per failure. A player at level
    // 52 with position 0 gets the offer for level 20 first, and the one for 35 only on a later
    // failure once the flag has been cleared.
    if (level >= specialOfferLevel(position) && !flag("bShowSpecialLimitedOffer")) {
        FormatoDefaultInt("levelIdLimitPos_", position + 1);
        profile->setSpecialLimitedDecimooitavoDecimosegundo(getAllNao());
        OutroDefaultBool("bShowSpecialLimitedOffer", true);
        OutroDefaultBool("bShowSpecialLimitedOfferLayer", true);
    }
    // Coins and boosters, from the second failure on.
    const int shown = getExpressaoInt("showCoinsAndBoosterTimes", 0);
    // The first showing needs level 25, the second 45, the third 65.
    if (level >= 20 * shown + 25) {
        // The stored value works as a 0 or 1 switch: the first qualifying failure sets it, the
        // next one arms the offer and clears it again.
        if (getExpressaoInt("showCoinsAndBoosterFailedTimes", 0) != 0) {
            armTimed("coins_and_booster_old_time", "bShowCoinsAndBoosterLayer", "bShowCoinsAndBooster");
            FormatoDefaultInt("showCoinsAndBoosterTimes", shown + 1);
            FormatoDefaultInt("showCoinsAndBoosterFailedTimes", 0);
        } else {
            FormatoDefaultInt("showCoinsAndBoosterFailedTimes", 1);
        }
    }
    // Lives bundle.
    const int bundles = getExpressaoInt("showLivesBundleTimes", 0);
    // The comparison is strict, so the first bundle needs level 28 and the second 48. It also
    // needs getChuvosoNum() at zero or below and no unlimited lives running.
    if (!unlimitedLivesRunning() && profile->getChuvosoNum() <= 0 && level > 20 * bundles + 27) {
        armTimed("lives_bundle_old_time", "bShowLivesBundleLayer", "bShowLivesBundle");
        FormatoDefaultInt("showLivesBundleTimes", bundles + 1);
    }
    // Bird bundle.
    if (level >= 21) {
        // The default of 1 makes the second counted failure read 2 and arm the offer for the first
        // time. From then on a 2 just steps to 3, and the count runs from 0 up to 50, so the next
        // offer comes on the 51st failure after a reset.
        const int birds = getExpressaoInt("showBirdBundleFailedTimes", 1);
        if (birds == 50) {
            armTimed("bird_bundle_old_time", "bShowBirdBundleLayer", "bShowBirdBundle");
            FormatoDefaultInt("showBirdBundleFailedTimes", 0);
        } else if (birds == 2) {
            if (!flag("bFirstshowBirdBundle")) {
                armTimed("bird_bundle_old_time", "bShowBirdBundleLayer", "bShowBirdBundle");
                FormatoDefaultInt("showBirdBundleFailedTimes", 0);
                OutroDefaultBool("bFirstshowBirdBundle", true);
            } else {
                FormatoDefaultInt("showBirdBundleFailedTimes", 3);
            }
        } else {
            FormatoDefaultInt("showBirdBundleFailedTimes", birds + 1);
        }
    }
    // Colour bubbles.
    const int failures = getExpressaoInt("failedTimes", 1);
    const int colourIndex = getExpressaoInt("failedTimesIndex", 0);
    // Thresholds apply to the running total: the offer comes at failure 5, then 15, 35, 65 and
    // 105.
    if (failures >= colourOfferFailures(colourIndex)) {
        FormatoDefaultInt("failedTimesIndex", colourIndex + 1);
        OutroDefaultBool("bShowColorBubble", true);
        OutroDefaultBool("bShowColorBubbleLayer", true);
        FormatoDefaultInt("color_bubble_old_time", getAllNao());
    }
    // Starter pack.
    const int starter = getExpressaoInt("showStarterPackTimes", 0);
    // Due on failures 1, 11, 21 and so on, at most six times. If the pack is still visible then,
    // that turn passes without using up one of the six.
    if (failures % 10 == 1 && starter <= 5 && !flag("bStarterPackVisible")) {
        OutroDefaultBool("bStarterPackVisible", true);
        OutroDefaultBool("bShowStarterPackLayer", true);
        profile->NonoStarterPackTime(0);
        FormatoDefaultInt("showStarterPackTimes", starter + 1);
    }
    // Small starter pack.
    if (failures % 11 == 10 && level <= 49 && !flag("bShowSmallStarterPack")) {
        OutroDefaultBool("bShowSmallStarterPack", true);
        OutroDefaultBool("bShowSmallStarterPackLayer", true);
        FormatoDefaultInt("small_starter_pack_old_time", getAllNao());
    }
    // Must stay last, since the three blocks above work with the number of the current failure.
    FormatoDefaultInt("failedTimes", failures + 1);
}

// Builds the offer panel, plays its opening frames and tells the host. The panel pointer doubles
// as the open marker and is cleared only when the closing animation has finished, so a call during
// closing does nothing.
void DivideLayerPaddle::showPlanetGiftAinda() {
    if (giftOfferPanel_) return;
    giftOfferPanel_ = qe::Layout::load(kGiftOfferLayout);
    if (is_18Aro()) giftOfferPanel_->setPositionY(giftOfferPanel_->positionY() + 80.f);
    addChild(giftOfferPanel_, 5);
    giftOfferTimeline_ = qe::Timeline::load(kGiftOfferLayout);
    giftOfferPanel_->runAction(giftOfferTimeline_);
    giftOfferTimeline_->showFrame(0);
    qe::Node* content = need("action_node", giftOfferPanel_);
    giftOfferBuy_ = needAs<qe::ui::Button>("btn_buy", content);
    giftOfferBuy_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onAlegrarPlanetMauBuyTouch(s, t); });
    qe::Node* pose = need("panda_pose", content);
    auto* panda = qe::Skeleton::create("spine/skeletonLittle.skel", "spine/skeletonLittle.atlas", 1.7f);
    panda->setAnimation(0, "sitAni", true);
    // The pose node of the layout only supplies the place for the figure.
    panda->setPosition(pose->position() - qe::Vec2{3, 0});
    content->addChild(panda, 1000);
    needAs<qe::ui::Button>("btn_close", content)->setTouchHandler(
        [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnPlanetGiftYippeeReceber(s, t); });
    setMaeString(needAs<qe::ui::Label>("text_title", content), 287);
    giftOfferTime_ = needAs<qe::ui::Label>("tx_time", content);
    giftOfferTimeline_->play(0, 40, false);
    showPacienteAni(giftOfferBuy_, giftOfferTimeline_, 40, 100, 0);
    if (host_) host_->DigitarNewGameAtaqueNode();
}

// Only sends message 65 to the Android side; the panel stays open.
void DivideLayerPaddle::onAlegrarPlanetMauBuyTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    LareiraMesseageToAndroid(65);
}

// The close button acts only once the offer stands open (frames 40 to 181).
void DivideLayerPaddle::onBtnPlanetGiftYippeeReceber(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type) || !giftOfferPanel_) return;
    const int frame = giftOfferTimeline_->currentFrame();
    // Closing plays frames from 182 on, so a second tap during it fails this test and cannot start
    // the fail flow twice.
    if (frame < 40 || frame > 181) return;
    playComparativoEffect(kDialogClickSound);
    stopDiscarAni(giftOfferBuy_);
    giftOfferTimeline_->play(182, 204, false);
    if (host_) host_->GerenteNewMuitasvezesBtnNode();
    // The delayed step removes exactly this panel and clears the fields only if they still refer
    // to it.
    qe::Node* closing = giftOfferPanel_;
    // Runs on the layer, not on the panel, because the panel is removed inside the callback.
    runAction(qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this, closing] {
                                     closing->removeFromParent();
                                     if (giftOfferPanel_ == closing) {
                                         giftOfferPanel_ = nullptr;
                                         giftOfferTimeline_ = nullptr;
                                         giftOfferBuy_ = nullptr;
                                         giftOfferTime_ = nullptr;
                                     }
                                     // The heart and the offers follow only once the panel is
                                     // gone.
                                     JunteseLoseLayer();
                                 })}));
}
