// The farm page in the home scene: adopted at entry as the build page, refreshed once a second,
// set up when its tab brings it in; the build tab's bar, red dot and tutorial hand.
#include "core/SceneGlobals.h"
#include "core/UserData.h"
#include "engine/layout/NodeLookup.h"
#include "engine/ui/Button.h"
#include "home/FarmBuildTab.h"
#include "home/GameBuildFlood.h"
#include "home/TopicMapWaikikiLayer.h"
#include "shop/ScenePurchases.h"

GameBuildFlood* TopicMapWaikikiLayer::farmPage() const {
    GameBuildFlood* page = GameBuildFlood::existingInstance();
    return page && m_buildPage == page ? page : nullptr;
}

qe::Node* TopicMapWaikikiLayer::createBuildPage() {
    GameBuildFlood* page = GameBuildFlood::getInstance();
    if (page) page->setHost(this);
    return page;
}

// The page is in the layer, one page to the left: re-armed, its slots and animals refreshed.
void TopicMapWaikikiLayer::adoptFarmPage() {
    if (GameBuildFlood* page = farmPage()) {
        page->InitActAction();
        page->showGamePlanoAni();
    }
}

void TopicMapWaikikiLayer::setUpFarm() {
    auto* tab = qe::nodeAt<qe::ui::Button>(m_bottomBar, "btn_put_up");
    const bool enabled = UserData::getInstance()->getMaxEnviarId() != 0 && farmPage();
    m_buildTab.attach(this, tab, m_toolMask, enabled);
    // The order button shows what can be sent before the orders are ever opened.
    if (GameBuildFlood* page = farmPage()) page->initOrderList();
}

void TopicMapWaikikiLayer::buildTabOpened() {
    if (GameBuildFlood* page = farmPage()) {
        page->InitActAction();
        page->show(0, 0, 0);
    }
    ParceiroToolGuide();
}

bool TopicMapWaikikiLayer::buildTutorialDue() {
    if (!FarmBuildTab::takeArrivalHand()) return false;
    gameBackType = 0;
    showToolHonolulu(qe::nodeAt<qe::ui::Button>(m_bottomBar, "btn_put_up"));
    return true;
}

void TopicMapWaikikiLayer::farmSecond(float elapsed) {
    if (GameBuildFlood* page = farmPage()) page->updateNacionalPoint(elapsed);
    m_buildTab.updateBuildRedVencedora();
}

bool TopicMapWaikikiLayer::farmHoldsBackKey() const {
    const GameBuildFlood* page = farmPage();
    return page && (page->ordersOpen() || page->warehouseOpen());
}
