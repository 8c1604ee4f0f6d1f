/*
 * Loads the farm layout, pulls out the nodes that the feeding, building and order code works on,
 * and answers the page's buttons. init sets up the top bars, the floors and the build bar, then
 * moves the farm into a page view and leaves the page hidden. After a host is attached through
 * setHost, InitActAction restarts the timelines and run flags, and showGamePlanoAni fills the
 * slots and animals and makes the farm node visible, though not the page itself. Button taps pass
 * through farmButtonTapped, which the host can lock. The dialogs live in the host's layer, so
 * setHost and the destructor both have to take them down.
 */
#include "home/GameBuildFlood.h"

#include <string>

#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ProgressTimer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "home/FarmPageHost.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr float kPageWidth = 720.f;
constexpr float kPageHeight = 1280.f;
constexpr int kTopZ = 10;
constexpr int kPageViewZ = 5;
constexpr float kPageViewThreshold = 100.f;
constexpr int kRootHoldFrame = 40;
constexpr int kComingSoonText = 358;
constexpr const char* kRedDotSkeleton = "spine/red_dot2/red_dot2";
constexpr const char* kFingerSkeleton = "spine/finger/finger";
constexpr const char* kRadialSprite = "schedule/washington/enum_come.png";
constexpr qe::Vec2 kBarStart{650.73f, 487.12f};
constexpr int kBarZ = 1000;

// The taller layout is no single shift, so callers pass both heights: ui_top rises by 103,
// top_right_ui by 105, the farm buttons by 80.
float tallOr(float normal, float tall) { return is_18Aro() ? tall : normal; }
}  // namespace

// The destructor resets this when the kept page dies, so existingInstance does not return a dead
// pointer.
GameBuildFlood* GameBuildFlood::m_gameCompanhiaLayer = nullptr;

GameBuildFlood* GameBuildFlood::getInstance() { return KeptInstance<GameBuildFlood, m_gameCompanhiaLayer>::get(); }

void GameBuildFlood::releaseInstance() {
    // Detaching first takes the dialogs out of the home layer while the page is still whole.
    if (m_gameCompanhiaLayer) m_gameCompanhiaLayer->setHost(nullptr);
    KeptInstance<GameBuildFlood, m_gameCompanhiaLayer>::release();
}

GameBuildFlood::~GameBuildFlood() {
    // A page made through create() need not be the kept one; destroying such a page must leave the
    // kept pointer alone.
    if (m_gameCompanhiaLayer == this) m_gameCompanhiaLayer = nullptr;
    // The dialogs stand in a home layer that may outlive the page.
    ordersDialog_.remove();
    warehouse_.CdWarehouseLayer();
}

// Passing the current host again changes nothing, so open dialogs survive it. Any other value,
// null included, closes them before it is stored.
void GameBuildFlood::setHost(FarmPageHost* host) {
    if (host == host_) return;
    // The dialogs live in the old home layer: they go with it, and the old home hears nothing.
    host_ = nullptr;
    removeOrderCritico();
    warehouse_.CdWarehouseLayer();
    host_ = host;
}

bool GameBuildFlood::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    // Both steps search the loaded root, so they come before farm_ is moved out of it below.
    takeTopBars();
    layOutFarm();
    pageContainer_ = qe::Node::create();
    addChild(pageContainer_, kPageViewZ);
    pageView_ = qe::ui::PageView::create({kPageWidth, kPageHeight});
    // The view holds a single page, so there is nothing to swipe to.
    pageView_->setTouchEnabled(false);
    pageView_->setPosition(0, 0);
    pageView_->setThreshold(kPageViewThreshold);
    pageContainer_->addChild(pageView_);
    auto* page = qe::ui::Panel::create();
    page->setContentSize(pageView_->contentSize());
    // The farm leaves the layout root for the page panel and is put at the panel's origin.
    // layOutFarm must have set farm_ by now; the pointers it took stay valid because the nodes are
    // moved, not rebuilt.
    moveInto(farm_, page, farm_->localZ(), Cleanup::KeepActions, [](qe::Node* farm) { farm->setPosition(0, 0); });
    pageView_->addPage(page);
    initOrderList();
    setVisible(false);
    return true;
}

void GameBuildFlood::takeTopBars() {
    // Lifts a bar out of the layout root onto the page itself. Its z of 10 keeps it above the page
    // container at 5, so the farm does not cover it.
    auto take = [this](const char* name, float y, float tallY) {
        qe::Node* node = qe::keptNodeAt<qe::Node>(this, root_, name);
        if (node->parent() == this) return node;  // a stand-in
        moveInto(node, this, kTopZ);
        node->setPositionY(tallOr(y, tallY));
        return node;
    };
    uiTop_ = take("ui_top", 1229.09f, 1332.09f);
    topRight_ = take("top_right_ui", 1236.65f, 1341.65f);
    topExperience_ = take("top_experience_ui", 1231.25f, 1336.25f);
    addGold_ = qe::keptNodeAt<qe::ui::Button>(this, topRight_, "btn_add_gold");
    bindButton(addGold_, &GameBuildFlood::onEstacaodeonibusAddGoldPontodeonibus);
    goldLabel_ = qe::keptNodeAt<qe::ui::Label>(this, topRight_, "gold_num");
    experienceLabel_ = qe::keptNodeAt<qe::ui::Label>(this, topExperience_, "tx_experience_num");
}

void GameBuildFlood::layOutFarm() {
    farm_ = qe::keptNodeAt<qe::Node>(this, root_, "game_node_farm");
    scroll_ = qe::keptNodeAt<qe::ui::ScrollView>(this, farm_, "scroll_view");
    scroll_->setScrollBarWidth(0);
    // Names count from 1 and the array from 0: floors_[0] is "floor_1", floors_[5] is "floor_6".
    for (int i = 0; i < farm::kFloors; ++i) {
        Floor& floor = floors_[static_cast<std::size_t>(i)];
        floor.node = qe::keptNodeAt<qe::Node>(this, scroll_, "floor_" + std::to_string(i + 1));
        floor.lock = qe::keptNodeAt<qe::Node>(this, floor.node, "icon8");
        floor.attributes = qe::keptNodeAt<qe::Node>(this, floor.node, "attributes");
    }

    warehouseButton_ = qe::keptNodeAt<qe::ui::Button>(this, farm_, "btn_warehouse");
    orderButton_ = qe::keptNodeAt<qe::ui::Button>(this, farm_, "btn_order");
    bindButton(warehouseButton_, &GameBuildFlood::onBtnCeleiroEncorajarTouch);
    bindButton(orderButton_, &GameBuildFlood::EmpregadoBtnHistoriaOrderTouch);
    orderButton_->setVisible(true);
    warehouseButton_->setVisible(true);
    orderButton_->setPositionY(tallOr(995.64f, 1075.64f));
    warehouseButton_->setPositionY(tallOr(1084.42f, 1164.42f));
    warehouseCount_ = qe::keptNodeAt<qe::ui::Label>(this, warehouseButton_, "tx_num");
    orderCount_ = qe::keptNodeAt<qe::ui::Label>(this, orderButton_, "tx_num");

    orderRedDot_ = qe::Skeleton::create(kRedDotSkeleton, 1.f);
    orderRedDot_->setAnchor({0.5f, 0.5f});
    orderRedDot_->setPosition(265, 80);
    orderButton_->addChild(orderRedDot_);
    // The dot already loops while hidden, so showing it later takes no more than setVisible.
    orderRedDot_->setAnimation(0, "animation", true);
    orderRedDot_->setScale(0.42f);
    orderRedDot_->setVisible(false);

    // Index 1 is the second floor and index 3 the fourth, which is where the 2 and 4 in the member
    // names come from.
    earth2_ = qe::keptNodeAt<qe::Node>(this, floors_[1].node, "earth");
    earth4_ = qe::keptNodeAt<qe::Node>(this, floors_[3].node, "earth");
    for (qe::Node* earth : {earth2_, earth4_}) {
        earth->setVisible(false);
        earth->setLocalZ(1);
    }
    // Floors 1 and 5 each have four boxes with the same names, so each lookup starts from its own
    // floor. The labels share one array: 0..3 belong to floor 1, 4..7 to floor 5. For i = 2 that
    // is "box_3", with labels 2 and 6.
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string name = "box_" + std::to_string(i + 1);
        boxes1_[at] = qe::keptNodeAt<qe::Node>(this, floors_[0].node, name);
        boxes5_[at] = qe::keptNodeAt<qe::Node>(this, floors_[4].node, name);
        comingSoon_[at] = qe::keptNodeAt<qe::ui::Label>(this, boxes1_[at], "tx_coming_soon");
        comingSoon_[at + 4] = qe::keptNodeAt<qe::ui::Label>(this, boxes5_[at], "tx_coming_soon");
        boxes1_[at]->setVisible(false);
        boxes5_[at]->setVisible(false);
    }
    makeBuildBar();
}

// The outer and the inner node are both called "put_up_bar"; the second lookup starts from bar_ to
// reach the inner one. Inside it, the bottom and the radial stand at z 1, and the button, percent
// label and carry_out at z 2, so the filling radial does not cover them.
void GameBuildFlood::makeBuildBar() {
    bar_ = qe::keptNodeAt<qe::Node>(this, scroll_, "put_up_bar");
    bar_->setPosition(kBarStart);
    bar_->setLocalZ(kBarZ);
    barInner_ = qe::keptNodeAt<qe::Node>(this, bar_, "put_up_bar");
    okButton_ = qe::keptNodeAt<qe::ui::Button>(this, barInner_, "img");
    okButton_->setLocalZ(2);
    bindButton(okButton_, &GameBuildFlood::onBtnOkTouch);
    okButton_->setEnabled(false);
    progressChart_ = qe::keptNodeAt<qe::Node>(this, barInner_, "progress_chart");
    progressChart_->setVisible(false);
    progressBottom_ = qe::keptNodeAt<qe::Node>(this, barInner_, "progress_buttom");
    progressBottom_->setLocalZ(1);
    carryOut_ = qe::keptNodeAt<qe::Node>(this, barInner_, "carry_out");
    carryOut_->setVisible(false);
    carryOut_->setLocalZ(2);
    percentLabel_ = qe::keptNodeAt<qe::ui::Label>(this, barInner_, "percent_num");
    percentLabel_->setVisible(false);
    percentLabel_->setLocalZ(2);
    radial_ = qe::ProgressTimer::create(qe::Sprite::create(kRadialSprite));
    radial_->setType(qe::ProgressTimer::Type::Radial);
    // The hidden progress_chart serves as a place marker: the radial is put where it stands.
    radial_->setPosition(progressChart_->position());
    radial_->setPercentage(0);
    barInner_->addChild(radial_, 1);
}

void GameBuildFlood::bindButton(qe::Node* node, void (GameBuildFlood::*handler)(qe::Object*, qe::ui::TouchEventType)) {
    bindDialogTouch(this, node, handler);
}

// The lock is tested first, so a locked page drops the event before the tap check sees it. Without
// a host nothing is locked, which is why handlers that call the host test host_ themselves.
bool GameBuildFlood::farmButtonTapped(qe::Object* sender, qe::ui::TouchEventType type) const {
    if (host_ && host_->farmInputLocked()) return false;
    return dialogButtonTapped(sender, type);
}

void GameBuildFlood::InitActAction() {
    rootTimeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(rootTimeline_.get());
    // Start and end are the same frame and there is no loop, so the layout is held still at frame
    // 40.
    rootTimeline_->play(kRootHoldFrame, kRootHoldFrame, false);
    barTimeline_ = qe::Timeline::load(kBuildBarFile);
    bar_->runAction(barTimeline_.get());
    barTimeline_->showFrame(0);
    // The page outlives home scenes, so flags left from the previous one are cleared here. A
    // completing_ left true would make the next OK tap be ignored.
    shown_ = false;
    countingDown_ = false;
    buildDone_ = false;
    completing_ = false;
    // Falls back to 1, so a profile without the key still has its first feed ahead; a stored 0
    // ends that.
    firstFeed_ = getDefaultAtuacao("firstFeed", 1) != 0;
    setVisible(false);
}

// Slots come before animals because buildAnimals chooses each animation from its slot's feedStart.
void GameBuildFlood::showGamePlanoAni() {
    buildSlots();
    farm_->setPosition(0, 0);
    warehouseButton_->setVisible(true);
    updateWarehouseContribuicao();
    buildAnimals();
    updateCaoState();
    farm_->stopAllActions();
    farm_->setVisible(true);
}

// The label keeps no link to the profile, so this has to be called after the coin count changes.
void GameBuildFlood::updateGoldCommedo() { goldLabel_->setText(std::to_string(UserData::getInstance()->getDialogoCount())); }

void GameBuildFlood::CursoLanguage() {
    for (qe::ui::Label* label : comingSoon_) setMaeString(label, kComingSoonText, 0, 0);
}

void GameBuildFlood::onEstacaodeonibusAddGoldPontodeonibus(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!farmButtonTapped(sender, type) || !host_) return;
    host_->EsquiStoreCoinsLayer();
}

void GameBuildFlood::onBtnCeleiroEncorajarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    // The isOpen test keeps a second tap from opening the warehouse again.
    if (!farmButtonTapped(sender, type) || !host_ || warehouse_.isOpen()) return;
    warehouse_.showAtivoLayer(host_->farmDialogParent(), kDialogZ);
}

void GameBuildFlood::EmpregadoBtnHistoriaOrderTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!farmButtonTapped(sender, type)) return;
    showMelaoLayer();
}

// Returns null for a name no floor has; buildAnimals then leaves that animal without a skeleton.
qe::Node* GameBuildFlood::floorNode(const char* name) const {
    for (const Floor& floor : floors_)
        if (floor.node && floor.node->name() == name) return floor.node;
    return nullptr;
}

// The index is not checked: animal must be 0..22.
qe::Node* GameBuildFlood::animalFloor(int animal) const {
    return floorNode(farm::farmAnimalTable[static_cast<std::size_t>(animal)].floor);
}

// A node's position is in its parent's space, so the parent does the conversion. A node without a
// parent is taken as already in screen space, and null gives a default vector.
qe::Vec2 GameBuildFlood::worldPositionOf(const qe::Node* node) {
    if (!node) return {};
    return node->parent() ? node->parent()->toWorld(node->position()) : node->position();
}

// There is one finger at a time: while one stands, further calls are ignored, even for another
// parent. removeFinger has to come first to move it.
void GameBuildFlood::placeFinger(qe::Node* parent, qe::Vec2 position, float scale, int z) {
    if (finger_ || !parent) return;
    finger_ = qe::Skeleton::create(kFingerSkeleton, scale);
    finger_->setAnimation(0, "animation", true);
    finger_->setPosition(position);
    finger_->setRotation(-30.f);
    parent->addChild(finger_, z);
}

void GameBuildFlood::removeFinger() {
    if (!finger_) return;
    finger_->removeFromParent();
    // Without this reset placeFinger would refuse to make another finger.
    finger_ = nullptr;
}
