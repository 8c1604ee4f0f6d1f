/*
 * Builds the dialog shown at the end of a won level and resets it between uses. The layout is
 * loaded once, then nodes are looked up, animations added and buttons bound, each step relying on
 * pointers from the one before. InitActAction later returns the finished tree to a still, hidden
 * state with fresh timelines. One instance is shared through a static pointer, and the request to
 * show a full bank goes on to the owner.
 */
#include "level/GamePassLayer.h"

#include "core/KeptInstance.h"

#include <string>

#include "core/DialogTimeline.h"
#include "core/SceneGlobals.h"
#include "core/TextSetter.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Model3D.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/GamePassLayerParts.h"
#include "level/LevelDialogKit.h"
#include "level/LevelDialogOwner.h"

GamePassLayer* GamePassLayer::Ela_winLayer = nullptr;

GamePassLayer* GamePassLayer::getInstance() { return KeptInstance<GamePassLayer, Ela_winLayer>::get(); }

void GamePassLayer::releaseInstance() { KeptInstance<GamePassLayer, Ela_winLayer>::release(); }

GamePassLayer::~GamePassLayer() {
    // Keeps the shared pointer from dangling when the dialog is destroyed. The comparison matters
    // because destroying some other instance must not clear it.
    if (Ela_winLayer == this) Ela_winLayer = nullptr;
}

bool GamePassLayer::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    panel_ = qe::keptNodeAt<qe::Node>(this, root_, "game_pass");
    lookUpNodes();
    makeAnimations();
    bindButtons();
    txScoreNum_->setText("0");
    // The layer sits 80 units higher where is_18Aro() holds.
    setPosition(0, is_18Aro() ? 80.f : 0.f);
    setVisible(false);
    return true;
}

// Each lookup starts from a node found earlier, so the order matters: a button must be found
// before its label.
void GamePassLayer::lookUpNodes() {
    auto node = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::Node>(this, from, path); };
    auto label = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Label>(this, from, path);
    };
    auto button = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Button>(this, from, path);
    };
    nodeBtnNext_ = node(panel_, "node_btn_next");
    // The button lies inside a wrapper of the same name, hence the doubled path. A second next
    // button, rowBtnNext_, sits in the row with the bonus button.
    btnNext_ = button(nodeBtnNext_, "btn_next/btn_next");
    txNext_ = label(btnNext_, "tx_next");
    bonusRow_ = node(panel_, "btn_bonus_x2");
    btnBonusX2_ = button(bonusRow_, "btn_bonus_x2");
    txBonusX2_ = label(btnBonusX2_, "tx_bonus_x2");
    rowBtnNext_ = button(bonusRow_, "btn_next");
    rowTxNext_ = label(rowBtnNext_, "tx_next");
    btnClose_ = button(panel_, "btn_close");
    piggyPanel_ = node(panel_, "piggy_panel");
    imgPiggy_ = node(piggyPanel_, "img_piggy");
    // Hidden, but its position is still used: makeAnimations places the animated bank there.
    imgPiggy_->setVisible(false);
    txCollectGold_ = label(piggyPanel_, "tx_collect_gold");
    qe::Node* lights = node(panel_, "node_star_light");
    // Draws the star lights above siblings in the panel with a lower z.
    lights->setLocalZ(100);
    for (int i = 0; i < 3; ++i) {
        // Layout names count from 1 and the arrays from 0, so index 0 holds "node_star_light1" and
        // its child "star_light1".
        const std::string n = std::to_string(i + 1);
        starLightNodes_[static_cast<std::size_t>(i)] = node(lights, "node_star_light" + n);
        starLights_[static_cast<std::size_t>(i)] =
            node(starLightNodes_[static_cast<std::size_t>(i)], "star_light" + n);
    }
    starParticles_ = node(panel_, "node_star_particle");
    qe::Node* logo = node(panel_, "panda_logo");
    txScore_ = label(logo, "tx_score");
    txScoreNum_ = label(logo, "tx_score_num");
    txExperienceNum_ = label(logo, "tx_experience_num");
    txComplete_ = label(panel_, "tx_complete");
}

void GamePassLayer::makeAnimations() {
    using namespace level_pass;
    qe::Node* video = qe::keptNodeAt<qe::Node>(this, btnBonusX2_, "video");
    video->setVisible(false);
    auto* badge = qe::Skeleton::create(kVideoBadgeSkeleton, kVideoBadgeAtlas);
    badge->setAnchor({0.5f, 0.5f});
    // The hidden video node only marks the place. A marker at (100, 50) puts the badge at (105,
    // 38). The badge joins the same parent, so both positions use the same coordinates.
    badge->setPosition(video->position() + qe::Vec2{5, -12});
    badge->setAnimation(0, "animation", true);
    btnBonusX2_->addChild(badge);

    victory_ = qe::Skeleton::create(kVictorySkeleton, kVictoryAtlas);
    victory_->setAnimation(0, "animation", true);
    victory_->setPosition(213, 15);
    victory_->setScale(0.95f);
    qe::keptNodeAt<qe::Node>(this, panel_, "ani_panel")->addChild(victory_);

    coinNode_ = qe::Node::create();
    // Added to the layer itself and not to root_, so the coins lie outside the layout's tree.
    addChild(coinNode_);
    for (qe::Node*& coin : coins_) {
        // The coins are created once, hidden, and kept for reuse; InitActAction stops and hides
        // them instead of removing them.
        coin = qe::Model3D::create(kCoinModel);
        coin->setVisible(false);
        coinNode_->addChild(coin);
    }

    piggyBank_ = qe::Skeleton::create(kPiggySkeleton, kPiggyAtlas);
    piggyBank_->setAnchor({0.5f, 0.5f});
    piggyBank_->setPosition(imgPiggy_->position());
    piggyBank_->setScale(0.6f);
    piggyBank_->setVisible(false);
    piggyPanel_->addChild(piggyBank_);
}

void GamePassLayer::bindButtons() {
    auto bind = [this](qe::Node* node, void (GamePassLayer::*handler)(qe::Object*, qe::ui::TouchEventType)) {
        bindDialogTouch(this, node, handler);
    };
    bind(btnNext_, &GamePassLayer::onDigitarNextTouch);
    // Both next buttons share one handler, so moving on works the same with or without the bonus
    // row.
    bind(rowBtnNext_, &GamePassLayer::onDigitarNextTouch);
    bind(btnBonusX2_, &GamePassLayer::onGerenteBonusMuitasvezesTouch);
    bind(btnClose_, &GamePassLayer::onBtnCloseWashington);
}

// Needs a finished init, because it uses the nodes and coins without testing them. It leaves the
// dialog hidden.
void GamePassLayer::InitActAction() {
    coinNode_->setVisible(false);
    for (qe::Node* coin : coins_) {
        coin->stopAllActions();
        coin->setVisible(false);
    }
    ApesarBoostersUnlockedLayer();
    ElapropriaMenuFreeCollectIrma();
    unlockPopupDue_ = false;
    scoreCounting_ = false;
    seedsCounting_ = false;
    x2VideoPending_ = false;
    // Ends the timer under this key before the score text goes back to "0" below, so a count left
    // from an earlier showing can't write over it.
    unschedule(level_pass::kCounterKey);

    // Three timelines drive three nodes: the whole layout, the single next button and the bonus
    // row. Each is loaded anew and held at frame 0 by playing from 0 to 0, so nothing moves yet.
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->play(0, 0, false);
    nextTimeline_ = qe::Timeline::load(kNextTimelineFile);
    nodeBtnNext_->runAction(nextTimeline_.get());
    nextTimeline_->play(0, 0, false);
    rowTimeline_ = qe::Timeline::load(kRowTimelineFile);
    bonusRow_->runAction(rowTimeline_.get());
    rowTimeline_->play(0, 0, false);

    txScoreNum_->setText("0");
    setVisible(false);
}

void GamePassLayer::CursoLanguage() {
    setMaeString(txNext_, 57, 0, 0);
    setMaeString(txComplete_, 55, 0, 0);
    setMaeString(txScore_, 63, 0, 0);
    setMaeString(txBonusX2_, 479, 0, 0);
    setMaeString(rowTxNext_, 57, 0, 0);
    // Must follow the line that sets the text, since the fit depends on the current wording, whose
    // length varies by language.
    fitDialogLabel(rowTxNext_, 130.f, 46.f);
}

// Without an owner the request is dropped.
void GamePassLayer::showPolicialBankFull() {
    if (owner_) owner_->showPolicialBankFull();
}
