// The settings dialog, the language picker, the back key and the scene's other pop-ups.
#include "level/GameBadCheer.h"

#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "engine/layout/Timeline.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"
#include "level/GamePassLayer.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/StoreCoinsLayer.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {
// The small promotion block's placement modes, and its drawing order over a dialog.
constexpr int kPromoHidden = -1;
// kPromoInPanel means the block sits in the panel's bottom bar, kPromoAtBottom that it stands in
// the scene under a dialog.
constexpr int kPromoInPanel = 0;
constexpr int kPromoAtBottom = 3;
constexpr int kPromoZ = 20;
constexpr int kPromoOverGiftZ = 30;
}  // namespace

void GameBadCheer::BtnSetting() { settings_->BtnSetting(); }

// The back key: nothing while a result dialog, a pop-up, the shop or the panel's own flows
// hold the screen; otherwise it closes the picker or the rating dialog, or toggles settings.
void GameBadCheer::onKeyReleased(qe::KeyCode key, qe::Event*) {
    // The blocking check comes first and can use up the key itself, since its last step lets the
    // panel close a dialog.
    if (key != qe::KeyCode::Back || backKeyBlocked()) return;
    if (settings_->backKeyPicker()) return;
    // An open booster purchase layer takes the key and closes with its own animation, so settings
    // do not toggle behind it.
    if (m_buyToolLayer && m_buyToolLayer->isVisible()) {
        playComparativoEffect("pc_exp_maravilha", 0);
        LareiraMesseageToAndroid(21);
        m_buyToolLayer->offAmbientedetrabalhoBoostersBuyTrabalharAni();
        return;
    }
    // m_moreGames is held under a more general type, so the cast also covers null. From frame 1 to
    // frame 109 the key is swallowed; at frame 0 or from 110 on it passes to the next check.
    if (auto* more = dynamic_cast<RollerskatingMoresGame*>(m_moreGames); more && more->timeline()) {
        const int frame = more->timeline()->currentFrame();
        if (frame >= 1 && frame <= 109) return;
    }
    if (rateTakesBackKey()) return;
    settings_->backKeyToggle();
}

// In this order: the last check lets the panel close its own dialogs and take the key.
bool GameBadCheer::backKeyBlocked() {
    if (m_passLayer && m_passLayer->isVisible()) return true;
    // A missing panel counts as blocked, which lets the lines below use m_panel without another
    // check.
    if (!m_panel || !m_panel->menuMudancaTouch()) return true;
    if (m_noVideo.open || m_removeAds.open) return true;
    if (m_bonus.root && m_bonus.timeline) {
        const int frame = m_bonus.timeline->currentFrame();
        // The bonus layout holds the key from frame 28 to frame 181: at 27 the checks go on, at 28
        // the key is blocked.
        if (frame >= 28 && frame <= 181) return true;
    }
    if (m_panel->giftOfferOpen() || m_freeCoins.open || !m_playStarted) return true;
    if (m_panel->checkShowTooAjuda()) return true;
    if (m_storeLayer && m_storeLayer->isVisible()) return true;
    if (m_buyOkLayer && m_buyOkLayer->isVisible()) return true;
    return m_panel->checkExibicaoShowLayer();
}

void GameBadCheer::EstanoiteLanguageLayer() { settings_->EstanoiteLanguageLayer(); }
void GameBadCheer::MetalLanguageLayer() { settings_->MetalLanguageLayer(); }

// The count goes to the panel and to the settings dialog, and either may be absent.
void GameBadCheer::updateDeveDotNum(int count) {
    if (m_panel) m_panel->updateDeveDotNum(count, 0);
    if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->updateDeveDotNum(count);
}

int GameBadCheer::CantoRecifeToGameTouch() { return settings_->CantoRecifeToGameTouch(); }
bool GameBadCheer::PendurarBSettingBack() { return settings_->PendurarBSettingBack(); }
bool GameBadCheer::settingsOpen() const { return settings_ && settings_->settingsOpen(); }

bool GameBadCheer::moresRioIsReady() { return RollerskatingMoresGame::getInstance()->moresRioIsReady(); }

// Keeps the dialog in m_moreGames so that onKeyReleased can read its timeline.
void GameBadCheer::showMoresGameTeclado() {
    sendStatistics("more_game_game_menu_dialog_open");
    RollerskatingMoresGame* more = RollerskatingMoresGame::getInstance();
    more->showIn(this, kMoreGamesZ);
    m_moreGames = more;
}

void GameBadCheer::quitLevelHistoria() {
    m_panel->showSaladejantarLevelLayer();
    CantoRecifeToGameTouch();
}

void GameBadCheer::showQuitLevelLost() {
    MamaeLayerNotifyMaePandaHappy(false);
    // There may be no bubble ready; one that exists is hidden, not removed.
    if (m_board->shot.readyBubble) m_board->shot.readyBubble->setVisible(false);
    m_board->setFecharPandaFecharCry();
}

// The small promotion block comes in at the bottom over a dialog that covers the board.
void GameBadCheer::DigitarNewGameAtaqueNode() {
    // Cleared before the early return, so a missing block cannot leave a stale order to put it
    // back into the panel.
    m_promoFromPanel = false;
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    if (!block) return;
    if (NewSpendGardenNode::bShowPincelparaescrita == kPromoInPanel) {
        m_promoFromPanel = true;
        // The position has to be saved before moveInto, whose setup step overwrites it with the
        // point below the screen.
        m_promoPanelPos = block->position();
    }
    // Hidden is the mode until the checks below pass; if they fail, the block stays in this scene,
    // invisible.
    NewSpendGardenNode::bShowPincelparaescrita = kPromoHidden;
    m_promoNode = block;
    moveInto(block, this, kPromoZ, Cleanup::KeepActions, [](NewSpendGardenNode* b) {
        b->stopRefresh();
        b->startRefresh();
        b->setVisible(false);
        b->setPosition(0, -480);
    });
    // Undoes the 0.75 scale the block has inside the panel.
    block->setScale(1.f);
    if (!block->newGameIsRead() || !canShowImpossivel(0)) return;
    NewSpendGardenNode::bShowPincelparaescrita = kPromoAtBottom;
    block->show();
    // An open gift offer needs the block drawn at 30 rather than 20.
    if (m_panel && m_panel->giftOfferOpen()) block->setLocalZ(kPromoOverGiftZ);
    block->setPosition(0, -480);
    // Stops a departure still running, whose downward move and final callback would work against
    // this entrance. The block then rises 210 from y -480 and rests at -270.
    block->stopAllActions();
    block->runAction(qe::act::moveBy(0.2, {0, 210}));
}

// The block goes out at the bottom, and back into the panel when it came from there.
void GameBadCheer::GerenteNewMuitasvezesBtnNode() {
    NewSpendGardenNode::bShowPincelparaescrita = kPromoHidden;
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    if (!block) return;
    block->stopAllActions();
    block->stopRefresh();
    // The mirror of the entrance: from -270 down 210 to -480, then hidden. The return to the panel
    // waits for the end of the move, and the panel and its bottom bar are checked at that moment.
    block->runAction(qe::act::sequence({qe::act::moveBy(0.1, {0, -210}), qe::act::hide(), qe::act::call([this] {
        if (!m_promoFromPanel || !m_panel || !m_panel->bottomBar()) return;
        // Restores what the entrance changed: the mode, the saved position, the 0.75 scale and the
        // refresh stopped above.
        NewSpendGardenNode::bShowPincelparaescrita = kPromoInPanel;
        NewSpendGardenNode* back = NewSpendGardenNode::getInstance();
        moveInto(back, m_panel->bottomBar(), 1, Cleanup::KeepActions, [this](NewSpendGardenNode* b) {
            b->setVisible(false);
            b->setPosition(m_promoPanelPos);
        });
        back->setScale(0.75f);
        back->startRefresh();
        back->show();
    })}));
}

// Adds one particle effect for the big fire or two for the small one. Finished particles remove
// themselves, but the overlay stays visible until hideFireBubbleMaounicaTrazer.
void GameBadCheer::showFireEmvezdePronomeEffect(bool big) {
    m_fireOverlay->setVisible(true);
    auto add = [this](const char* file) {
        auto* particle = qe::ParticleSystem::create(file);
        particle->setAnchor({0.5f, 0.5f});
        particle->setPosition(360, 0);
        particle->setRemoveWhenFinished(true);
        m_fireOverlay->addChild(particle);
    };
    if (big) {
        add("motion/pt_afr_minimum.plist");
    } else {
        add("motion/pt_fet_save.plist");
        add("motion/pt_qua_assert.plist");
    }
}

void GameBadCheer::hideFireBubbleMaounicaTrazer() {
    m_fireOverlay->setVisible(false);
    // Removes particles still burning, so they do not reappear when the overlay is next shown.
    m_fireOverlay->removeAllChildren();
}
