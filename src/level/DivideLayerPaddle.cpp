/*
 * Builds the in-level panel: it loads the layout, keeps pointers to its nodes, sets which of them
 * start hidden and connects the gold, menu and gift buttons. init() reads the profile settings,
 * then buildLayout() fills the node members, and the text, data and booster steps follow because
 * they come after the nodes exist. Taps leave the panel by two routes: the coin shop is asked of
 * host_, the settings of owner_. Both pointers are set from outside after creation, so the
 * handlers test them before use.
 */
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "core/SettingsHelpers.h"
#include "level/LevelDialogKit.h"

namespace {
// The four lanterns' flights and the star burst, made from memory once read.
constexpr const char* kParticleFiles[5] = {"pt_lea_dirty.plist", "pt_wor_dim.plist", "pt_ide_build.plist",
                                           "pt_you_meta.plist", "pt_imp_praise.plist"};
}  // namespace

DivideLayerPaddle* DivideLayerPaddle::create(const BankLayerWalnut::LevelSource& source) {
    return qe::create<DivideLayerPaddle>(source);
}

DivideLayerPaddle::~DivideLayerPaddle() = default;

// The format must take exactly one int. The buffer holds 23 characters and the terminator; the
// longest int, -2147483648, uses 11, which leaves 12 for the format's other text. Anything longer
// is cut off, not overrun.
void DivideLayerPaddle::showNumber(qe::ui::Label* label, const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    label->setText(text);
}

// Looks a path up from the given node, or from root_ when none is given, so root_ must be loaded
// first. A path that isn't found yields a new hidden node owned by the panel instead of null,
// which lets callers hide, move or search it without a test. Each failed lookup adds another such
// node.
qe::Node* DivideLayerPaddle::need(const char* path, qe::Node* from) {
    qe::Node* found = qe::findNode(from ? from : root_, path);
    if (found) return found;
    auto* standIn = qe::Node::create();
    standIn->setVisible(false);
    addChild(standIn);
    return standIn;
}

bool DivideLayerPaddle::init(const BankLayerWalnut::LevelSource& source) {
    if (!qe::Layer::init()) return false;
    source_ = source;
    setTime(60.f);
    profileVersion_ = getExpressaoInt("versions", 1);
    isDailyChallenge_ = getDefaultAtuacao("bDailychallenge", 0) != 0;
    watchDoubleSeeds_ = getDefaultAtuacao("watch_double_seeds", 0) != 0;
    // Must precede the calls below: until it has run, the node members are still null.
    if (!buildLayout()) return false;
    CursoLanguage();
    initData();
    updateToolLadoaladoState();
    usedToolFreeOlharPraia();
    return true;
}

bool DivideLayerPaddle::buildLayout() {
    // The sheet is registered before the layout loads, so its frames are already in the cache by
    // then.
    qe::SpriteFrameCache::instance().addSheet(kFramesSheet);
    root_ = qe::Layout::loadForScreen(kLayout);
    addChild(root_);
    rootTimeline_ = qe::Timeline::load(kLayout);
    root_->runAction(rootTimeline_);
    rootTimeline_->showFrame(0);

    // Comes before the other steps because it sets addGoldButton_ and menuButton_, which
    // bindButtons() uses, and uiAnimation_, which is moved at the end of this method.
    keepTopBar();
    bindButtons();
    buildBoosterBar();
    buildLanterns();
    keepOutOfMovesNodes();
    keepGiftNodes();
    uiAnimation_->setPositionY(is_18Aro() ? 80.f : 0.f);
    loadParticleDefinitions();
    return true;
}

void DivideLayerPaddle::keepTopBar() {
    // The layout holds two top bars, and the screen's shape picks one: top_ui_2 on a tall screen,
    // top_ui_1 otherwise. The other is hidden. The lookups below start at topBar_, so the same
    // child paths serve either bar.
    const bool tall = is_18Aro() != 0;
    need(tall ? "top_ui_1" : "top_ui_2")->setVisible(false);
    topBar_ = need(tall ? "top_ui_2" : "top_ui_1");
    topBar_->setVisible(true);
    qe::Node* left = need("left_panel", topBar_);
    targetLabel_ = needAs<qe::ui::Label>("target_mub", left);
    freedLabel_ = needAs<qe::ui::Label>("remove_mub", left);
    scoreLabel_ = needAs<qe::ui::AtlasLabel>("score_mub", left);
    pandaIcon_ = need("img_panda", left);
    addGoldButton_ = needAs<qe::ui::Button>("coins/btn_add_gold", left);
    goldLabels_[0] = needAs<qe::ui::Label>("coins/gold_num", left);
    clockLabel_ = needAs<qe::ui::Label>("time/tx_time", left);
    seedsLabel_ = needAs<qe::ui::Label>("experience/experience_num", left);
    need("right_panel", topBar_);
    bgLight_ = need("bg_light", topBar_);
    bgLight_->setVisible(false);
    loadingBarPanel_ = need("loading_bar_panel", topBar_);
    scoreBar_ = needAs<qe::ui::LoadingBar>("loading_bar", loadingBarPanel_);
    scoreBarWidth_ = scoreBar_->contentSize().width;
    static constexpr const char* kStars[3] = {"star_1", "star_2", "star_3"};
    static constexpr const char* kBright[3] = {"star_bright_1", "star_bright_2", "star_bright_3"};
    static constexpr const char* kRot[3] = {"star_bright_rot_1", "star_bright_rot_2", "star_bright_rot_3"};
    // Index 0 holds star_1 and its two bright nodes, index 2 those of star_3, so one index
    // addresses all three parts of a star.
    for (int i = 0; i < 3; ++i) {
        starMarks_[i] = need(kStars[i], loadingBarPanel_);
        starBright_[i] = need(kBright[i], loadingBarPanel_);
        starBrightRot_[i] = need(kRot[i], loadingBarPanel_);
    }
    sparkle_ = need("particle", loadingBarPanel_);
    // Hangs on the bar's panel and not on sparkle_, so its position is in the panel's coordinates.
    sparkleParticle_ = qe::ParticleSystem::create("motion/pt_ann_declaration.plist");
    sparkleParticle_->setAnchor({0.5f, 0.5f});
    sparkleParticle_->setPosition(1, 18);
    loadingBarPanel_->addChild(sparkleParticle_);

    // From here the lookups start at root_ again: these nodes lie outside the two top bars and are
    // shared by both screen shapes.
    comboPanel_ = need("score_multiple_panel");
    comboPanel_->setVisible(false);
    bottomComboPanel_ = need("bottom_score_multiple_panel");
    bottomComboPanel_->setVisible(false);
    pandaSavedText_ = needAs<qe::ui::Label>("tx_panda_be_saved");
    pandaSavedText_->setVisible(false);
    pandaSavedText_->setPosition(360, 600);
    storeNode_ = need("store_bubble_node");
    remainLabel_ = needAs<qe::ui::Label>("remain_num", storeNode_);
    remainRedLabel_ = needAs<qe::ui::Label>("remain_red_num", storeNode_);
    remainRedLabel_->setVisible(false);
    addCountLabel_ = needAs<qe::ui::Label>("add_bubble_count", storeNode_);
    addCountLabel_->setVisible(false);
    need("store_num_panel", storeNode_);
    storePanelTop_ = need("store_panel_top", storeNode_);
    storeBubble_ = need("store_bubble", storeNode_);
    rotationArrow_ = need("rotation_arrow", storeNode_);

    readyGoPanel_ = need("ready_go_panel");
    txReadyGo_ = needAs<qe::ui::Label>("tx_ready_go", readyGoPanel_);
    txMovesLeft_ = needAs<qe::ui::Label>("tx_moves_left", readyGoPanel_);
    txYouWin_ = needAs<qe::ui::Label>("tx_you_win", readyGoPanel_);
    txGoodLuck_ = needAs<qe::ui::Label>("tx_good_luck", readyGoPanel_);
    // The casts give the braced list a single element type, which the loop needs. The texts are
    // hidden one by one as well as their panel, so showing the panel alone brings up no text.
    for (qe::Node* n : {readyGoPanel_, static_cast<qe::Node*>(txReadyGo_), static_cast<qe::Node*>(txMovesLeft_),
                        static_cast<qe::Node*>(txYouWin_), static_cast<qe::Node*>(txGoodLuck_)})
        n->setVisible(false);

    bottomUi_ = need("bottom_ui");
    menuButton_ = needAs<qe::ui::Button>("btn_menu", bottomUi_);
    menuButton_->setVisible(false);
    redDot_ = need("red_dot", menuButton_);
    redDot_->setVisible(false);
    need("red_dotNum", redDot_);
    toolMask_ = need("tool_mask");

    uiAnimation_ = need("ui_animation");
    // The intro has its own timeline on uiAnimation_, separate from rootTimeline_, so either can
    // play without moving the other.
    uiTimeline_ = qe::Timeline::load(kIntroLayout);
    uiAnimation_->runAction(uiTimeline_);
    uiTimeline_->showFrame(0);
    touchCatch_ = needAs<qe::ui::Button>("btn_touch_catch", uiAnimation_);
    introPanel_ = need("action_node/panel", uiAnimation_);
    readySkeleton_ = need("ready_skeleton", introPanel_);
    readyAniPos_ = need("ani_pos", readySkeleton_);
    txSave_ = needAs<qe::ui::Label>("tx_save", uiAnimation_);
    hideFoxFast_ = needAs<qe::ui::Button>("btn_hide_foxpanel_fast", uiAnimation_);
}

void DivideLayerPaddle::keepGiftNodes() {
    openBoxCatch_ = needAs<qe::ui::Button>("btn_open_box_catch");
    openBoxCatch_->setVisible(false);
    openBoxCatch_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { BruxelasPanoGetGiftTouch(s, t); });
    // The order fixes the index in giftIcons_: ico_color is 0 and ico_death is 7. A new icon needs
    // kGiftIconCount raised with it.
    static constexpr const char* kIcons[kGiftIconCount] = {"ico_color",   "ico_swap",   "ico_lightning",  "ico_add_3_bubble",
                                                           "ico_sight",   "ico_badboon", "ico_darkpowers", "ico_death"};
    for (int i = 0; i < kGiftIconCount; ++i) {
        qe::Node* icon = need(kIcons[i], openBoxCatch_);
        // The icon leaves the catch button for the panel, so hiding that button no longer hides
        // the icon. It waits, hidden, at (360, 640).
        moveInto(icon, this, 10);
        icon->setVisible(false);
        icon->setPosition(360, 640);
        if (qe::Node* light = qe::findNode(icon, "ico_rot_light")) light->setLocalZ(-1);
        giftIcons_[i] = icon;
    }
}

void DivideLayerPaddle::bindButtons() {
    auto shop = [this](qe::Object* s, qe::ui::TouchEventType t) { onEngracadoShowShopAndardepatinsTouch(s, t); };
    addGoldButton_->setTouchHandler(shop);
    menuButton_->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { AnoSettingCallBack(s, t); });
}

void DivideLayerPaddle::loadParticleDefinitions() {
    // The slot follows the file's place in kParticleFiles: 0 to 3 for the lanterns, 4 for the star
    // burst. A definition that can't be had leaves its slot an empty value, and the loop goes on.
    for (int i = 0; i < 5; ++i)
        if (const qe::Value* def = qe::particleDefinition(kParticleFiles[i])) particleDefs_[i] = *def;
}

// Both gold buttons open the coin shop, unless a guide waits for a tap on the colour button.
void DivideLayerPaddle::onEngracadoShowShopAndardepatinsTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    // The guide is tested first, so while it waits the tap never reaches dialogButtonTapped.
    if (tipSeventeenWaiting_ || !dialogButtonTapped(sender, type)) return;
    if (host_) host_->EsquiStoreCoinsLayer();
}

void DivideLayerPaddle::AnoSettingCallBack(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type)) return;
    // owner_ is tested before it is asked whether the button is enabled. The click sound and the
    // hiding come after all four conditions, so a refused tap is silent and changes nothing here.
    if (!owner_ || !menuMudancaTouch() || !owner_->TerraPropTerraBtnEnable() || tipSeventeenWaiting_) return;
    playComparativoEffect(kDialogClickSound);
    HideTopBarato();
    owner_->PresenteAuditorioNotifySettingBtn();
}
