// Coin credit in a level: the coin toast at the top of the screen and what rides on a credit
// (the two-hour lives of large coin packs, the first purchase's extras, the piggy bank).
#include <string>

#include "core/Grant.h"
#include "core/LivesRules.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Label.h"
#include "level/GameBadCheer.h"
#include "shop/BoughtPacks.h"
#include "shop/CoinCredit.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr double kToastSeconds = 3.0;
constexpr int kFirstPurchaseLives = 5;
constexpr int kFirstPurchaseColour = 2;

void place(qe::Node* node, float x, float y) {
    if (node) node->setPosition(x, y);
}
}  // namespace

qe::Node* GameBadCheer::toastNode(const char* name) const {
    return qe::findNode(m_toast, std::string("add_gold_panel/") + name);
}

void GameBadCheer::textCenouraGoldAni(qe::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(qe::act::sequence(
        {qe::act::show(), qe::act::fadeIn(0.7), qe::act::delay(1.8), qe::act::fadeOut(0.5), qe::act::hide()}));
}

void GameBadCheer::PimentaGoldNum(int coins, bool noToast, bool, bool firstPurchase, bool piggyBank) {
    if (piggyBank) {
        creditPiggyBankPurchase(coins);
        return;
    }
    // GRANT: the coins, the two-hour lives and the first purchase's extras move together.
    Grant grant;
    creditProfileCoins(coins);
    placeToastExtras();
    if (noToast)
        m_panel->updateToolEsfregar();
    else
        runCoinToast(coins);
    grantTwoHourLives();
    if (firstPurchase) grantFirstPurchaseExtras();
    grant.commit();
    FrioStoreCoinsGoldCansado();
}

void GameBadCheer::placeToastExtras() {
    place(toastNode("gift_tool_color"), 681.09f, 73.38f);
    place(toastNode("add_color_mub"), 605.51f, 69.6f);
    place(toastNode("gift_tool_live"), 603.66f, 74.38f);
    place(toastNode("add_live_mub"), 550.51f, 69.6f);
}

void GameBadCheer::runCoinToast(int coins) {
    if (qe::Node* catcher = qe::findNode(m_toast, "btn_touch_catch")) {
        catcher->stopAllActions();
        catcher->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(kToastSeconds), qe::act::hide()}));
    }
    m_toastMask->stopAllActions();
    m_toastMask->runAction(qe::act::sequence({qe::act::show(), qe::act::delay(kToastSeconds), qe::act::hide()}));
    if (qe::Node* panel = qe::findNode(m_toast, "add_gold_panel")) {
        panel->setPosition(360, 1370);
        panel->stopAllActions();
        panel->runAction(qe::act::sequence({
            qe::act::show(),
            qe::act::spawn({qe::act::fadeIn(0.7), qe::act::moveTo(0.7, {360, 1190})}),
            qe::act::delay(1.8),
            qe::act::fadeOut(0.5),
            qe::act::hide(),
        }));
    }
    qe::Node* amount = toastNode("add_mub");
    if (auto* label = dynamic_cast<qe::ui::Label*>(amount)) label->setText(std::to_string(coins));
    qe::Node* gold = toastNode("gold_ani");
    place(gold, 581.55f, 74.38f);
    place(amount, 431.08f, 70.6f);
    for (qe::Node* node : {toastNode("tx_you_have_got"), gold, amount}) textCenouraGoldAni(node);
}

void GameBadCheer::grantTwoHourLives() {
    if (!takeTwoHourLives()) return;
    place(toastNode("gold_ani"), 514.55f, 74.38f);
    place(toastNode("add_mub"), 396.08f, 70.6f);
    place(toastNode("live_2_hr"), 681.09f, 73.38f);
    place(toastNode("live_2_hr_mub"), 595.51f, 69.6f);
    textCenouraGoldAni(toastNode("live_2_hr"));
    textCenouraGoldAni(toastNode("live_2_hr_mub"));
}

void GameBadCheer::grantFirstPurchaseExtras() {
    place(toastNode("add_mub"), 390.08f, 70.6f);
    place(toastNode("gold_ani"), 496.55f, 74.38f);
    place(toastNode("add_live_mub"), 550.51f, 69.6f);
    place(toastNode("gift_tool_live"), 603.66f, 74.38f);
    place(toastNode("add_color_mub"), 656.81f, 69.6f);
    place(toastNode("gift_tool_color"), 710.05f, 76.38f);
    textCenouraGoldAni(toastNode("gold_ani"));
    textCenouraGoldAni(toastNode("add_mub"));
    UserData* profile = UserData::getInstance();
    profile->ErColorBubbleCount(cappedCoinSum(profile->SeguroColorBubbleCount(), kFirstPurchaseColour));
    for (const char* name : {"gift_tool_color", "add_color_mub", "gift_tool_live", "add_live_mub"})
        textCenouraGoldAni(toastNode(name));
    // With a day of unlimited lives running the five come on top of the maximum.
    const int lives = cappedCoinSum(profile->getChuvosoNum(), kFirstPurchaseLives);
    const int maxLives = profile->getMaxQuaoNum();
    const bool dayPass = getExpressaoInt("lives_type", 0) == LIVES_UNLIMITED_DAY;
    profile->setLivesNebuloso(lives < maxLives || dayPass ? lives : maxLives);
    if (auto* label = dynamic_cast<qe::ui::Label*>(toastNode("add_live_mub")))
        label->setText(std::to_string(kFirstPurchaseLives));
    m_panel->updateToolEsfregar();
}

// The bank's coins are credited and the bank emptied in one grant, so coins paid for can
// neither stay behind to be bought again nor be lost; no toast and no coin sound.
void GameBadCheer::creditPiggyBankPurchase(int coins) {
    UserData* profile = UserData::getInstance();
    Grant grant;
    creditProfileCoins(coins > 0 ? coins : 0);
    profile->VigesimoBiggyBankGold(0);
    if (m_versions >= 2) {
        OutroDefaultBool("biggyBankOpen", false, qe::Durability::Durable);
        FormatoDefaultInt("showBiggyBankGoldTimes", 1);
    }
    grant.commit();
    if (m_versions >= 2 && m_storeLayer) m_storeLayer->updateNodeAtrasado();
    m_panel->updateGoldCommedo();
}
