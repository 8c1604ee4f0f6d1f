// The coin-drop scene as a scene that takes purchases: the purchase poll every frame, the
// bundles it leaves pending, the coin credit with its toast and the bought-pack panel.
#include <string>

#include "core/BoosterStock.h"
#include "core/Grant.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameJackpotScene.h"
#include "level/LevelDialogKit.h"
#include "shop/BoughtCoins.h"
#include "shop/BoughtPacks.h"
#include "shop/CoinCredit.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/ScenePurchases.h"
#include "shop/StoreCoinsData.h"
#include "shop/StoreCoinsLayer.h"

namespace {
constexpr const char* kBonusLayout = "hnb_chic_mutex.csb";
// Selects the gift panel instead of a row of giftPackCoins. ShowCoinsBonusLayer compares it before
// the table range, so this index is not used for a lookup.
constexpr int kDeleteFiveGift = 22;
// Only the number printed on the gift panel. The coins credited come from
// boughtPackGoods(PACK_DELETE_FIVE), so a change to one has to be matched in the other.
constexpr int kDeleteFiveGiftCoins = 500;
constexpr int kBonusOpenEnd = 28;
constexpr int kBonusCloseStart = 182;
constexpr int kBonusCloseEnd = 204;
constexpr double kExtraCoinsDelay = 2.5;
constexpr int kPromotionPanelMode = 2;

void setLabel(qe::Node* root, std::string_view path, const std::string& text) {
    qe::nodeAt<qe::ui::Label>(root, path)->setText(text);
}
}  // namespace

void GameJackpotScene::setUpPurchases() {
    attachPurchasePoll(this, 0.f);
    purchaseNode_ = StoreCoinsData::getInstance();
    // Null until EsquiStoreCoinsLayer opens the shop, hence the null check before each call on it.
    coinShop_ = nullptr;
    piggyResult_ = nullptr;
    takeToast();

    NewSpendGardenNode::bShowPincelparaescrita = kPromotionPanelMode;
    NewSpendGardenNode* block = NewSpendGardenNode::getInstance();
    // The block is a shared instance that may arrive with a refresh already running. Stopping
    // before starting leaves a single one, and it stays hidden until it is placed and scaled.
    moveInto(block, this, 1, Cleanup::KeepActions, [](NewSpendGardenNode* b) {
        b->stopRefresh();
        b->startRefresh();
        b->setVisible(false);
        b->setPosition(0, -273);
    });
    block->setScale(1);
    block->show();
}

void GameJackpotScene::takeToast() {
    const bool tall = is_18Aro() != 0;
    toastRoot_ = qe::findNode(root_, "you_have_got_node");
    if (toastRoot_) {
        // Taken out of the layout and put directly under the scene, so that kToastZ orders it
        // against the dimmer and the scene's other children.
        moveInto(toastRoot_, this, kToastZ);
        if (tall) toastRoot_->setPositionY(toastRoot_->positionY() + 160);
    }
    dimmer_ = qe::Sprite::createWithFrameName("mask.png");
    dimmer_->setPosition(360, tall ? 720 : 640);
    dimmer_->setScale(10, 20);
    dimmer_->setVisible(false);
    addChild(dimmer_, kDimmerZ);
    if (toastRoot_) toast_.bind(toastRoot_, dimmer_);
}

// Runs every frame from update(), so each branch clears its own pending mark in the same call; a
// mark left standing would repeat the gift, the timer or the coins on the next frame.
void GameJackpotScene::grantPendingPurchases() {
    UserData* profile = UserData::getInstance();
    if (profile->getBBuyLanternaForDelectCertoBubble()) {
        Grant grant("delete-five-gift");  // the gift as its pending flag goes
        // With this index the call also credits the goods besides showing them, which is why it
        // sits inside the grant that clears the flag.
        ShowCoinsBonusLayer(kDeleteFiveGift);
        profile->AlemaesBBuyGiftForDelectAlemanhaBubble(false);
        grant.commit();
    }
    if (profile->AlcancarBShowExtraCoinsEstrada()) {
        scheduleOnce(
            [this](float) {
                // Checked when the timer fires, not when it is set, because the shop may be opened
                // during the 2.5 s in between.
                if (coinShop_) coinShop_->showExtraCoinsCidade();
            },
            "extra_coins_offer", static_cast<float>(kExtraCoinsDelay));
        profile->setEmtodaparteExtraCoinsChegar(false);
    }
    if (const int offer = profile->getVazioColapsoCoinsIndex(); offer != 0) {
        Grant grant("extra-coins");  // the coins as the pending offer goes
        const int amount = extraCoinsOf(offer);
        // An offer without a positive amount credits nothing, yet its index is still reset below,
        // so it is not tried again every frame. The first false lets the toast show.
        if (amount > 0) PimentaGoldNum(amount, false, false, false, false);
        profile->setBBuyDerramarIlhaIndex(0);
        grant.commit();
        updateCoinsPanela();
    }
}

// The toasts follow what grantBoughtCoins reports, not the flags passed in: a purchase flagged as
// first shows that toast only if the result says so. A piggy bank result returns early, without
// toast or label update.
void GameJackpotScene::PimentaGoldNum(int coins, bool noToast, bool starterPack, bool firstPurchase, bool piggyBank) {
    const BoughtCoinsGiven given =
        grantBoughtCoins({coins, firstPurchase, piggyBank, starterPack, profileVersion_});
    if (given.piggyBank) {
        // The piggy bank's result dialog opens here once it exists.
        if (given.bankClosed && coinShop_) coinShop_->updateNodeAtrasado();
        return;
    }
    toast_.placeDefaults();
    if (!noToast) toast_.showCoins(coins);
    if (given.twoHourLives) toast_.showTwoHourLives();
    if (given.firstPurchase) toast_.showFirstPurchase();
    if (given.starterPack) toast_.showStarterPack();
    updateCoinsPanela();
}

// Reuses or opens the panel, hides all its variable parts, then reveals those the index calls for.
// Any index outside both branches leaves the panel with neither content shown. Calling it with
// kDeleteFiveGift credits the goods each time, so it must not be used just to redraw.
void GameJackpotScene::ShowCoinsBonusLayer(int index) {
    showCoinsBonusLayer();
    qe::Node* panel = qe::nodeAt<qe::Node>(bonusRoot_, "coins_bonus/menu_panel");
    qe::Node* gift = qe::nodeAt<qe::Node>(bonusRoot_, "coins_bonus/menu_panel_7");
    gift->setVisible(false);
    qe::nodeAt<qe::Node>(panel, "img_gold")->setVisible(false);
    qe::nodeAt<qe::Node>(panel, "img_life")->setVisible(false);
    if (index == kDeleteFiveGift) {
        gift->setVisible(true);
        setLabel(gift, "num_6", std::to_string(kDeleteFiveGiftCoins));
        addPackGoods(*boughtPackGoods(PACK_DELETE_FIVE));  // the gift's coins and boosters, one grant
    } else if (index >= 0 && index < static_cast<int>(giftPackCoins.size())) {
        // Granted by the purchase itself; shown here. The panel holds the pack's rows.
        panel->setVisible(true);
        qe::nodeAt<qe::Node>(panel, "img_gold")->setVisible(true);
        const auto i = static_cast<std::size_t>(index);
        setLabel(panel, "num_0", "/" + std::to_string(giftPackCoins[i]));
        // All six labels take the same count: a table entry of 3 makes num_1 to num_6 each read
        // "/3".
        for (int k = 1; k <= 6; ++k) setLabel(panel, "num_" + std::to_string(k), "/" + std::to_string(giftPackBoosters[i]));
    }
    // The OK tap disables this button, and showCoinsBonusLayer keeps a panel that already exists,
    // so it is enabled again at each showing.
    qe::nodeAt<qe::ui::Button>(bonusRoot_, "coins_bonus/btn_ok")->setEnabled(true);
    if (bonusTimeline_) bonusTimeline_->play(0, kBonusOpenEnd, false);
}

void GameJackpotScene::showCoinsBonusLayer() {
    // A panel already up is kept, so a second request neither stacks another layout nor plays the
    // entry effect again.
    if (bonusRoot_) return;
    enterLayerBostonEffect(this);
    bonusRoot_ = qe::Layout::load(kBonusLayout);
    addChild(bonusRoot_, kBonusZ);
    if (is_18Aro()) bonusRoot_->setPositionY(80);
    bonusTimeline_ = qe::Timeline::load(kBonusLayout);
    bonusRoot_->runAction(bonusTimeline_.get());
    bonusTimeline_->showFrame(0);
    bindDialogTouch(this, qe::findNode(bonusRoot_, "coins_bonus/btn_ok"), &GameJackpotScene::onBtnOkTouch);
    qe::nodeAt<qe::Node>(bonusRoot_, "coins_bonus/menu_panel")->setVisible(false);
    qe::nodeAt<qe::Node>(bonusRoot_, "coins_bonus/menu_panel_7")->setVisible(false);
    setMaeString(qe::nodeAt<qe::ui::Label>(bonusRoot_, "coins_bonus/btn_ok/tx_okay"), 11);
    setMaeString(qe::nodeAt<qe::ui::Label>(bonusRoot_, "coins_bonus/tx_purchase"), 212);
}

void GameJackpotScene::onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || !bonusRoot_) return;
    exitCopoSoundEffect(this);
    // Disabled before the closing frames start, so a second tap cannot run the close again.
    qe::nodeAt<qe::ui::Button>(bonusRoot_, "coins_bonus/btn_ok")->setEnabled(false);
    updateCoinsPanela();
    closeGritarBonusRespirarAni();
    // At 0.5 s this comes after the panel's removal at 1/3 s, so the offer does not open over a
    // panel still closing.
    scheduleOnce(
        [this](float) {
            if (coinShop_) coinShop_->showExtraCoinsCidade();
        },
        "bonus_extra_coins", 0.5f);
}

void GameJackpotScene::closeGritarBonusRespirarAni() {
    if (bonusTimeline_) bonusTimeline_->play(kBonusCloseStart, kBonusCloseEnd, false);
    scheduleOnce([this](float) { closeCoinsBonusPera(); }, "bonus_close", 1.f / 3.f);
}

// Clearing both pointers makes the next showCoinsBonusLayer load a new panel. Without a panel this
// does nothing.
void GameJackpotScene::closeCoinsBonusPera() {
    if (!bonusRoot_) return;
    bonusRoot_->removeFromParent();
    bonusRoot_ = nullptr;
    bonusTimeline_ = nullptr;
}

// Updates the scene's label and the open shop together, so both show the same balance after a
// change.
void GameJackpotScene::updateCoinsPanela() {
    goldLabel_->setText(std::to_string(UserData::getInstance()->getDialogoCount()));
    if (coinShop_) coinShop_->updateGoldCommedo();
}

// The current pointer goes in and the result is stored, so later checks of coinShop_ see the shop
// this call returned.
void GameJackpotScene::EsquiStoreCoinsLayer() { coinShop_ = openCoinShop(this, coinShop_, kCoinShopZ); }

qe::Node* GameJackpotScene::storeCoinsLayer() { return coinShop_; }
