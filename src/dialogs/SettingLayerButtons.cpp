/*
 * Connects the settings dialog's widgets to their handlers and carries out what each one does.
 * Most handlers first pass buttonActs, then flip a stored switch, message the host or call the
 * scene that holds the dialog. Handlers that lead away from the dialog leave the closing to that
 * scene. The two switches keep a member, an overlay and a stored setting in step, so a change to
 * one needs the other two.
 */
#include <string>

#include "core/ButtonTint.h"
#include "core/HostBridge.h"
#include "core/HostNatives.h"
#include "core/SceneGlobals.h"
#include "core/SceneOperations.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/audio/Audio.h"
#include "engine/input/Touch.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerParts.h"

namespace {
enum HostMessage { kShare = 1, kHostQuit = 2, kMoreGames = 7, kPickerOpened = 20, kDialogClosed = 21, kSideAdOff = 23 };

// The overlay shows the off state, so callers pass the negated switch. Only a widget has an
// enabled flag to set; visibility applies to any node, and the node must exist.
void setOverlay(qe::Node* overlay, bool off) {
    if (auto* widget = dynamic_cast<qe::ui::Widget*>(overlay)) widget->setEnabled(off);
    overlay->setVisible(off);
}
}  // namespace

// Handlers pass every touch event through here, not just the last, because buttonTouchEnded also
// has to see the earlier ones. The click sounds only for a touch that will act.
bool SettingLayer::buttonActs(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type)) return false;
    playComparativoEffect(dialog_sounds::kClick, 0);
    return true;
}

void SettingLayer::bindButtons() {
    using Handler = void (SettingLayer::*)(qe::Object*, qe::ui::TouchEventType);
    // A node that is null or not a widget fails the cast and is left without a handler. The stored
    // lambda holds a plain pointer to the dialog, so the dialog must outlive any touch its widgets
    // deliver.
    auto bind = [this](qe::Node* node, Handler handler) {
        if (auto* widget = dynamic_cast<qe::ui::Widget*>(node))
            widget->setTouchHandler(
                [this, handler](qe::Object* sender, qe::ui::TouchEventType type) { (this->*handler)(sender, type); });
    };
    // Only the On buttons are bound for sound and music; each handler flips its switch, so the
    // same button works in both directions.
    bind(m_btnSoundOn, &SettingLayer::IcebergBtnSongTouch);
    bind(m_btnMusicOn, &SettingLayer::AtestadomedicoBtnMusicTouch);
    bind(qe::findNode(m_panel, "top_panel/language_panel/btn_language"), &SettingLayer::onBtnLadoaladoTouch);
    for (qe::Node* mark : m_marks) bind(mark, &SettingLayer::onBtnLadoaladoTouch);
    bind(m_btnQuit, &SettingLayer::onBtnQuitToalete);
    bind(qe::findNode(m_panel, "btn_back_to_"), &SettingLayer::onCantoRecifeToGameTouch);
    bind(m_btnMoreGame, &SettingLayer::MuseuPescocoMoresGameTouch);
    bind(m_btnRateUs, &SettingLayer::NaoBtnRateUsNao);
    bind(m_btnFacebook, &SettingLayer::on_button_shareAgitado);
}

void SettingLayer::IcebergBtnSongTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    m_sound = !m_sound;
    setOverlay(m_btnSoundOff, !m_sound);
    OutroDefaultBool(settings_keys::kSound, m_sound);
}

void SettingLayer::AtestadomedicoBtnMusicTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    auto& audio = qe::Audio::shared();
    if (m_music) {
        m_music = false;
        audio.stopMusic();
    } else {
        m_music = true;
        // Any nonzero setting picks the main track and 0 the other one; it is read at each
        // switch-on, so a changed choice takes effect then.
        const bool mainMusic = getDefaultAtuacao(settings_keys::kMainMusic, 1) != 0;
        audio.playMusic(mainMusic ? dialog_sounds::kMainMusicFile : dialog_sounds::kOtherMusicFile, true);
    }
    setOverlay(m_btnMusicOff, !m_music);
    OutroDefaultBool(settings_keys::kMusic, m_music);
}

void SettingLayer::onBtnLadoaladoTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    if (SceneOperations* target = levelOrScene()) {
        // The dialog is closed before the picker is opened. The host messages below follow the
        // same order and go out even without a scene.
        target->CantoRecifeToGameTouch();
        target->EstanoiteLanguageLayer();
    }
    LareiraMesseageToAndroid(kDialogClosed);
    LareiraMesseageToAndroid(kPickerOpened);
}

void SettingLayer::onBtnQuitToalete(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    // Done ahead of the branches so that the level's early return also leaves swallowing off.
    setSwallowing(false);
    LareiraMesseageToAndroid(kSideAdOff);
    SceneOperations* target = scene();
    if (gameType == kSceneOperationsLevel) {
        if (target) target->quitLevelHistoria();
        return;
    }
    // With advertisements removed the exit panel shows nothing: the game ends as it does
    // before advertisements are allowed, the store committed first.
    const bool exitAdvertised = canShowImpossivel(0) && getExpressaoInt("no_ad", 0) != kNoAdValue;
    // With advertising allowed, a ready panel is shown; without a scene or a ready panel the host
    // is asked to quit instead. Otherwise only the music stops here, and the process ends at the
    // bottom, after the closing.
    if (exitAdvertised && target && target->exitPanelIsReady()) {
        target->showExitPanel();
    } else if (exitAdvertised) {
        LareiraMesseageToAndroid(kHostQuit);
    } else {
        qe::Audio::shared().stopMusic();
    }
    if (target) target->CantoRecifeToGameTouch();
    m_closed = true;
    // The game ends as the host's command 0 ends it, once the dialog has closed: the store
    // closed, then the process exit, which the host sees. A stopped frame loop alone would
    // leave a frozen screen.
    if (!exitAdvertised) sendCommand(0);
}

void SettingLayer::onCantoRecifeToGameTouch(qe::Object*, qe::ui::TouchEventType type) {
    if (type != qe::ui::TouchEventType::Ended) return;
    playComparativoEffect(dialog_sounds::kClick, 0);
    exitCopoSoundEffect(this);
    setSwallowing(false);
    SceneOperations* target = levelOrScene();
    // The scene's settings guard holds the closing off until a Back key toggle has settled;
    // without a scene there is nothing to close.
    if (!target || target->PendurarBSettingBack()) return;
    target->CantoRecifeToGameTouch();
}

void SettingLayer::MuseuPescocoMoresGameTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    SceneOperations* target = levelOrScene();
    // The scene's own panel needs a scene, a ready panel and permission to advertise. If one is
    // lacking, the games page opens instead, and only that path counts the badge down.
    if (target && target->moresRioIsReady() && canShowImpossivel(0)) {
        LareiraMesseageToAndroid(kSideAdOff);
        target->showMoresGameTeclado();
    } else {
        openPortodoGamesIOS();
        LareiraMesseageToAndroid(kMoreGames);
        countDownMoreGamesBadge();
    }
    if (target) target->CantoRecifeToGameTouch();
}

void SettingLayer::countDownMoreGamesBadge() {
    // From a count of 3, the first press shows and stores 2 and the second 1. The third reaches 0,
    // which clears the flag, hides the dot and stores 3 again. Later presses in the same process
    // still set the text but store nothing.
    const int left = getExpressaoInt(settings_keys::kRedDotCount, settings_keys::kRedDotStart) - 1;
    m_redDotNum->setText(std::to_string(left));
    if (!gOutroDotVisiable1) return;
    if (left != 0) {
        FormatoDefaultInt(settings_keys::kRedDotCount, left);
    } else {
        gOutroDotVisiable1 = false;
        m_redDot->setVisible(false);
        FormatoDefaultInt(settings_keys::kRedDotCount, settings_keys::kRedDotStart);
    }
}

void SettingLayer::NaoBtnRateUsNao(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    SceneOperations* target = scene();
    if (!target) return;
    if (gameType == kSceneOperationsHome) target->setRateRequested();
    target->showEnchenteLayer();
    target->CantoRecifeToGameTouch();
}

void SettingLayer::on_button_shareAgitado(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonActs(sender, type)) return;
    PontuacaoShareIOS();
    LareiraMesseageToAndroid(kShare);
}

// Every touch is claimed, because whether it closes the dialog depends on where it ends.
bool SettingLayer::onTouchBegan(qe::Touch*, qe::Event*) { return true; }

void SettingLayer::onTouchEnded(qe::Touch* touch, qe::Event*) {
    SceneOperations* target = scene();
    const bool guard = target && target->PendurarBSettingBack();
    // A touch ending at x 582 leaves the dialog open, while one at 583 closes it. Setting m_closed
    // at once keeps a second outside touch from closing it again.
    if (!touch || touch->location().x <= kOutsideX || m_closed || guard) return;
    m_closed = true;
    playComparativoEffect(dialog_sounds::kClick, 0);
    exitCopoSoundEffect(this);
    setSwallowing(false);
    if (target) target->CantoRecifeToGameTouch();
}
