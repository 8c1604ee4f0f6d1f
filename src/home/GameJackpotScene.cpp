// The coin-drop scene: set-up, texts, the close and coin-shop buttons.
#include "home/GameJackpotScene.h"

#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "shop/ScenePurchases.h"

namespace {
// Sets up the coin-drop scene and answers its plain buttons. The initialiser here registers
// createScene for the coin-drop target during static initialisation, and createScene joins a
// physics scene to the layer. init loads the layout, then has takeNodes store the nodes that the
// bodies, obstacles, texts and drop code use, so that step must precede theirs. state_ links the
// close button to the drop: leaving is possible only while it is Idle.
const bool registered = (registerTargetScene(TARGET_SCENE_COIN_DROP, &GameJackpotScene::createScene), true);

constexpr int kTimelineLoopEnd = 60;
constexpr int kSkeletonZ = 1000;

void setText(qe::Node* root, std::string_view path, const std::string& text) {
    qe::nodeAt<qe::ui::Label>(root, path)->setText(text);
}
}  // namespace

qe::Scene* GameJackpotScene::createScene() {
    auto* scene = qe::Scene::createWithPhysics();
    scene->setName("GameJackpotScene");
    // Gravity pulls down at 500 units a second squared. It applies to the whole world, but the
    // ball is exempt at first, as buildBodies turns gravity off for it.
    scene->physicsWorld()->setGravity({0, -500});
    GameJackpotScene* layer = create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (!layer) return scene;
    // world_ is null until this call, so nothing in the layer's init may rely on it.
    layer->setPhyWorld(scene->physicsWorld());
    scene->addChild(layer);
    return scene;
}

// Undoes the registration made in init, so that no purchase is routed to a layer that is gone.
GameJackpotScene::~GameJackpotScene() { unregisterSceneOperations(this); }

// The listener captures this and is registered under it as owner; it passes contacts on to
// onContactBegin. A null world is stored, but nothing is listened to.
void GameJackpotScene::setPhyWorld(qe::PhysicsWorld* world) {
    world_ = world;
    if (world_)
        world_->addContactListener(this, [this](const qe::PhysicsContact& contact) { onContactBegin(contact); });
}

bool GameJackpotScene::init() {
    if (!qe::Layer::init()) return false;
    gameType = 6;
    registerSceneOperations(kSceneOperationsCoinDrop, this);
    // The home's reading of the profile version: a profile that never wrote one is treated
    // as the first version.
    profileVersion_ = getExpressaoInt("versions", 1);
    qe::SpriteFrameCache::instance().addSheet(kSheet);

    root_ = qe::Layout::load(kLayout);
    addChild(root_);
    timeline_ = qe::Timeline::load(kLayout);
    root_->runAction(timeline_.get());
    // Loops the idle lights and movement of the layout; JardimJackpotState starts the same range
    // again after a prize.
    timeline_->play(0, kTimelineLoopEnd, true);
    // The order of these three is fixed: bodies need the ball, board and bucket nodes, and the
    // obstacles begin to move only once they have their bodies.
    takeNodes();
    buildBodies();
    startObstacles();

    showDropDisplay();
    updateCoinsPanela();
    auto* touches = qe::TouchListener::create();
    // Together with onTouchBegan, which accepts every touch, this keeps taps from passing through
    // to whatever lies behind the scene.
    touches->setSwallow(true);
    touches->onBegan = [this](qe::Touch* t, qe::Event* e) { return onTouchBegan(t, e); };
    touches->onEnded = [this](qe::Touch* t, qe::Event* e) { onTouchEnded(t, e); };
    addTouchListener(touches);
    setUpPurchases();
    scheduleUpdate();
    CursoLanguage();
    // Comes last, when the labels, purchases and drop display it may have to update are in place.
    refundPendingDrop();
    return true;
}

// Finds the layout's nodes from the outside in, since each lookup starts at a parent found before
// it. It also sets their first state: screen-dependent positions, fixed prices and prizes, and
// everything that belongs to a win hidden.
void GameJackpotScene::takeNodes() {
    const bool tall = is_18Aro() != 0;
    jackpot_ = qe::findNode(root_, "jackpot");
    // A layout without a jackpot node is searched from its root instead.
    if (!jackpot_) jackpot_ = root_;
    common_ = qe::keptNodeAt<qe::Node>(this, jackpot_, "common");
    qe::nodeAt<qe::Node>(root_, "bg_1")->setVisible(!tall);
    qe::nodeAt<qe::Node>(root_, "bg_2")->setVisible(tall);

    closeButton_ = qe::keptNodeAt<qe::ui::Button>(this, jackpot_, "btn_close");
    // On a tall screen the button sits 120 units higher, and so does the top bar below, which
    // keeps the two level.
    closeButton_->setPositionY(tall ? 707.73f : 587.73f);
    dropButton_ = qe::keptNodeAt<qe::ui::Button>(this, common_, "btn_drop");
    dropLabel_ = qe::keptNodeAt<qe::ui::Label>(this, dropButton_, "tx_drop");
    paidDisplay_ = qe::keptNodeAt<qe::Node>(this, common_, "img_cost/dorp_type_1");
    costLabel_ = qe::keptNodeAt<qe::ui::Label>(this, paidDisplay_, "tx_cost");
    // Both displays have a label named mub: here it shows the price, in the free display the
    // number of free drops.
    setText(paidDisplay_, "mub", std::to_string(jackpot::kDropPrice));
    freeDisplay_ = qe::keptNodeAt<qe::Node>(this, common_, "img_cost/dorp_type_2");
    freeTitle_ = qe::keptNodeAt<qe::ui::Label>(this, freeDisplay_, "tx_free");
    freeCount_ = qe::keptNodeAt<qe::ui::Label>(this, freeDisplay_, "mub");
    topBar_ = qe::keptNodeAt<qe::Node>(this, jackpot_, "top_ui");
    topBar_->setPositionY(tall ? 708.88f : 588.88f);
    goldLabel_ = qe::keptNodeAt<qe::ui::Label>(this, topBar_, "gold_num");
    setText(common_, "image_gold_panel/tx_gold_num", "10000");
    setText(common_, "panel_3/tx_gold", std::to_string(jackpot::kCoinPrize));
    setText(common_, "panel_7/tx_gold", std::to_string(jackpot::kCoinPrize));

    ball_ = qe::keptNodeAt<qe::Node>(this, common_, "img_jackpot");
    bucket_ = qe::keptNodeAt<qe::Node>(this, common_, "node_jackpot");
    for (int i = 0; i < jackpot::kPegCount; ++i) {
        // Light dot_5 is stored at index 4, while buildBodies gives the peg dot_5 the tag 5; going
        // from tag to light means subtracting 1.
        qe::Node* light = qe::keptNodeAt<qe::Node>(this, common_, "dot_light/dot_" + std::to_string(i + 1));
        light->setVisible(false);
        pegLights_[static_cast<std::size_t>(i)] = light;
    }

    successPanel_ = qe::keptNodeAt<qe::Node>(this, jackpot_, "node_success");
    successPanel_->setVisible(false);
    if (tall) successPanel_->setPositionY(80);
    qe::Node* success = qe::keptNodeAt<qe::Node>(this, successPanel_, "success");
    for (std::size_t i = 0; i < prizeIcons_.size(); ++i) {
        // Icon success_1 is stored at index 0; PassaporteImgSuccessAni takes the number from the
        // name, not the index.
        prizeIcons_[i] = qe::keptNodeAt<qe::Node>(this, success, "success_" + std::to_string(i + 1));
        prizeIcons_[i]->setVisible(false);
    }
    touchMask_ = qe::keptNodeAt<qe::ui::Button>(this, success, "btn_touch_mask");
    // Stays off until the prize panel is up and the board has been reset; PorSuccess turns it on
    // then.
    touchMask_->setEnabled(false);
    wonLabel_ = qe::keptNodeAt<qe::ui::Label>(this, success, "tx_you_have_got");
    rays_ = qe::keptNodeAt<qe::Node>(this, success, "light_ro");
    prizeLight_ = qe::keptNodeAt<qe::Node>(this, success, "img_light");

    title_ = qe::Skeleton::create("spine/title.skel", "spine/title.atlas");
    title_->setAnchor({0.5f, 0.5f});
    title_->setPosition(0, 519);
    title_->setAnimation(0, "animation", true);
    jackpot_->addChild(title_, kSkeletonZ);
    light_ = qe::Skeleton::create("spine/light.skel", "spine/light.atlas");
    light_->setAnchor({0.5f, 0.5f});
    light_->setPosition(-6, 0);
    light_->setAnimation(0, "animation2", true);
    jackpot_->addChild(light_, kSkeletonZ);

    bindDialogTouch(this, closeButton_, &GameJackpotScene::onBtnCloseWashington);
    bindDialogTouch(this, dropButton_, &GameJackpotScene::onPatimDropTouch);
    bindDialogTouch(this, qe::findNode(topBar_, "btn_add_gold"), &GameJackpotScene::onEngracadoShowShopAndardepatinsTouch);
    bindDialogTouch(this, touchMask_, &GameJackpotScene::onLagoCloseNodeEnfermeiraTouch);
}

// Each label is fitted after its text is set, because the room it takes depends on the new words.
void GameJackpotScene::CursoLanguage() {
    setMaeString(dropLabel_, 369);
    setMaeString(costLabel_, 370);
    setMaeString(freeTitle_, 61);
    fitDialogLabel(freeTitle_, 90, 32);
    setMaeString(wonLabel_, 60);
    fitDialogLabel(wonLabel_, 350, 47);
}

// Refused while a ball is falling or a prize is being shown, so a paid drop cannot be left
// halfway.
void GameJackpotScene::onBtnCloseWashington(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || state_ != DropState::Idle) return;
    // Updates stop before the scene is replaced, so no further frame works on a scene that is on
    // its way out.
    unscheduleUpdate();
    replaceWithLoadingScene(TARGET_SCENE_HOME);
}

void GameJackpotScene::onEngracadoShowShopAndardepatinsTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonTapped(sender, type)) EsquiStoreCoinsLayer();
}

bool GameJackpotScene::onTouchBegan(qe::Touch*, qe::Event*) { return true; }

void GameJackpotScene::onTouchEnded(qe::Touch*, qe::Event*) {}
