// The settings dialog, the language picker, the back key and the scene's other pop-ups.
#include "level/GameBadCheer.h"

#include "core/HostBridge.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"
#include "level/GamePassLayer.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/RollerskatingMoresGame.h"
#include "texts/dialogs/SettingLayer.h"
#include "texts/dialogs/SettingLayerHost.h"

namespace {
// The small promotion block's placement modes, and its drawing order over a dialog.
constexpr int kPromoHidden = -1;
constexpr int kPromoInPanel = 0;
constexpr int kPromoAtBottom = 3;
constexpr int kPromoZ = 20;
}  // namespace

void GameBadCheer::BtnSetting() { settings_->BtnSetting(); }

// The result dialogs and the panel's own flows keep the key; otherwise it closes the picker or
// toggles the settings dialog.
void GameBadCheer::onKeyReleased(qe::KeyCode key, qe::Event*) {
    if (key != qe::KeyCode::Back) return;
    if (m_passLayer && m_passLayer->isVisible()) return;
    if (m_panel && (!m_panel->menuMudancaTouch() || m_panel->checkExibicaoShowLayer())) return;
    if (settings_->backKeyPicker()) return;
    settings_->backKeyToggle();
}

void GameBadCheer::EstanoiteLanguageLayer() { settings_->EstanoiteLanguageLayer(); }
void GameBadCheer::MetalLanguageLayer() { settings_->MetalLanguageLayer(); }

// SEAM: the rating dialog (ThickEvaluationLayer) opens here at drawing order 3.
void GameBadCheer::showEnchenteLayer() {}

void GameBadCheer::updateDeveDotNum(int count) {
    if (m_panel) m_panel->updateDeveDotNum(count, 0);
    if (SettingLayer* dialog = SettingLayer::getInstance()) dialog->updateDeveDotNum(count);
}

int GameBadCheer::CantoRecifeToGameTouch() { return settings_->CantoRecifeToGameTouch(); }
bool GameBadCheer::PendurarBSettingBack() { return settings_->PendurarBSettingBack(); }
bool GameBadCheer::settingsOpen() const { return settings_ && settings_->settingsOpen(); }

bool GameBadCheer::moresRioIsReady() { return RollerskatingMoresGame::getInstance()->moresRioIsReady(); }

void GameBadCheer::showMoresGameTeclado() {
    sendStatistics("more_game_game_menu_dialog_open");
    RollerskatingMoresGame* more = RollerskatingMoresGame::getInstance();
    more->showIn(this, kMoreGamesZ);
    m_moreGames = more;
}

// SEAM: the quit-level dialog of the panel (showSaladejantarLevelLayer) opens here; until then
// the settings dialog only closes.
void GameBadCheer::quitLevelHistoria() { CantoRecifeToGameTouch(); }

// SEAM: the no-video notice (hnb_chic_wonder.csb) opens here at drawing order 21.
void GameBadCheer::showLimitAdsLayer() {}

// The small promotion block comes in at the bottom over a dialog that covers the board.
void GameBadCheer::DigitarNewGameAtaqueNode() {
    m_promoFromPanel = false;
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    if (!block) return;
    if (NewSpendGardenNode::bShowPincelparaescrita == kPromoInPanel) {
        m_promoFromPanel = true;
        m_promoPanelPos = block->position();
    }
    NewSpendGardenNode::bShowPincelparaescrita = kPromoHidden;
    m_promoNode = block;
    block->removeFromParent(false);
    block->stopRefresh();
    block->startRefresh();
    block->setVisible(false);
    block->setPosition(0, -480);
    addChild(block, kPromoZ);
    block->setScale(1.f);
    if (!block->newGameIsRead() || !canShowImpossivel(0)) return;
    NewSpendGardenNode::bShowPincelparaescrita = kPromoAtBottom;
    block->show();
    // SEAM: over the panel's planet-gift offer the block draws at 30.
    block->setPosition(0, -480);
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
    block->runAction(qe::act::sequence({qe::act::moveBy(0.1, {0, -210}), qe::act::hide(), qe::act::call([this] {
        if (!m_promoFromPanel || !m_panel || !m_panel->bottomBar()) return;
        NewSpendGardenNode::bShowPincelparaescrita = kPromoInPanel;
        NewSpendGardenNode* back = NewSpendGardenNode::getInstance();
        back->removeFromParent(false);
        back->setVisible(false);
        back->setPosition(m_promoPanelPos);
        m_panel->bottomBar()->addChild(back, 1);
        back->setScale(0.75f);
        back->startRefresh();
        back->show();
    })}));
}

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
    m_fireOverlay->removeAllChildren();
}
