/*
 * Shows the dialog that confirms a bought booster and tells the owner once it has closed. init
 * loads the layout and finds the nodes, InitActAction then attaches the timeline, and show picks
 * the one booster to display. The OK button leads through closeDialog, which plays the closing
 * frames, to finishClosing, which hides the layer and reports to the host and the owner. The open_
 * and closing_ flags keep a close from running twice.
 */
#include "level/AcrossBoostersBuyOkHmn.h"

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/BoosterPurchaseOwner.h"
#include "level/LevelDialogKit.h"

namespace {
// Frame ranges in the layout's timeline: 0 to 35 opens, 40 to 105 is the button's idle range, 182
// to 204 closes.
constexpr int kOpenEnd = 35;
constexpr int kIdleStart = 40;
constexpr int kIdleEnd = 105;
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
// Seconds from the start of the closing frames until the layer hides. It is not derived from the
// frame range, so the two have to be changed together.
constexpr double kCloseDelay = 1.0 / 3.0;

struct BoughtNode {
    ShowBuyToolType type;
    const char* node;
    int titleText;  // 0: the layout's own title
};
// boosters_ and titles_ are filled in this order and share its indexes, so a new row also needs
// kBoosterNodes raised.
constexpr BoughtNode kNodes[AcrossBoostersBuyOkHmn::kBoosterNodes] = {
    {BUY_TOOL_SUPER_SIGHT, "booster_super_sight", 90},
    {BUY_TOOL_SUPER_SWAP, "booster_super_swap", 92},
    {BUY_TOOL_PARROT_BUBBLE, "booster_parrot_bubble", 94},
    {BUY_TOOL_COLOR_BUBBLE, "booster_color_bubble", 96},
    {BUY_TOOL_RED_LANTERN, "booster_red_lantern", 98},
    {BUY_TOOL_GREEN_LANTERN, "booster_green_lantern", 100},
    {BUY_TOOL_BLUE_LANTERN, "booster_blue_lantern", 102},
    {BUY_TOOL_YELLOW_LANTERN, "booster_yellow_lantern", 104},
    {BUY_TOOL_ANTI_DEATH, "booster_anti_death", 106},
    {BUY_TOOL_ANTI_BADBOON, "booster_anti_badboon", 108},
    {BUY_TOOL_ADD_BUBBLES, "booster_add_bubble", 110},
    {BUY_TOOL_ANTI_DARK_POWERS, "booster_anti_dark_powers", 226},
    {BUY_TOOL_DELETE_FIVE_BUBBLES, "booster_delect_five_bubble", 0},
    {BUY_TOOL_PLAY_ADD_BUBBLES, "booster_play_add_bubble", 0},
    {BUY_TOOL_PLAY_LIGHTNING, "booster_play_lightning", 0},
};
}  // namespace

AcrossBoostersBuyOkHmn* AcrossBoostersBuyOkHmn::m_instance = nullptr;

AcrossBoostersBuyOkHmn* AcrossBoostersBuyOkHmn::getInstance() {
    return KeptInstance<AcrossBoostersBuyOkHmn, m_instance>::get();
}

void AcrossBoostersBuyOkHmn::releaseInstance() { KeptInstance<AcrossBoostersBuyOkHmn, m_instance>::release(); }

AcrossBoostersBuyOkHmn::~AcrossBoostersBuyOkHmn() {
    // Clears the shared pointer only when it points here, so destroying another instance does not
    // lose the shared one.
    if (m_instance == this) m_instance = nullptr;
}

bool AcrossBoostersBuyOkHmn::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    qe::Node* menu = qe::keptNodeAt<qe::Node>(this, root_, "menu_boosters_ok");
    btnOk_ = qe::keptNodeAt<qe::ui::Button>(this, menu, "btn_ok");
    txOkay_ = qe::keptNodeAt<qe::ui::Label>(this, btnOk_, "tx_okay");
    txTitle_ = qe::keptNodeAt<qe::ui::Label>(this, menu, "tx_title");
    txComplete_ = qe::keptNodeAt<qe::ui::Label>(this, menu, "tx_complete");
    for (std::size_t i = 0; i < boosters_.size(); ++i) {
        boosters_[i] = qe::keptNodeAt<qe::Node>(this, menu, kNodes[i].node);
        titles_[i] = qe::keptNodeAt<qe::ui::Label>(this, boosters_[i], "text_title");
    }
    bindDialogTouch(this, btnOk_, &AcrossBoostersBuyOkHmn::onBtnOkTouch);
    setPosition(0, is_18Aro() ? 80.f : 0.f);
    setVisible(false);
    return true;
}

// Needs root_, so it must come after init. Until it has run, show and closeDialog skip their
// timeline playback.
void AcrossBoostersBuyOkHmn::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
    open_ = false;
    closing_ = false;
}

void AcrossBoostersBuyOkHmn::CursoLanguage() {
    setMaeString(txTitle_, 89, 0, 0);
    setMaeString(txComplete_, 112, 0, 0);
    // Entries with title number 0 keep the text that came with the layout.
    for (std::size_t i = 0; i < boosters_.size(); ++i)
        if (kNodes[i].titleText) setMaeString(titles_[i], kNodes[i].titleText, 0, 0);
    setMaeString(txOkay_, 11, 0, 0);
    // The fit depends on the text's size, so it follows the text change.
    fitDialogLabel(txOkay_, 140.f, 50.f);
}

void AcrossBoostersBuyOkHmn::show(ShowBuyToolType type, int value) {
    CursoLanguage();
    value_ = value;
    type_ = type;
    setVisible(true);
    open_ = true;
    closing_ = false;
    setWidgetEnabled(btnOk_, true);
    // Closed goes out before opened, so the last state the host hears is an open dialog.
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    enterLayerBostonEffect(this);
    if (timeline_) timeline_->play(0, kOpenEnd, false);
    stopDiscarAni(btnOk_);
    showPacienteAni(btnOk_, timeline_.get(), kIdleStart, kIdleEnd, 0);
    // One pass shows the match and hides the rest, clearing the booster of an earlier show. A type
    // that is not in the table leaves them all hidden.
    for (std::size_t i = 0; i < boosters_.size(); ++i) boosters_[i]->setVisible(kNodes[i].type == type);
}

void AcrossBoostersBuyOkHmn::onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    // Stops further taps during the closing frames; show turns the button on again.
    setWidgetEnabled(btnOk_, false);
    closeDialog();
}

void AcrossBoostersBuyOkHmn::closeDialog() {
    if (!open_ || closing_) return;
    closing_ = true;
    exitCopoSoundEffect(this);
    stopDiscarAni(btnOk_);
    if (timeline_) timeline_->play(kCloseStart, kCloseEnd, false);
    // The end hangs on this delay and not on the timeline, so closing also completes when no
    // timeline was loaded.
    runAction(qe::act::sequence({qe::act::delay(kCloseDelay), qe::act::call([this] { finishClosing(); })}));
}

void AcrossBoostersBuyOkHmn::finishClosing() {
    setVisible(false);
    // The flags are cleared before the owner is told, so the dialog is already in its closed state
    // when buyOkType runs.
    open_ = false;
    closing_ = false;
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    if (!owner_) return;
    // Outside a level the host hears opened again right after closed, so it ends on the open
    // state.
    if (!owner_->purchasesInLevel()) LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    owner_->buyOkType(type_);
}
