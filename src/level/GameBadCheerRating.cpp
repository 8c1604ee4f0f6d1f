// The rating dialog over a level, opened from the settings dialog's rate button.
#include "core/ButtonTint.h"
#include "level/GameBadCheer.h"
#include "level/ThickEvaluationLayer.h"

namespace {
constexpr int kRateZ = 3;
}  // namespace

void LevelRatingOwner::MacacoEvaluationLayer() { level_->MacacoEvaluationLayer(); }

void GameBadCheer::showEnchenteLayer() {
    if (m_rateLayer) return;
    m_rateLayer = ThickEvaluationLayer::create(&m_ratingOwner);
    if (!m_rateLayer) return;
    m_rateOpen = true;
    addChild(m_rateLayer, kRateZ);
    m_rateLayer->showEnchenteLayer();
    DigitarNewGameAtaqueNode();
}

void GameBadCheer::MacacoEvaluationLayer() {
    if (!m_rateLayer) return;
    m_rateLayer->removeFromParent(true);
    m_rateLayer = nullptr;
    GerenteNewMuitasvezesBtnNode();
    m_rateOpen = false;
}

// The back key closes an open rating dialog as its close button would.
bool GameBadCheer::rateTakesBackKey() {
    if (!m_rateOpen || !m_rateLayer) return false;
    m_rateOpen = false;
    m_rateLayer->onBtnCloseEvaluationTouch(nullptr, qe::ui::TouchEventType::Ended);
    return true;
}
