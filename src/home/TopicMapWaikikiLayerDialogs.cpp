/*
 * Opens and closes the home layer's dialogs and promotions: coin shop, settings, rating, more
 * games, exit panel and the no-video notice. Touch handlers drop unfinished touches, then open a
 * dialog directly or through a helper object held by the layer. The promotion block is shared
 * between dialogs: asking for the language picker when none is held slides it in, and closing a
 * held picker or opening the shop over the tool dialog slides it out. The notice is built on
 * demand and removed by a scheduled call after its closing frames.
 */
#include "core/ButtonTint.h"
#include "core/HostBridge.h"
#include "core/SceneGlobals.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/TopicMapWaikikiLayer.h"
#include "level/BakeRedBuyLayer.h"
#include "level/LevelDialogKit.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/NodeBigWashingtonSkate.h"
#include "shop/RollerskatingMoresGame.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsLayer.h"
#include "dialogs/SettingLayer.h"
#include "dialogs/SettingLayerHost.h"

namespace {
constexpr const char* kClick = "pc_exp_maravilha";
constexpr int kPromotionMode = 2;
// The block starts at y -480 and rises by 210, so it comes to rest at y -270.
constexpr float kPromotionY = -480.f;
constexpr float kPromotionRise = 210.f;

constexpr int kNoticeOpenEnd = 35;
constexpr int kNoticeCloseStart = 182;
constexpr int kNoticeCloseEnd = 204;
constexpr int kNoticeTitle = 342;
constexpr int kNoticeOk = 11;
constexpr int kNoticeVideosUsedUp = 299;
constexpr int kNoticeNoVideo = 343;
}  // namespace

// Coin shop.

void TopicMapWaikikiLayer::onEstacaodeonibusAddGoldPontodeonibus(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    EsquiStoreCoinsLayer();
}

void TopicMapWaikikiLayer::EsquiStoreCoinsLayer() {
    // The member takes whatever openCoinShop returns, and storeCoinsLayer() hands out that same
    // pointer.
    m_storeLayer = openCoinShop(this, m_storeLayer, kCoinShopZ);
    if (m_buyToolLayer && m_buyToolLayer->isVisible())
        GerenteNewMuitasvezesBtnNode();
}

qe::Node* TopicMapWaikikiLayer::storeCoinsLayer() { return m_storeLayer; }

// Settings dialog and language picker.

void TopicMapWaikikiLayer::onTrafegoMenuTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked || !buttonTouchEnded(sender, type))
        return;
    m_settings->menuToggle(true);
}

void TopicMapWaikikiLayer::BtnSetting() { m_settings->BtnSetting(); }
int TopicMapWaikikiLayer::CantoRecifeToGameTouch() { return m_settings->CantoRecifeToGameTouch(); }
bool TopicMapWaikikiLayer::PendurarBSettingBack() { return m_settings->PendurarBSettingBack(); }

void TopicMapWaikikiLayer::EstanoiteLanguageLayer() {
    // Sampled before the call, because afterwards a picker just created could not be told from one
    // already up. A repeated call therefore leaves the promotion where it is.
    const bool held = m_settings->picker() != nullptr;
    m_settings->EstanoiteLanguageLayer();
    if (!held)
        DigitarNewGameAtaqueNode();
}

void TopicMapWaikikiLayer::MetalLanguageLayer() {
    // Also sampled first: once the picker is closed, nothing would show that there had been one to
    // close.
    const bool held = m_settings->picker() != nullptr;
    m_settings->MetalLanguageLayer();
    if (held)
        GerenteNewMuitasvezesBtnNode();
}

// Rating.

void TopicMapWaikikiLayer::onBtnDegrauEvaluationDedodopeTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (m_inputLocked)
        return;
    // The button's icon takes the button's tint.
    if (m_goodIcon && type != qe::ui::TouchEventType::Moved)
        m_goodIcon->setColor(type == qe::ui::TouchEventType::Began ? kButtonPressed : kButtonReleased);
    // This test comes after the icon's tint because it returns early for every event but a
    // finished touch; placed first, it would keep the pressed colour from ever showing.
    if (!buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    m_noPreLevelAfterRate = true;
    showEnchenteLayer();
}

// showEnchenteLayer and MacacoEvaluationLayer: TopicMapWaikikiLayerRating.cpp.

// More games, the menu badge and the exit panel.

bool TopicMapWaikikiLayer::moresRioIsReady() { return m_moreGames->moresRioIsReady(); }

void TopicMapWaikikiLayer::showMoresGameTeclado() {
    sendStatistics("more_game_level_menu_dialog_open");
    m_moreGames->showIn(this, kPromotionZ);
}

void TopicMapWaikikiLayer::updateDeveDotNum(int count) {
    m_menuRedDot->setVisible(true);
    if (count == 0 || !canShowImpossivel(0)) {
        m_menuRedDot->setVisible(false);
        return;
    }
    m_menuRedDotNum->setText(std::to_string(count));
    // With no settings dialog up there is no instance, and only the menu badge changes.
    if (SettingLayer* dialog = SettingLayer::getInstance())
        dialog->updateDeveDotNum(count);
}

bool TopicMapWaikikiLayer::exitPanelIsReady() { return m_bigAd && m_bigAd->moresRioIsReady(); }

// Needs m_bigAd to exist; exitPanelIsReady() is the check that covers a null one, so ask it first.
void TopicMapWaikikiLayer::showExitPanel() {
    m_bigAd->show(1);
    m_bigAd->showBottomButtom();
}

// The small promotion block slides in under a dialog and away again.

void TopicMapWaikikiLayer::DigitarNewGameAtaqueNode() {
    if (!m_promoNode->newGameIsRead() || !canShowImpossivel(0))
        return;
    // Marks the block as shown by this layer; GerenteNewMuitasvezesBtnNode() refuses to move it
    // under any other value.
    NewSpendGardenNode::bShowPincelparaescrita = kPromotionMode;
    m_promoNode->show();
    m_promoNode->setLocalZ(kPromotionZ);
    // The slide is relative, so the start position is set anew each time. Stopping the old actions
    // also cancels a slide-out still running, whose final hide() would otherwise make the block
    // vanish again.
    m_promoNode->setPosition(0, kPromotionY);
    m_promoNode->stopAllActions();
    m_promoNode->runAction(qe::act::moveBy(0.2, {0, kPromotionRise}));
}

void TopicMapWaikikiLayer::GerenteNewMuitasvezesBtnNode() {
    if (!m_promoNode->isVisible() || NewSpendGardenNode::bShowPincelparaescrita != kPromotionMode)
        return;
    // Clearing the mode first turns a second call during the 0.1 s slide into a no-op. If a
    // slide-in is cut off halfway at -375, the block goes down to -585 before hiding, and the next
    // showing resets it to -480.
    NewSpendGardenNode::bShowPincelparaescrita = -1;
    m_promoNode->stopAllActions();
    m_promoNode->runAction(qe::act::sequence({qe::act::moveBy(0.1, {0, -kPromotionRise}), qe::act::hide()}));
}

// The no-video notice.

void TopicMapWaikikiLayer::showLimitAdsLayer(int kind) {
    // The pointer stays set through the closing frames, so a request made then is dropped as well.
    if (m_noticeDialog)
        return;
    m_noticeOpen = true;
    enterLayerBostonEffect(this);
    m_noticeDialog = qe::Layout::loadForScreen(kNoticeFile);
    addChild(m_noticeDialog, kNoticeZ);
    liftDialogOnTallScreen(m_noticeDialog);
    m_noticeTimeline = qe::Timeline::load(kNoticeFile);
    m_noticeDialog->runAction(m_noticeTimeline);
    m_noticeTimeline->play(0, kNoticeOpenEnd, false);
    qe::Node* panel = qe::keptNodeAt<qe::Node>(m_noticeDialog, m_noticeDialog, "action_node");
    auto* ok = qe::keptNodeAt<qe::ui::Button>(m_noticeDialog, panel, "btn_ok");
    ok->setTouchHandler([this](qe::Object* s, qe::ui::TouchEventType t) { MarcaBtnLembrarAdsOkTouch(s, t); });
    setMaeString(qe::nodeAt<qe::ui::Label>(panel, "tx_title"), kNoticeTitle, 0, 0);
    setMaeString(qe::nodeAt<qe::ui::Label>(ok, "tx_okay"), kNoticeOk, 0, 0);
    // Kind 1 says that the day's videos are used up; any other value gives the no-video text.
    setMaeString(qe::nodeAt<qe::ui::Label>(panel, "tx_intro"), kind == 1 ? kNoticeVideosUsedUp : kNoticeNoVideo, 0, 0);
}

void TopicMapWaikikiLayer::MarcaBtnLembrarAdsOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    // A second tap during the closing frames does nothing.
    if (!m_noticeOpen || isScheduled("close_notice"))
        return;
    exitCopoSoundEffect(this);
    m_noticeTimeline->play(kNoticeCloseStart, kNoticeCloseEnd, false);
    // The key is what the guard above looks up, so both must use the same string.
    scheduleOnce([this](float) { closePlanoAdsLayer(); }, "close_notice", 1.f / 3.f);
}

void TopicMapWaikikiLayer::closePlanoAdsLayer() {
    if (!m_noticeDialog)
        return;
    // Clearing the pointers along with the flag lets showLimitAdsLayer() build a new notice, and
    // makes a second call here harmless.
    m_noticeOpen = false;
    m_noticeDialog->removeFromParent(true);
    m_noticeDialog = nullptr;
    m_noticeTimeline = nullptr;
}
