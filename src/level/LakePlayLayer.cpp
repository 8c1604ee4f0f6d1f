/*
 * Builds the pre-level dialog's node tree, its skeleton animations and its button bindings, and
 * handles the skull buttons. init() creates everything hidden: the panel is found first, then the
 * nodes under it, then the skeletons that hang on those nodes, then the touch handlers.
 * InitActAction() comes after init(), since it runs one timeline on the root and another on the
 * booster row, and it puts the dialog back to its closed state. CursoLanguage() fills the labels
 * that the lookup stored.
 */
#include "level/LakePlayLayer.h"

#include "core/ButtonTint.h"
#include "core/KeptInstance.h"

#include "core/DialogTimeline.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/LakePlayLayerParts.h"
#include "level/LevelDialogKit.h"

LakePlayLayer* LakePlayLayer::m_gamePlayLayer = nullptr;

LakePlayLayer* LakePlayLayer::getInstance() { return KeptInstance<LakePlayLayer, m_gamePlayLayer>::get(); }

void LakePlayLayer::releaseInstance() { KeptInstance<LakePlayLayer, m_gamePlayLayer>::release(); }

LakePlayLayer::~LakePlayLayer() {
    // create() can make dialogs beside the kept one, so the shared pointer is cleared only by the
    // dialog it points to. Destroying another dialog leaves the kept one reachable.
    if (m_gamePlayLayer == this) m_gamePlayLayer = nullptr;
}

bool LakePlayLayer::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    panel_ = qe::keptNodeAt<qe::Node>(this, root_, "menu_play/menu_play");
    panel_->setVisible(true);
    // The order of these three calls matters: the skeletons are attached to nodes found by the
    // lookup and placed relative to them, and the bindings need the buttons.
    lookUpNodes();
    makeSkeletons();
    bindButtons();
    txDailyChallenge_->setVisible(false);
    setPosition(0, is_18Aro() ? 80.f : 0.f);
    setVisible(false);
    return true;
}

void LakePlayLayer::lookUpNodes() {
    auto node = [this](std::string_view path) { return qe::keptNodeAt<qe::Node>(this, panel_, path); };
    auto label = [this](std::string_view path) { return qe::keptNodeAt<qe::ui::Label>(this, panel_, path); };
    auto button = [this](std::string_view path) { return qe::keptNodeAt<qe::ui::Button>(this, panel_, path); };

    btnClose_ = button("btn_close");
    nodeBtnPlay_ = node("node_btn_play");
    // The layout has two nodes named btn_play, this one and one in the booster row, so each is
    // searched from its own parent. Both end up with the same touch handler.
    btnPlay_ = qe::keptNodeAt<qe::ui::Button>(this, nodeBtnPlay_, "btn_play");
    txPlay_ = qe::keptNodeAt<qe::ui::Label>(this, btnPlay_, "tx_play");
    row_ = node("btn_free_booster");
    rowBtnPlay_ = qe::keptNodeAt<qe::ui::Button>(this, row_, "btn_play");
    btnPlayBooster_ = qe::keptNodeAt<qe::ui::Button>(this, row_, "btn_play_booster");
    txPlayBooster_ = qe::keptNodeAt<qe::ui::Label>(this, btnPlayBooster_, "tx_play");
    btnAddBubble_ = qe::keptNodeAt<qe::ui::Button>(this, row_, "btn_add_bubble");
    txExtraMoves_ = qe::keptNodeAt<qe::ui::Label>(this, btnAddBubble_, "tx_extra_moves");
    menuBg_ = node("menu_bg");
    menuBgHard_ = node("menu_bg_hard");
    uiTopHard_ = node("ui_top_hard");
    hardAni_ = node("hard_ani");
    btnHardLeft_ = qe::keptNodeAt<qe::ui::Button>(this, hardAni_, "btn_hard_ani_l");
    btnHardRight_ = qe::keptNodeAt<qe::ui::Button>(this, hardAni_, "btn_hard_ani_r");
    hardAniLeft_ = qe::keptNodeAt<qe::Node>(this, hardAni_, "hard_ani_l");
    // The tags tell the shared skull handler which side was touched: 1 is the left, and anything
    // else is treated as the right.
    btnHardLeft_->setTag(1);
    btnHardRight_->setTag(2);
    txLevel_ = label("tx_level");
    levelId_ = label("level_id");
    txDailyChallenge_ = node("tx_daily_challenge");
    txTarget_ = label("tx_save_all_the_birds");
    pandaLogo_ = node("panda_logo");
    nodeTreasure_ = node("node_treasure");
    nodeLevelBox_ = qe::keptNodeAt<qe::Node>(this, nodeTreasure_, "node_treasure_/node_level_box");
    levelBoxNum_ = qe::keptNodeAt<qe::ui::AtlasLabel>(this, nodeLevelBox_, "num");
    nodeMaskAni_ = node("node_mask_ani");
    aniPanelWatch_ = node("ani_panel_watch");
    nodeAniPanel_ = node("node_ani_panel");
}

void LakePlayLayer::makeSkeletons() {
    using namespace pre_level;
    auto videoBadge = [](qe::Node* button, bool centred, float scale) {
        // The layout's video node only marks a place: it is hidden, and the animated badge takes
        // its position, 12 units lower. A marker at (40, 30) puts the badge at (40, 18).
        qe::Node* video = qe::keptNodeAt<qe::Node>(button, button, "video");
        video->setVisible(false);
        auto* badge = qe::Skeleton::create(kVideoBadgeSkeleton, kVideoBadgeAtlas);
        if (centred) badge->setAnchor({0.5f, 0.5f});
        badge->setPosition(video->position() + qe::Vec2{0, -12});
        badge->setScale(scale);
        badge->setAnimation(0, "animation", true);
        button->addChild(badge);
    };
    videoBadge(btnPlayBooster_, true, 0.9f);
    videoBadge(btnAddBubble_, false, 1.0f);

    skullLeft_ = qe::Skeleton::create(kSkullSkeleton, kSkullAtlas);
    skullLeft_->setAnchor({0.5f, 0.5f});
    // The left skull starts at the low position and scale, without an animation; the right one
    // gets a fixed place and starts with open_r.
    skullLeft_->setPosition(kLeftSkullLow);
    skullLeft_->setScale(kLeftSkullLowScale);
    hardAniLeft_->addChild(skullLeft_, -1);

    skullRight_ = qe::Skeleton::create(kSkullSkeleton, kSkullAtlas);
    skullRight_->setAnchor({0.5f, 0.5f});
    skullRight_->setPosition(70, 270);
    skullRight_->setAnimation(0, "open_r", false);
    btnHardRight_->addChild(skullRight_);

    offerSkeleton_ = qe::Skeleton::create(kOfferSkeleton, kOfferAtlas);
    offerSkeleton_->setPosition(-30, -65);
    offerSkeleton_->setScale(0.85f);
    offerSkeleton_->setAnimation(0, "bubble", true);
    nodeTreasure_->addChild(offerSkeleton_);
}

void LakePlayLayer::bindButtons() {
    auto bind = [this](qe::Node* node, void (LakePlayLayer::*handler)(qe::Object*, qe::ui::TouchEventType)) {
        bindDialogTouch(this, node, handler);
    };
    bind(btnClose_, &LakePlayLayer::onBtnOffTrabalho);
    // The main play button and the one in the booster row share a handler, so a change to it
    // affects both.
    bind(btnPlay_, &LakePlayLayer::onClubePlayTouch);
    bind(rowBtnPlay_, &LakePlayLayer::onClubePlayTouch);
    bind(btnPlayBooster_, &LakePlayLayer::onBtnComecoFlorescerTouch);
    bind(btnAddBubble_, &LakePlayLayer::onTeatroAdd2ReunirTouch);
    bind(btnHardLeft_, &LakePlayLayer::onBtnRecusarLogoImenso);
    bind(btnHardRight_, &LakePlayLayer::onBtnRecusarLogoImenso);
}

void LakePlayLayer::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->play(0, 0, false);
    // Besides loading the timelines, this resets the dialog: it is hidden and marked closed, and a
    // video reward still pending from earlier use is forgotten.
    setVisible(false);
    isOpen_ = false;
    addTwoVideoPending_ = false;
    freeBoosterVideoPending_ = false;
    boosterGuideShown_ = false;
    rowTimeline_ = qe::Timeline::load(kRowTimelineFile);
    // The row has its own timeline, separate from the one on the root, so the two can play
    // different frames at the same time.
    row_->runAction(rowTimeline_.get());
    rowTimeline_->play(0, 0, false);
    loadBoosterTimelines();
}

void LakePlayLayer::CursoLanguage() {
    setMaeString(txTarget_, 232, 0, 0);
    setMaeString(txPlay_, 13, 0, 0);
    setMaeString(txPlayBooster_, 472, 0, 0);
    setMaeString(txExtraMoves_, 478, 0, 0);
    setMaeString(txLevel_, 8, 0, 0);
    // The fit comes after the text is set, so that it works on the new wording and not the
    // previous one.
    fitDialogLabel(txLevel_, 200.f, 59.f);
    setBoosterTexts();
}

// The skull buttons: the tint reaches the skull too; the skull plays its touch once the
// running animation has played.
void LakePlayLayer::onBtnRecusarLogoImenso(qe::Object* sender, qe::ui::TouchEventType type) {
    auto* button = dynamic_cast<qe::Node*>(sender);
    // A sender that is not a node gives a null button; the right skull is then used and the
    // button's tint is skipped, so the handler still works without a button.
    qe::Skeleton* skull = (button && button->tag() == 1) ? skullLeft_ : skullRight_;
    const bool left = skull == skullLeft_;
    switch (type) {
    case qe::ui::TouchEventType::Began:
        if (button) button->setColor(kButtonPressed);
        skull->setColor(kButtonPressed);
        return;
    case qe::ui::TouchEventType::Cancelled:
        if (button) button->setColor(kButtonReleased);
        return;
    case qe::ui::TouchEventType::Moved:
        return;
    case qe::ui::TouchEventType::Ended:
        if (button) button->setColor(kButtonReleased);
        playComparativoEffect(kDialogClickSound, 0);
        skull->queueAnimation(0, left ? "touch_l" : "touch_r", false);
        skull->setColor(kButtonReleased);
        return;
    }
}
