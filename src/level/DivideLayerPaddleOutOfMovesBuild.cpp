// The out-of-moves dialog's nodes, kept when the panel is built; the dialog lives in the
// panel's layout and is only shown and hidden.
#include "level/DivideLayerPaddle.h"

#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Layer.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
// Looks up the dialog's nodes in the panel's layout once, stores them in members and attaches the
// touch handlers, leaving the dialog hidden. It has to run before the first opening, which uses
// these pointers without checking them. Buttons with the same purpose share a handler: both
// give-up buttons use one, and the coin and video buttons use another that tells them apart by
// tag. Placeholder nodes in the layout give the position for skeletons and the radial timer
// created in code. The last steps add the touch-claiming dimmer and draw the offer style.
constexpr const char* kCoinButtonLoop = "hnb_firm_egg.csb";
constexpr const char* kVideoButtonLoop = "hnb_coff_face.csb";

// A layout's timeline looping frames 0 to 70 on the node it animates.
void loopButton(qe::Node* node, const char* file) {
    // The timeline is an action, so it is attached to the node before it is told to play.
    qe::Timeline* loop = qe::Timeline::load(file);
    node->runAction(loop);
    loop->play(0, 70, true);
}
}  // namespace

void DivideLayerPaddle::keepOutOfMovesNodes() {
    outRoot_ = need("bubble_ui_out_of_bubble");
    // The nodes come from the panel, but their animation is loaded separately and run on the root.
    // Every later play call for opening, asking again and closing goes through this one timeline.
    outTimeline_ = qe::Timeline::load(kOutOfMovesLayout);
    outRoot_->runAction(outTimeline_);
    outTimeline_->showFrame(0);
    outRoot_->setVisible(false);
    outRoot_->setPositionY(is_18Aro() ? 160.f : 0.f);
    outContent_ = need("boosters_10_moves", outRoot_);

    tipsTypeNode_ = need("node_tips_type", outContent_);
    tipsTypeNode_->setPositionY(0);
    qe::Node* tips = need("tips_type", tipsTypeNode_);
    need("img_panel", tips)->setLocalZ(2);
    tipsText1_ = needAs<qe::ui::Label>("tx_tips_1", tips);
    tipsText2_ = needAs<qe::ui::Label>("tx_tips_2", tips);
    tipsText2_->setLocalZ(2);
    qe::Node* guidePos = need("spine_ani_pos", tips);
    auto* guide = qe::Skeleton::create("spine/guide.skel", "spine/guide.atlas", 0.7f);
    guide->setAnimation(0, "animation", true);
    guide->setPosition(25, 50);
    guidePos->addChild(guide, 2);

    outAddGold_ = needAs<qe::ui::Button>("top_right_ui/btn_add_gold", outContent_);
    outAddGold_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onEngracadoShowShopAndardepatinsTouch(s, t); });
    goldLabels_[1] = needAs<qe::ui::Label>("top_right_ui/gold_num", outContent_);

    // Two buttons, one meaning: giveUp_ shows at once when the server clock is missing, giveUp2_
    // five seconds after every opening.
    auto giveUp = [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnNaoNaoBubbleLayerTouch(s, t); };
    giveUp_ = needAs<qe::ui::Button>("btn_give_up", outContent_);
    giveUp_->setTouchHandler(giveUp);
    txGiveUp_ = needAs<qe::ui::Label>("tx_give_up", giveUp_);
    giveUp2_ = needAs<qe::ui::Button>("btn_give_up_2", outContent_);
    giveUp2_->setTouchHandler(giveUp);

    turntableNode_ = need("node_btn_turntable", outContent_);
    turntableButton_ = needAs<qe::ui::Button>("btn_turntable", turntableNode_);
    turntableButton_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { onDeliciosoTurntableTouch(s, t); });
    txWinBubbles_ = needAs<qe::ui::Label>("tx_win_bubbles", turntableButton_);
    freeSpinNode_ = need("node_free_spin", outContent_);
    freeSpinTime_ = needAs<qe::ui::Label>("tx_free_spin_time", freeSpinNode_);
    txFreeSpin_ = needAs<qe::ui::Label>("tx_free_spin", freeSpinNode_);

    auto continueTap = [this](qe::Object* s, qe::ui::TouchEventType t) { onBtnAgitadoBubbleInquieto(s, t); };
    buyNode_ = need("node_btn_buy_bubble", outContent_);
    // The layout nests two nodes of the same name. The outer one carries the endless loop and the
    // inner one is the button, so stopping the button's own animation is done on a different node.
    buyMiddle_ = need("btn_buy_bubble", buyNode_);
    buyButton_ = needAs<qe::ui::Button>("btn_buy_bubble", buyMiddle_);
    // The shared tap handler reads the tag: 2 asks for a video, anything else pays with coins. A
    // sender that is not a node also counts as 1.
    buyButton_->setTag(1);
    buyButton_->setTouchHandler(continueTap);
    costNum_ = needAs<qe::ui::Label>("cost_num", buyButton_);
    textPlayOn_ = needAs<qe::ui::Label>("text_play_on", buyButton_);
    loopButton(buyMiddle_, kCoinButtonLoop);

    watchOuter_ = need("btn_watch_play_on", outContent_);
    watchButton_ = needAs<qe::ui::Button>("btn_watch_play_on", watchOuter_);
    watchButton_->setTag(2);
    watchButton_->setTouchHandler(continueTap);
    txWatchPlayOn_ = needAs<qe::ui::Label>("tx_watch_play_on", watchButton_);
    // Only a placeholder: it is hidden, and the animated badge takes over its position, shifted by
    // (-3, -13), and its z order.
    qe::Node* videoMark = need("img_video", watchButton_);
    videoMark->setVisible(false);
    auto* badge = qe::Skeleton::create("spine/ADvideo.skel", "spine/ADvideo.atlas", 1.1f);
    badge->setAnimation(0, "animation", true);
    badge->setPosition(videoMark->position() + qe::Vec2{-3, -13});
    watchButton_->addChild(badge, videoMark->localZ());
    loopButton(watchOuter_, kVideoButtonLoop);

    static constexpr const char* kTiers[5] = {"more_bubbles", "more_bubbles_2", "more_bubbles_3", "more_bubbles_4",
                                              "more_bubbles_5"};
    // The order matters, because offerTier's result from 0 to 4 is used directly as the index.
    for (int i = 0; i < 5; ++i) moreBubbles_[i] = need(kTiers[i], outContent_);
    bubbleCount_ = needAs<qe::ui::Label>("bubble_count", moreBubbles_[0]);
    txKeepTrying_ = needAs<qe::ui::Label>("tx_keep_trying", outContent_);
    txSoClose_ = needAs<qe::ui::Label>("tx_so_close", outContent_);
    txOnly2_ = needAs<qe::ui::Label>("tx_only_2_more_panda", outContent_);
    txAddIntro_ = needAs<qe::ui::Label>("tx_add_bubble_intro", outContent_);
    txHitDeath_ = needAs<qe::ui::Label>("tx_hit_a_death_bubble", outContent_);
    deathMark_ = need("death_mark", outContent_);
    mask_ = need("mask", outContent_);
    mask_->setVisible(false);
    menuBg_ = need("menu_bg", outContent_);
    // Just a starting size; placeWheelOrGiveUp sets 565 or 590 at each opening.
    menuBg_->setContentSize(805, 575);

    alarmClock_ = need("alarm_clock", outContent_);
    alarmClock_->setVisible(false);
    qe::Node* timerPos = need("progress_timer", alarmClock_);
    // Hidden as well, since the radial timer made below stands in its place, one unit higher.
    timerPos->setVisible(false);
    alarmRadial_ = qe::ProgressTimer::create(qe::Sprite::create("schedule/nobody/enum_evaluate.png"));
    alarmRadial_->setType(qe::ProgressTimer::Type::Radial);
    // Starts empty; startAlarmClock fills it to 100 over 5 s.
    alarmRadial_->setPercentage(0);
    alarmRadial_->setPosition(timerPos->position() + qe::Vec2{0, 1});
    alarmClock_->addChild(alarmRadial_, 1);

    // Needs outRoot_, to which the dimmer is added.
    makeDimmer();

    // The add-shots offer's style is drawn once per profile.
    if (profileVersion_ >= 6 && getDefaultAtuacao("bFirstUseAddBubbleType", 0) == 0) {
        // Stored before the draw, so later builds of the panel skip this block and keep the style.
        OutroDefaultBool("bFirstUseAddBubbleType", true);
        // The cast cuts off the fraction, giving two equal halves: 0.3 becomes 0.6 and style 0,
        // 0.7 becomes 1.4 and style 1.
        const int style = static_cast<int>(qe::randomUnit() * 2);
        FormatoDefaultInt("useAddBubbleType", style);
        sendStatistics(style == 0 ? "useAddBubbleType_1" : "useAddBubbleType_2");
    }
}

// A black layer under the dialog that claims every touch and, while the dialog is up, keeps it
// from the board.
void DivideLayerPaddle::makeDimmer() {
    dimmer_ = qe::ColorLayer::create({0, 0, 0, 0});
    dimmer_->setVisible(false);
    // Larger than the screen so that no edge stays bright.
    dimmer_->setScale(1.3f);
    dimmerListener_ = qe::TouchListener::create();
    // Off while the dialog is hidden: onBegan accepts every touch, so swallowing now would cut off
    // the board before any dialog is shown.
    dimmerListener_->setSwallow(false);
    dimmerListener_->onBegan = [](qe::Touch*, qe::Event*) { return true; };
    dimmer_->addTouchListener(dimmerListener_);
    // At z -1 it lies behind the dialog's content, and as a child of the root it disappears with
    // it.
    outRoot_->addChild(dimmer_, -1);
}
