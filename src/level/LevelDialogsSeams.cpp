// SEAM: the pre-level, level-complete, level-failed and buy-lives dialogs are shells until
// their own files replace this one: each is a hidden layer with the public operations of its
// header, doing nothing.
#include "level/BreatheLoseLayer.h"
#include "level/GameMonkeyLaterLayer.h"
#include "level/GamePassLayer.h"
#include "level/LakePlayLayer.h"

namespace {
// Creates the dialog on first use and gives the same one back afterwards. A failed creation leaves
// the slot null, so this call returns null and the next one tries again.
template <typename Dialog>
Dialog* keptInstance(Dialog*& slot) {
    if (!slot) {
        slot = Dialog::create();
        // This reference belongs to the slot. It keeps the dialog alive while it has no parent,
        // and releaseKept gives it back.
        if (slot) slot->retain();
    }
    return slot;
}

// The slot is emptied before the dialog is touched, so nothing reached during the removal can find
// a dialog on its way out through the slot. An empty slot is fine: the call then does nothing.
template <typename Dialog>
void releaseKept(Dialog*& slot) {
    Dialog* dialog = slot;
    slot = nullptr;
    if (!dialog) return;
    // Leaving the parent comes first; the slot's reference keeps the dialog valid until the
    // release after it.
    dialog->removeFromParent();
    dialog->release();
}
}  // namespace

// The pre-level dialog's own sources define these same methods. A program can link only one
// definition of each, so this block has to go when those sources join the build.
LakePlayLayer* LakePlayLayer::m_gamePlayLayer = nullptr;
LakePlayLayer* LakePlayLayer::getInstance() { return keptInstance(m_gamePlayLayer); }
void LakePlayLayer::releaseInstance() { releaseKept(m_gamePlayLayer); }
// Covers a dialog destroyed by another route than releaseInstance. The comparison matters: an
// instance that is not the kept one must not clear the slot.
LakePlayLayer::~LakePlayLayer() {
    if (m_gamePlayLayer == this) m_gamePlayLayer = nullptr;
}
bool LakePlayLayer::init() {
    if (!qe::Layer::init()) return false;
    setVisible(false);
    return true;
}
// attachKeptDialog calls this on each attach, so the kept dialog enters a new scene marked as not
// open.
void LakePlayLayer::InitActAction() { isOpen_ = false; }
// Stays hidden and not open: init hides the layer, and this leaves both the visibility and the
// flag alone.
void LakePlayLayer::show(bool, bool) {}
void LakePlayLayer::updateTime(float) {}
// Clears the flag at once, with no closing frames and no call to CloseGameComecarLayer.
void LakePlayLayer::ComecarGamePlayCairoAni() { isOpen_ = false; }
void LakePlayLayer::CloseGameComecarLayer() {}
void LakePlayLayer::FrasePlayLayerFrustradoDisable() {}
void LakePlayLayer::CursoLanguage() {}
void LakePlayLayer::updatePlayReunirState(ShowBuyToolType, int) {}
void LakePlayLayer::updatePlayToolFreeState() {}
void LakePlayLayer::onBtnOffTrabalho(qe::Object*, qe::ui::TouchEventType) {}
void LakePlayLayer::onClubePlayTouch(qe::Object*, qe::ui::TouchEventType) {}
void LakePlayLayer::onBtnComecoFlorescerTouch(qe::Object*, qe::ui::TouchEventType) {}
void LakePlayLayer::onTeatroAdd2ReunirTouch(qe::Object*, qe::ui::TouchEventType) {}
void LakePlayLayer::onBtnRecusarLogoImenso(qe::Object*, qe::ui::TouchEventType) {}

GamePassLayer* GamePassLayer::Ela_winLayer = nullptr;
GamePassLayer* GamePassLayer::getInstance() { return keptInstance(Ela_winLayer); }
void GamePassLayer::releaseInstance() { releaseKept(Ela_winLayer); }
GamePassLayer::~GamePassLayer() {
    if (Ela_winLayer == this) Ela_winLayer = nullptr;
}
bool GamePassLayer::init() {
    if (!qe::Layer::init()) return false;
    setVisible(false);
    return true;
}
// Hides the layer on each attach, since a kept dialog may still be visible from its last scene.
void GamePassLayer::InitActAction() { setVisible(false); }
// Ignores its arguments and only makes the layer visible. The touch handlers below do nothing, so
// it stays up until the next InitActAction or until it leaves the scene.
void GamePassLayer::show(unsigned, unsigned, unsigned, bool) { setVisible(true); }
void GamePassLayer::runTime() {}
void GamePassLayer::CursoLanguage() {}
void GamePassLayer::showPolicialBankFull() {}
void GamePassLayer::onDigitarNextTouch(qe::Object*, qe::ui::TouchEventType) {}
void GamePassLayer::onGerenteBonusMuitasvezesTouch(qe::Object*, qe::ui::TouchEventType) {}
void GamePassLayer::onBtnCloseWashington(qe::Object*, qe::ui::TouchEventType) {}
void GamePassLayer::onFogoVivoCollectTouch(qe::Object*, qe::ui::TouchEventType) {}

BreatheLoseLayer* BreatheLoseLayer::m_losePasseiosdebarco = nullptr;
BreatheLoseLayer* BreatheLoseLayer::getInstance() { return keptInstance(m_losePasseiosdebarco); }
void BreatheLoseLayer::releaseInstance() { releaseKept(m_losePasseiosdebarco); }
BreatheLoseLayer::~BreatheLoseLayer() {
    if (m_losePasseiosdebarco == this) m_losePasseiosdebarco = nullptr;
}
bool BreatheLoseLayer::init() {
    if (!qe::Layer::init()) return false;
    setVisible(false);
    return true;
}
// Same pattern as the level-complete shell: hidden on attach, visible on show.
void BreatheLoseLayer::InitActAction() { setVisible(false); }
void BreatheLoseLayer::show(int) { setVisible(true); }
void BreatheLoseLayer::CursoLanguage() {}
// Does not hide the layer, so a visible one remains visible after this call.
void BreatheLoseLayer::closeLosePintor() {}
void BreatheLoseLayer::onBtnRemoDividirLayerTouch(qe::Object*, qe::ui::TouchEventType) {}
void BreatheLoseLayer::onBtnDesenharTouch(qe::Object*, qe::ui::TouchEventType) {}

GameMonkeyLaterLayer* GameMonkeyLaterLayer::m_instance = nullptr;
GameMonkeyLaterLayer* GameMonkeyLaterLayer::getInstance() { return keptInstance(m_instance); }
void GameMonkeyLaterLayer::releaseInstance() { releaseKept(m_instance); }
GameMonkeyLaterLayer::~GameMonkeyLaterLayer() {
    if (m_instance == this) m_instance = nullptr;
}
bool GameMonkeyLaterLayer::init() {
    if (!qe::Layer::init()) return false;
    setVisible(false);
    return true;
}
// This shell tracks its opening in shown_ alone. The layer was hidden in init and show does not
// reveal it, so the flag can be true while nothing is on the screen.
void GameMonkeyLaterLayer::InitActAction() { shown_ = false; }
void GameMonkeyLaterLayer::show() { shown_ = true; }
void GameMonkeyLaterLayer::closeGameBuyParecerHoorayAni() { shown_ = false; }
void GameMonkeyLaterLayer::updateLivesValueHamburger(int, int) {}
// Changes neither coins nor lives, whichever offer is passed.
void GameMonkeyLaterLayer::EBuyLivesOk(BuyLivesType) {}
void GameMonkeyLaterLayer::MultarLivesState() {}
void GameMonkeyLaterLayer::CursoLanguage() {}
void GameMonkeyLaterLayer::onBoaOkLivesTouch(qe::Object*, qe::ui::TouchEventType) {}
void GameMonkeyLaterLayer::onBtnOffTrabalho(qe::Object*, qe::ui::TouchEventType) {}
void GameMonkeyLaterLayer::QuandoBtnBuyLivesTrabalhoemequipeTouch(qe::Object*, qe::ui::TouchEventType) {}
