// The play guide of the first levels: a picture card with a short text and a Play button.
#include "level/DivideLayerPaddle.h"

#include <algorithm>
#include <cstdio>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"

namespace {
// Builds the guide card for one guide type on top of the panel, shows it, and removes it again.
// Unlike a dialog kept in the layout, the whole layer is created on each showing and dropped after
// closing. Closing takes two steps: MeiaPlayGostoIntroAni plays the leaving frames, then a short
// dimmer action calls CantaBestsellerGuideIntroLayer to remove the layer. The playGuide pointers
// are valid only between those ends, and playGuideShowing_ and playGuideClosing_ keep the close
// from running twice.
constexpr int kPlayGuideZ = 21;
constexpr int kCardCount = 5;
// Text numbers in the order of the guide types: type 2 shows node "guide_2" with text 440.
constexpr int kCardTexts[kCardCount] = {133, 134, 440, 137, 138};
constexpr double kSelfClose = 20.0;
}  // namespace

// The first and the fourth level wait for the tap on a clear screen; the others dim the board
// and close by themselves after 20 s.
void DivideLayerPaddle::showPlayEntenderLongoLayer(ShowPlayGuideType type) {
    // A second request while a guide is up is ignored, and the range test keeps the type usable as
    // an index into kCardTexts.
    if (playGuideLayer_ || type < 0 || type >= kCardCount) return;
    playGuideClosing_ = false;
    const int level = levelIndex_;
    const bool waits = level == 0 || level == 3;
    playComparativoEffect("pc_ser_deve", 1);
    playGuideLayer_ = qe::Layout::loadForScreen(kPlayGuideLayout);
    playGuideLayer_->setPositionY(is_18Aro() ? 80.f : 0.f);
    playGuideTimeline_ = qe::Timeline::load(kPlayGuideLayout);
    playGuideLayer_->runAction(playGuideTimeline_);
    playGuideTimeline_->showFrame(0);
    addChild(playGuideLayer_, kPlayGuideZ);
    // Made a child of the guide layer, so removing that layer takes the dimmer with it.
    playGuideDimmer_ = qe::ColorLayer::create({0, 0, 0, 255});
    playGuideDimmer_->setVisible(false);
    playGuideDimmer_->setOpacity(0);
    playGuideDimmer_->setScale(1.61f);
    playGuideLayer_->addChild(playGuideDimmer_, -1);

    qe::Node* card = need("layer_guide", playGuideLayer_);
    // A placeholder for the hand: hidden, with the skeleton added to the same parent so that the
    // copied position means the same place.
    qe::Node* handAt = need("spine_ani_pos", card);
    handAt->setVisible(false);
    auto* hand = qe::Skeleton::create("spine/guide", 0.7f);
    hand->setAnimation(0, "animation", true);
    hand->setPosition(handAt->position());
    if (qe::Node* parent = handAt->parent()) parent->addChild(hand);
    qe::Node* playNode = need("node_btn_play", card);
    qe::Node* playPulse = need("btn_play", playNode);
    qe::Timeline* pulse = qe::Timeline::load("hnb_firm_size.csb");
    playPulse->runAction(pulse);
    pulse->play(0, 63, true);
    playGuidePlayButton_ = needAs<qe::ui::Button>("btn_play", playPulse);
    qe::Node* close = need("btn_close", card);
    // Play and close share one handler, so both end the guide and report the same progress.
    bindDialogTouch(this, playGuidePlayButton_, &DivideLayerPaddle::onClubePlayTouch);
    bindDialogTouch(this, close, &DivideLayerPaddle::onClubePlayTouch);
    auto* playText = needAs<qe::ui::Label>("tx_play", playGuidePlayButton_);
    setMaeString(playText, 13);
    const qe::Size size = playText->contentSize();
    // Fits the text into 200 by 61 by the tighter ratio: 250 by 50 gives min(0.8, 1.22), so 0.8.
    // Short text is enlarged too. An empty size is skipped, as it would divide by zero.
    if (size.width > 0 && size.height > 0) playText->setScale(std::min(200.f / size.width, 61.f / size.height));
    playGuideArrow_ = need("guide_arrow", playGuideLayer_);
    playGuideArrow_->setVisible(false);
    auto* pointer = qe::Skeleton::create("spine/button_guide", 1.f);
    pointer->setAnimation(0, "animation", true);
    pointer->setPosition(15, 19.5f);
    playGuideArrow_->addChild(pointer);

    LareiraMesseageToAndroid(21);
    LareiraMesseageToAndroid(20);
    playGuideDimmer_->setVisible(true);
    playGuideDimmer_->setOpacity(0);
    // On waiting levels the dimmer stays visible but fully transparent, and no timer is started,
    // so only a tap closes the guide.
    if (!waits) {
        playGuideDimmer_->runAction(qe::act::fadeTo(0.2, 100));
        playGuideLayer_->runAction(qe::act::sequence({qe::act::delay(kSelfClose), qe::act::call([this] { MeiaPlayGostoIntroAni(); })}));
    }
    // Each number is followed by the next one when the guide is tapped away, such as 8 then 9 on
    // level index 1. The timed close does not go through the tap handler and sends no second
    // number.
    if (level == 0) IncomumProgress(4);
    else if (level == 1) IncomumProgress(8);
    else if (level == 3) IncomumProgress(18);
    playGuideTimeline_->play(0, 35, false);
    if (level == 0) showPacienteAni(playGuidePlayButton_, playGuideTimeline_, 35, 200, 0);
    else if (level == 3) showPacienteAni(playGuidePlayButton_, playGuideTimeline_, 40, 227, 0);

    qe::Node* cards = need("guide_type", card);
    // The type was checked at the start, so exactly one card ends up visible, and only its text is
    // set.
    for (int i = 0; i < kCardCount; ++i) {
        char name[12];
        std::snprintf(name, sizeof name, "guide_%d", i);
        qe::Node* c = need(name, cards);
        c->setVisible(i == type);
        if (i == type) setMaeString(needAs<qe::ui::Label>("tx_intro", c), kCardTexts[i]);
    }
    // Set once everything is built; until then MeiaPlayGostoIntroAni refuses to close.
    playGuideShowing_ = true;
    // Waiting and self-closing guides use different backgrounds, and the two buttons are moved
    // below to suit the one chosen.
    need("menu_bg", card)->setVisible(!waits);
    need("menu_bg_2", card)->setVisible(waits);
    playNode->setPosition(waits ? qe::Vec2{117.12f, -540.f} : qe::Vec2{-12.51f, -285.f});
    close->setPosition(waits ? qe::Vec2{253.21f, 279.51f} : qe::Vec2{264.92f, 213.93f});
}

void DivideLayerPaddle::onClubePlayTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    MeiaPlayGostoIntroAni();
    if (levelIndex_ == 0) IncomumProgress(5);
    else if (levelIndex_ == 1) IncomumProgress(9);
    else if (levelIndex_ == 3) IncomumProgress(19);
}

// Once: a tap and the touches that also close it within the same moment close it one time.
void DivideLayerPaddle::MeiaPlayGostoIntroAni() {
    // The 20 s timer can fire while a tap is already closing the guide; this test turns that
    // second call into nothing. It also protects the pointers used below.
    if (!playGuideShowing_ || !playGuideLayer_ || playGuideClosing_) return;
    playGuideClosing_ = true;
    LareiraMesseageToAndroid(21);
    exitCopoSoundEffect(this);
    playGuideTimeline_->play(263, 274, false);
    playGuidePlayButton_->stopAllActions();
    playGuideArrow_->setVisible(false);
    playGuideArrow_->stopAllActions();
    // Ends a fade still in progress before the closing sequence starts. The dimmer is the timer
    // here even on levels where it was never darkened.
    playGuideDimmer_->stopAllActions();
    playGuideDimmer_->runAction(qe::act::sequence(
        {qe::act::delay(1.0 / 6.0), qe::act::hide(), qe::act::call([this] { CantaBestsellerGuideIntroLayer(); })}));
}

// Final step of the close. The flags are cleared even when there is no layer, so a later guide can
// be shown.
void DivideLayerPaddle::CantaBestsellerGuideIntroLayer() {
    playGuideShowing_ = false;
    playGuideClosing_ = false;
    if (!playGuideLayer_) return;
    // The other pointers refer to things belonging to this layer, so all are cleared before it is
    // removed. A null playGuideLayer_ is also what permits the next showing.
    qe::Node* layer = playGuideLayer_;
    playGuideLayer_ = nullptr;
    playGuideTimeline_ = nullptr;
    playGuideDimmer_ = nullptr;
    playGuidePlayButton_ = nullptr;
    playGuideArrow_ = nullptr;
    layer->removeFromParent();
}
