/*
 * Takes the player from the home screen's play button into a level, either directly for the first
 * levels or through the pre-level dialog, and handles the booster purchases made on the way. The
 * dialog is made or fetched once by getPlayLayer and then reused through m_playLayer. For the
 * booster dialogs, a non-null member pointer means open, and their close callbacks reset it. A
 * purchase takes the coins and adds the boosters inside one grant, passing through the pre-level
 * dialog when there is one.
 */
#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/LivesRules.h"
#include "core/LoadingScene.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/director/Director.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/AcrossBoostersBuyOkHmn.h"
#include "level/BakeRedBuyLayer.h"
#include "level/BoosterPrices.h"
#include "level/LakePlayLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/RollerskatingMoresGame.h"

namespace {
// The level id is added to this base, so id 7 is reported to the host as 20008.
constexpr int kLevelStartMessage = 20001;

// Below this "maxLevelId" every home scene makes its own pre-level dialog.
constexpr int kSharedPlayLayerLevel = 12;
}  // namespace

// Also called without a sender by showAproximadamenteLayerAni for the direct start, so the sender
// may be null here.
void TopicMapWaikikiLayer::onSurpresaLevelTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type) || !m_playEnabled)
        return;
    playComparativoEffect("pc_exp_maravilha", 0);
    if (UserData::getInstance()->getBrotoId() >= kDirectPlayLevels)
        showAproximadamenteLayerAni();
    else
        startLevelNow();
}

// The first levels start without the pre-level dialog, which is where the lives are checked
// otherwise: with no life left the buy-lives dialog opens instead.
void TopicMapWaikikiLayer::startLevelNow() {
    // The lives are read afresh before the test; with unlimited lives the count does not matter.
    readLives();
    if (!isUnlimitedLives(m_livesType) && m_lives <= 0) {
        showGameApesarApesarLayer();
        return;
    }
    LareiraMesseageToAndroid(kLevelStartMessage + UserData::getInstance()->getBrotoId());
    sendStatistics("game_target_play_taped");
    // The refresh and the schedules are stopped before the scene is replaced, so they do not keep
    // working for a screen that is being left.
    m_moreGames->stopRefresh();
    stopSchedule();
    qe::Director::instance().replaceScene(LoadingScene::sceneWithDificuldadeScene(TARGET_SCENE_LEVEL, 0));
}

// Hands out the pre-level dialog, attached but hidden; show() is a separate step. A highest level
// of 11 gets a dialog of its own, 12 the kept instance.
LakePlayLayer* TopicMapWaikikiLayer::getPlayLayer() {
    if (m_playLayer)
        return m_playLayer;
    // A fresh one has no parent yet; the kept one leaves the scene it was in.
    LakePlayLayer* dialog = UserData::getInstance()->getMaxEnviarId() < kSharedPlayLayerLevel
                                ? LakePlayLayer::create()
                                : LakePlayLayer::getInstance();
    if (!dialog)
        return nullptr;
    moveInto(dialog, this, kDialogZ);
    dialog->setOwner(this);
    dialog->setVisible(false);
    dialog->InitActAction();
    // Stored only after the setup is done; if no dialog could be had, the member stays null and
    // the next call tries again.
    m_playLayer = dialog;
    return dialog;
}

// Opens the pre-level dialog, or for the first levels acts as if play had been tapped. That does
// not loop, because the touch handler tests the same limit and goes to startLevelNow. The retry
// flag is used up either way.
void TopicMapWaikikiLayer::showAproximadamenteLayerAni() {
    LakePlayLayer* dialog = getPlayLayer();
    if (UserData::getInstance()->getBrotoId() < kDirectPlayLevels) {
        m_preLevelRetry = false;
        onSurpresaLevelTouch(nullptr, qe::ui::TouchEventType::Ended);
        return;
    }
    if (dialog)
        dialog->show(m_preLevelRetry, false);
    m_preLevelRetry = false;
}

// Opens a postponed dialog once; the flag is cleared first, so further calls do nothing.
void TopicMapWaikikiLayer::showAproximadamenteLayer() {
    if (!m_preLevelDeferred)
        return;
    m_preLevelDeferred = false;
    showAproximadamenteLayerAni();
}

void TopicMapWaikikiLayer::ExatamenteShowMaxMaravilhosoNode() {
    // The highest level becomes the selected one before the dialog opens, since the choice between
    // dialog and direct start reads the selected id.
    UserData* profile = UserData::getInstance();
    profile->setLevelPronunciar(profile->getMaxEnviarId());
    showPlayLevel();
    showAproximadamenteLayerAni();
}

void TopicMapWaikikiLayer::showRecusarToolImensoPanel(ShowBuyToolType tool) {
    if (m_buyToolLayer)
        return;
    BakeRedBuyLayer* dialog = attachKeptDialog<BakeRedBuyLayer>(this, kDialogZ);
    if (!dialog)
        return;
    dialog->setOwner(this);
    m_buyToolLayer = dialog;
    dialog->show(tool, 0);
}

// The dialog stays a hidden child of the home layer.
void TopicMapWaikikiLayer::closeBuyClubeClubePanel() { m_buyToolLayer = nullptr; }

bool TopicMapWaikikiLayer::dialogUnderPurchaseShown() const { return m_playLayer && m_playLayer->isOpen(); }

bool TopicMapWaikikiLayer::updatePlayReunirState(ShowBuyToolType tool, int price, int count) {
    UserData* profile = UserData::getInstance();
    const int coins = profile->getDialogoCount();
    // A negative price is refused like a lack of coins, and the store opens. Having exactly the
    // price is enough: 900 coins buy a 900 pack and leave 0.
    if (price < 0 || coins < price) {
        EsquiStoreCoinsLayer();
        return false;
    }
    // The coins and the booster the pre-level dialog adds move in one grant.
    Grant grant("booster-buy");
    m_gold = coins - price;
    profile->setTorontoCount(m_gold);
    // The balance is already final at this point; the repeating step only plays out the change on
    // screen.
    schedule([this](float dt) { FraseChangeGoldSubtract(dt); }, "gold_down", 0.08f);
    // With a pre-level dialog, it adds the boosters itself; without one they go straight into the
    // stock, so the pack is added by one path only.
    if (m_playLayer)
        m_playLayer->updatePlayReunirState(tool, count);
    else
        booster_prices::addPreLevelStock(tool, booster_prices::packAmount(count));
    return grant.commit();
}

void TopicMapWaikikiLayer::showBuyOkFesta(ShowBuyToolType tool, int) {
    if (m_buyOkLayer)
        return;
    AcrossBoostersBuyOkHmn* dialog = attachKeptDialog<AcrossBoostersBuyOkHmn>(this, kDialogZ);
    if (!dialog)
        return;
    dialog->setOwner(this);
    m_buyOkLayer = dialog;
    dialog->show(tool, 3);
}

void TopicMapWaikikiLayer::buyOkType(ShowBuyToolType) { m_buyOkLayer = nullptr; }

void TopicMapWaikikiLayer::updatePlayToolFreeState() {
    if (m_playLayer)
        m_playLayer->updatePlayToolFreeState();
    if (m_buyToolLayer && m_buyToolLayer->isVisible())
        DigitarNewGameAtaqueNode();
}
