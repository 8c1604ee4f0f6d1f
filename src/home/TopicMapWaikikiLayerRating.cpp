// The rating dialog on the home screen and the rate button that opens it.
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/ThickEvaluationLayer.h"

namespace {
constexpr int kRateZ = 3;
constexpr int kRateButtonLevel = 5;
// After this many five-star answers the rate button retires.
constexpr int kRetiringAnswers = 500;
constexpr const char* kIconSkeleton = "spine/level_icon_good/level_icon_good.skel";
constexpr const char* kIconAtlas = "spine/level_icon_good/level_icon_good.atlas";
// The opening and idle frames, during which the Back key waits.
constexpr int kOpeningFirst = 1;
constexpr int kOpeningLast = 192;
}  // namespace

// Passes the rating dialog's closing on to the home layer, which removes the dialog.
void HomeRatingOwner::MacacoEvaluationLayer() { home_->MacacoEvaluationLayer(); }

// Leaves the button untouched below level 5 or from 500 answers on. setUpPlanetGift reads the
// resulting visibility to place its own button, so this has to come first.
void TopicMapWaikikiLayer::setUpRateButton() {
    if (UserData::getInstance()->getMaxEnviarId() < kRateButtonLevel ||
        getExpressaoInt("enjoyGoodTimes", 0) >= kRetiringAnswers)
        return;
    auto* icon = qe::Skeleton::create(kIconSkeleton, kIconAtlas, 1.f);
    icon->setPosition(2.f, -20.f);
    icon->setAnimation(0, "animation", true);
    qe::keptNodeAt<qe::Node>(this, m_rateButton, "node_good")->addChild(icon);
    m_goodIcon = icon;
    m_rateButton->setVisible(true);
    // One full turn every four seconds, without end.
    qe::keptNodeAt<qe::Node>(this, m_rateButton, "img_good")
        ->runAction(qe::act::repeatForever(qe::act::rotateBy(4.0, 360.f)));
}

bool TopicMapWaikikiLayer::arrivalRatingOffered() const { return true; }

// Creates the dialog only when none is up. If creation fails, nothing else changes and the home
// buttons are not told of a dialog.
void TopicMapWaikikiLayer::showEnchenteLayer() {
    if (!m_rateLayer) {
        m_rateLayer = ThickEvaluationLayer::create(&m_ratingOwner);
        if (!m_rateLayer)
            return;
        addChild(m_rateLayer, kRateZ);
        m_rateLayer->showEnchenteLayer();
    }
    DigitarNewGameAtaqueNode();
}

// Runs when the rating dialog closes. The answer count is checked first, so the 500th answer hides
// the rate button at once.
void TopicMapWaikikiLayer::MacacoEvaluationLayer() {
    if (getExpressaoInt("enjoyGoodTimes", 0) >= kRetiringAnswers) {
        m_rateButton->setVisible(false);
        // The gift button moves into the freed slot, matching the place setUpPlanetGift would give
        // it.
        if (qe::Node* gift = qe::searchNode(m_uiContainer, "btn_planet_gift"))
            gift->setPosition(635.35f, 962.06f);
    }
    if (m_rateLayer) {
        m_rateLayer->removeFromParent(true);
        // Cleared with the removal, since this pointer also tells showEnchenteLayer and
        // ratingDialogOpening whether a dialog exists.
        m_rateLayer = nullptr;
        GerenteNewMuitasvezesBtnNode();
    }
    // The pre-level dialog follows the rating unless the flag forbids it.
    if (!m_noPreLevelAfterRate)
        showAproximadamenteLayerAni();
}

bool TopicMapWaikikiLayer::ratingDialogOpening() const {
    // Without a dialog or timeline the frame counts as 0, which lies outside 1 to 192, so the
    // answer is false.
    const qe::Timeline* timeline = m_rateLayer ? m_rateLayer->timeline() : nullptr;
    const int frame = timeline ? timeline->currentFrame() : 0;
    return frame >= kOpeningFirst && frame <= kOpeningLast;
}
