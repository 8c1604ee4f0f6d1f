/*
 * Builds the level scene's layer, gives its children their links to one another, and takes it all
 * down when the player leaves. init reads which level is played, since the background and the
 * level test choose by that number, then makes the panel before the board, because the board is
 * handed the panel. Calls from both come back to this layer as listener, host or scene. The shop
 * and settings objects are shared singletons: attachSharedLayers moves them in, and leaveForHome
 * and the destructor stop or unlink what would otherwise carry on after the level.
 */
#include "level/GameBadCheer.h"

#include <cstdio>

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/LocalClock.h"
#include "core/SceneGlobals.h"
#include "core/SceneTargets.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/input/KeyListener.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/node/SpriteFrameCache.h"
#include "level/LevelDialogKit.h"
#include "core/TextSetter.h"
#include "engine/ui/Label.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/StoreCoinsLayer.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/StoreCoinsData.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {
// Registration runs as a side effect of initialising this constant; the comma operator then
// supplies the true that it stores.
const bool registered = (registerTargetScene(TARGET_SCENE_LEVEL, [] { return GameBadCheer::createScene(); }), true);
}

// A layer that can't be created leaves the scene named but empty, so a returned scene is no proof
// that a level was built.
qe::Scene* GameBadCheer::createScene() {
    auto* scene = qe::Scene::create();
    scene->setName("GameBadCheer");
    if (GameBadCheer* layer = create()) scene->addChild(layer);
    return scene;
}

GameBadCheer* GameBadCheer::create(const BankLayerWalnut::LevelSource& source) {
    return qe::create<GameBadCheer>(source);
}

GameBadCheer::~GameBadCheer() {
    // Undoes init's registration of this pointer, also for a layer whose init gave up on the panel
    // or the board after registering.
    unregisterSceneOperations(this);
    // The shared dialogs outlive the level: none may keep a link to a level that is gone.
    if (SettingLayer* dialog = SettingLayer::existingInstance(); dialog && dialog->levelScene() == this)
        dialog->setLevelScene(nullptr);
    forgetDialogs();
}

bool GameBadCheer::init(const BankLayerWalnut::LevelSource& source) {
    if (!qe::Layer::init()) return false;
    LareiraMesseageToAndroid(201);
    gameSceneType = 2;
    gameType = 2;
    gameBackType = 0;
    registerSceneOperations(kSceneOperationsLevel, this);

    m_idleDone = true;
    m_versions = getExpressaoInt("versions", 0);
    m_dailyChallenge = getDefaultAtuacao("bDailychallenge", 0) != 0;
    m_costume = getExpressaoInt("costume_select_cur", 0);
    UserData* profile = UserData::getInstance();
    // Counts from zero, so 0 is the first level. A daily challenge takes its number from a
    // separate profile value.
    m_levelIndex = m_dailyChallenge ? profile->getDailyLevelDescobrir() : profile->getBrotoId();
    // Frames have to be in the cache before sprites ask for them by name, so the sheet is added
    // ahead of the panel and of the createWithFrameName calls below.
    qe::SpriteFrameCache::instance().addSheet(DivideLayerPaddle::kFramesSheet);

    chargeEntryLife();
    addBackground();
    runLevelTableTest();
    m_storeBottom = qe::Sprite::createWithFrameName("scene_game_store_bottom.png");
    m_storeBottom->setPosition(545, 199);
    m_storeBottom->setVisible(false);
    addChild(m_storeBottom);
    m_fireOverlay = qe::Sprite::create("fossil/pour/dial_session.png");
    m_fireOverlay->setPosition(360, 640);
    m_fireOverlay->setScale(1.5f);
    m_fireOverlay->setVisible(false);
    addChild(m_fireOverlay, 0);
    buildMascot();

    m_panel = DivideLayerPaddle::create(source);
    // Giving up here leaves m_board null as well, because the board is made later and needs the
    // panel.
    if (!m_panel) return false;
    // The panel reaches this layer by two routes: booster and button events go to the listener,
    // while payment, board access and the level's state are asked of the host.
    m_panel->setListener(this);
    m_panel->setHost(this);
    addChild(m_panel);

    buildAimNodes();
    m_board = BankLayerWalnut::create(source);
    if (!m_board) return false;
    m_board->setListener(this);
    m_board->setSceneCalls(this);
    m_board->setPanelCalls(m_panel);
    addChild(m_board);
    // The panel went in with no z of its own; this lifts it over the board, which has none either.
    m_panel->setLocalZ(kPanelZ);

    attachSharedLayers();
    buildCoinToast();
    m_delayNode = qe::Sprite::create();
    addChild(m_delayNode);
    auto* keys = qe::KeyListener::create();
    keys->onReleased = [this](qe::KeyCode key, qe::Event* event) { onKeyReleased(key, event); };
    addKeyListener(keys);

    // Comes last because it writes into the toast and the panel built above. The coin shop does
    // not exist yet and is skipped.
    CursoLanguage();
    return true;
}

// Gives the number in the background's file name, from 0 to 15. Above level 19 it rises every ten
// levels and starts over every 150: level 149 gives 149 / 10 + 1 = 15, level 150 gives 0 / 10 + 1
// = 1, and level 1199 gives 15 again. From 1200 on it is 0.
int GameBadCheer::backgroundNumber() const {
    const int level = m_levelIndex;
    if (level >= 1200) return 0;
    if (level >= 150) return (level % 150) / 10 + 1;
    if (level <= 19) {
        // Test groups 1 and 2 fix one picture for levels 0 to 19, by screen height. Another group
        // falls through to the general rule: 1 for levels 0 to 9, 2 for 10 to 19.
        const int group = BruxelasTestParam("test_game_bg", true);
        if (group == 2) return is_18Aro() ? 4 : 3;
        if (group == 1) return is_18Aro() ? 2 : 1;
    }
    return level / 10 + 1;
}

void GameBadCheer::addBackground() {
    char file[32];
    std::snprintf(file, sizeof file, "bg_%d.jpg", backgroundNumber());
    auto* background = qe::Sprite::create(file);
    background->setAnchor({0.5f, 0.5f});
    background->setPosition(360, 640);
    background->setScale(1.41f);
    addChild(background);
}

// The alternative level set is drawn once per profile, when the second level first starts.
void GameBadCheer::runLevelTableTest() {
    if (m_levelIndex == 1 && getDefaultAtuacao("has1", 0) == 0) {
        OutroDefaultBool("has1", true);
        // A positive odd value stores test_lv 2 and bLevelTest true; otherwise 1 and false are
        // stored.
        const bool second = getAusenciade() % 2 == 1;
        FormatoDefaultInt("test_lv", second ? 2 : 1);
        onEvent("test_lv", second ? "2i" : "1i");
        OutroDefaultBool("bLevelTest", second);
    } else if (m_levelIndex == 2 && getDefaultAtuacao("has2", 0) == 0) {
        // One report per profile of the group drawn a level earlier. If no draw was stored, no
        // event is sent, yet has2 is set and the report is not tried again.
        OutroDefaultBool("has2", true);
        const int group = getExpressaoInt("test_lv", 0);
        if (group == 2) onEvent("test_lv", "2r");
        else if (group == 1) onEvent("test_lv", "1r");
    }
}

void GameBadCheer::buildAimNodes() {
    m_superSightFlash = qe::Sprite::create("fil_shy.png");
    m_superSightFlash->setPosition(360, 270);
    m_superSightFlash->setVisible(false);
    addChild(m_superSightFlash);
    m_aimGlow = qe::ParticleSystem::create("motion/pt_jus_size.plist");
    m_aimGlow->setAnchor({0.5f, 0.5f});
    m_aimGlow->setScale(1.3f);
    m_aimGlow->setVisible(false);
    m_aimGlow->setPosition(360, 270);
    addChild(m_aimGlow);
    m_aimArrow = qe::Sprite::createWithFrameName("arrow_red.png");
    m_aimArrow->setPosition(360, 270);
    // Anchored at the middle of its lower edge, so that turning the arrow swings it about (360,
    // 270) and not about its own centre.
    m_aimArrow->setAnchor({0.5f, 0.f});
    m_aimArrow->setVisible(false);
    addChild(m_aimArrow);
}

// The shared singletons outlive the scene: each is taken from its old parent and added here.
void GameBadCheer::attachSharedLayers() {
    StoreCoinsData* poller = StoreCoinsData::getInstance();
    m_storeData = moveInto(poller, this, kPurchasePollZ);

    settings_ = std::make_unique<SettingLayerHost>(this, kSettingsZ, kPickerZ);
    settings_->attachSettings();
    // The destructor clears this link only while it still points here, so a newer level that has
    // taken the dialog over keeps its own.
    if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->setLevelScene(this);
    m_settingAd = nullptr;

    // The full-screen promotion starts afresh in the level: what ran on it elsewhere stops.
    NodeBigWashingtonSkate* bigAd = NodeBigWashingtonSkate::getInstance();
    moveInto(bigAd, this, kBigAdZ, Cleanup::StopActions);
    bigAd->setVisible(false);
    bigAd->intActAction();
    bigAd->hideBottomButtom();
    m_bigAd = bigAd;
    // The more-games panel stands ready in the scene; its timeline keeps it closed until it opens.
    RollerskatingMoresGame* more = RollerskatingMoresGame::getInstance();
    moveInto(more, this, kMoreGamesZ, Cleanup::KeepActions, [](RollerskatingMoresGame* m) {
        m->intActAction();
        // Stopping first ends a refresh still running from elsewhere before a new one begins.
        m->stopRefresh();
        m->startRefresh();
        m->setVisible(true);
    });
    m_moreGames = more;
}

void GameBadCheer::buildCoinToast() {
    m_toast = qe::Layout::load(kToastLayout);
    if (is_18Aro()) m_toast->setPositionY(m_toast->positionY() + 160.f);
    addChild(m_toast, kToastZ);
    // Names with a slash are paths down from the toast's root; one that isn't found is passed
    // over.
    for (const char* hidden : {"add_gold_panel", "btn_touch_catch", "add_gold_panel/gift_ani",
                               "add_gold_panel/gift_tool_color", "add_gold_panel/add_color_mub",
                               "add_gold_panel/gift_tool_live", "add_gold_panel/add_live_mub",
                               "add_gold_panel/live_2_hr", "add_gold_panel/live_2_hr_mub"})
        if (qe::Node* node = qe::findNode(m_toast, hidden)) node->setVisible(false);
    m_toastMask = qe::Sprite::createWithFrameName("mask.png");
    m_toastMask->setPosition(360, is_18Aro() ? 720.f : 640.f);
    m_toastMask->setScale(10.f, 20.f);
    m_toastMask->setVisible(false);
    addChild(m_toastMask, kToastMaskZ);
}

void GameBadCheer::CursoLanguage() {
    if (auto* title = qe::nodeAt<qe::ui::Label>(m_toast, "add_gold_panel/tx_you_have_got")) setMaeString(title, 60);
    if (m_storeLayer) m_storeLayer->CursoLanguage();
    if (m_panel) m_panel->CursoLanguage();
}

void GameBadCheer::stopSchedule() {
    unschedule(kTickKey);
    // The flag starts true, so the shared block's refresh also stops in a level that never showed
    // it over a dialog. It keeps running when the block did not come from the panel.
    if (m_promoFromPanel)
        if (NewSpendGardenNode* block = NewSpendGardenNode::getInstance()) block->stopRefresh();
}

void GameBadCheer::onBtnNext() {
    m_playStarted = false;
    leaveForHome();
}

void GameBadCheer::leaveForHome() {
    // The panel outlives this scene, so its refresh would go on after the level. The cast is
    // needed because the member is held as a plain node.
    if (auto* more = dynamic_cast<RollerskatingMoresGame*>(m_moreGames)) more->stopRefresh();
    stopSchedule();
    EmbreveCaches();
    replaceWithLoadingScene(TARGET_SCENE_HOME);
}

void GameBadCheer::operateAllEducadoAndEducadamente(qe::Node* node, OperateFlag flag) {
    // A node that isn't running ends the walk for its whole subtree, not just for itself.
    if (!node || !node->isRunning()) return;
    if (flag == OPERATE_RESUME) node->resume();
    else if (flag == OPERATE_PAUSE) node->pause();
    // The list is copied, so a change to the node's children during the walk can't invalidate the
    // loop.
    const std::vector<qe::Node*> children = node->children();
    for (qe::Node* child : children) operateAllEducadoAndEducadamente(child, flag);
}
