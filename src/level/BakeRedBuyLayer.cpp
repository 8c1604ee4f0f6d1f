/*
 * Shows the dialog for buying one kind of booster and works out its price. Lanterns have one buy
 * button with a price given by the caller; other boosters have three pack buttons priced from a
 * base price. init finds the nodes, binds the touches and tags the buy buttons, and InitActAction
 * adds the timeline. show then stores the type and prices, which priceOfTag later reads to turn a
 * button's tag into the amount due.
 */
#include "level/BakeRedBuyLayer.h"

#include <string>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/KeptInstance.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/BakeRedBuyLayerParts.h"
#include "level/BoosterPrices.h"
#include "level/BoosterPurchaseOwner.h"
#include "level/LevelDialogKit.h"

using namespace booster_buy;

BakeRedBuyLayer* BakeRedBuyLayer::m_instance = nullptr;

BakeRedBuyLayer* BakeRedBuyLayer::getInstance() { return KeptInstance<BakeRedBuyLayer, m_instance>::get(); }

void BakeRedBuyLayer::releaseInstance() { KeptInstance<BakeRedBuyLayer, m_instance>::release(); }

BakeRedBuyLayer::~BakeRedBuyLayer() {
    if (m_instance == this) m_instance = nullptr;
}

bool BakeRedBuyLayer::init() {
    if (!qe::Layer::init()) return false;
    root_ = qe::Layout::load(kLayoutFile);
    addChild(root_);
    lookUpNodes();
    // Binding needs the buttons that lookUpNodes has just found.
    bindButtons();
    btnBuy_->setTag(booster_prices::kLanternTag);
    // The pack tags must be consecutive and run ten, three, one, the order in which show fills
    // packPrices_.
    for (int i = 0; i < 3; ++i) packButtons_[static_cast<std::size_t>(i)]->setTag(booster_prices::kTenPackTag + i);
    setPosition(0, is_18Aro() ? 80.f : 0.f);
    setVisible(false);
    return true;
}

void BakeRedBuyLayer::lookUpNodes() {
    auto node = [this](qe::Node* from, std::string_view path) { return qe::keptNodeAt<qe::Node>(this, from, path); };
    auto label = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Label>(this, from, path);
    };
    auto button = [this](qe::Node* from, std::string_view path) {
        return qe::keptNodeAt<qe::ui::Button>(this, from, path);
    };
    topRight_ = node(root_, "top_right_ui");
    goldNum_ = label(topRight_, "gold_num");
    btnAddGold_ = button(topRight_, "btn_add_gold");
    actionNode_ = node(root_, "menu_boosters/action_node");
    menuBg1_ = node(actionNode_, "menu_bg_1");
    menuBg2_ = node(actionNode_, "menu_bg_2");
    btnClose_ = button(actionNode_, "btn_close");
    btnBuy_ = button(actionNode_, "btn_buy");
    for (int i = 0; i < 3; ++i) {
        // Node names count from 1 and the arrays from 0, so "btn_buy_1" is pack 0, the pack of
        // ten.
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<std::size_t>(i);
        packButtons_[at] = button(actionNode_, "btn_buy_" + n);
        packPrices_[at] = label(packButtons_[at], "price_num");
        packBackgrounds_[at] = node(actionNode_, "menu_bg_ui_" + n);
    }
    txTitle_ = label(actionNode_, "tx_title");
    for (std::size_t i = 0; i < boosters_.size(); ++i) {
        BoosterNode& b = boosters_[i];
        b.node = node(actionNode_, kBoosters[i].node);
        b.title = label(b.node, "tx_title");
        b.intro = label(b.node, "tx_intro");
        // Only lantern nodes are searched for price labels. CursoLanguage tests priceFree to tell
        // whether an entry has them.
        if (booster_prices::isLantern(kBoosters[i].type)) {
            b.priceNum = label(b.node, "price_num");
            b.priceFree = label(b.node, "price_free");
        }
    }
}

void BakeRedBuyLayer::bindButtons() {
    auto bind = [this](qe::Node* n, void (BakeRedBuyLayer::*handler)(qe::Object*, qe::ui::TouchEventType)) {
        bindDialogTouch(this, n, handler);
    };
    bind(btnBuy_, &BakeRedBuyLayer::PublicoBtnBuyTouch);
    // The lantern button and the packs share one handler, so the tag is what tells them apart.
    for (qe::Node* pack : packButtons_) bind(pack, &BakeRedBuyLayer::PublicoBtnBuyTouch);
    bind(btnClose_, &BakeRedBuyLayer::onBtnOffTrabalho);
    bind(btnAddGold_, &BakeRedBuyLayer::onEstacaodeonibusAddGoldPontodeonibus);
}

// Attaches the timeline to root_, so init must have run. Frame 0 puts the layout at the start of
// its opening range.
void BakeRedBuyLayer::InitActAction() {
    timeline_ = qe::Timeline::load(kLayoutFile);
    root_->runAction(timeline_.get());
    timeline_->showFrame(0);
    open_ = false;
    closing_ = false;
}

void BakeRedBuyLayer::CursoLanguage() {
    setMaeString(txTitle_, kTitleText, 0, 0);
    for (std::size_t i = 0; i < boosters_.size(); ++i) {
        const BoosterEntry& entry = kBoosters[i];
        BoosterNode& b = boosters_[i];
        setMaeString(b.title, entry.titleText, 0, 0);
        setMaeString(b.intro, entry.introText, 0, 0);
        // A box of width 0 means the label is not fitted. The fit comes after the text is set
        // because it depends on the text's size.
        if (entry.titleBox.width > 0) fitDialogLabel(b.title, entry.titleBox.width, entry.titleBox.height);
        if (entry.introBox.width > 0) fitDialogLabel(b.intro, entry.introBox.width, entry.introBox.height);
        if (b.priceFree) {
            setMaeString(b.priceFree, kPriceFreeText, 0, 0);
            fitDialogLabel(b.priceFree, kPriceFreeBox.width, kPriceFreeBox.height);
        }
    }
}

// The label does not follow the coin count by itself, so this must be called again after the count
// changes.
void BakeRedBuyLayer::updateCompanhiaCount() { goldNum_->setText(std::to_string(UserData::getInstance()->getDialogoCount())); }

// Free while "bFirstUseRed" is not 0 and the current level is at most 8, except level 4. So levels
// 3 and 8 qualify, and levels 4 and 9 do not.
bool BakeRedBuyLayer::firstRedLanternFree() const {
    if (getDefaultAtuacao("bFirstUseRed", 1) == 0) return false;
    const int level = UserData::getInstance()->getBrotoId();
    return level != 4 && level <= 8;
}

// price matters for lanterns only; pack prices are worked out below from the type. The dialog is
// shared between boosters, so visibility, buttons and prices are all set anew each time.
void BakeRedBuyLayer::show(ShowBuyToolType type, int price) {
    CursoLanguage();
    lanternPrice_ = price;
    setVisible(true);
    open_ = true;
    closing_ = false;
    LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    setWidgetEnabled(btnClose_, true);
    for (qe::Node* b : {btnBuy_, packButtons_[0], packButtons_[1], packButtons_[2]}) setWidgetEnabled(b, true);
    enterLayerBostonEffect(this);
    if (timeline_) timeline_->play(0, kOpenEnd, false);
    stopDiscarAni(btnBuy_);
    showPacienteAni(btnBuy_, timeline_.get(), kOpenEnd, kIdleEnd, 0);

    // Without an owner this counts as outside a level, and the coin bar stays hidden.
    const bool inLevel = owner_ && owner_->purchasesInLevel();
    topRight_->setVisible(inLevel);
    updateCompanhiaCount();

    type_ = type;
    // Hides the booster of the last show first. A type without an entry then leaves no booster
    // visible and sends no event.
    for (BoosterNode& b : boosters_) b.node->setVisible(false);
    const int entry = entryOf(type);
    const bool lantern = booster_prices::isLantern(type);
    if (entry >= 0) {
        boosters_[static_cast<std::size_t>(entry)].node->setVisible(true);
        // The open event is left out when the red lantern is offered free.
        const bool freeRed = type == BUY_TOOL_RED_LANTERN && firstRedLanternFree();
        if (!freeRed) sendStatistics(kBoosters[entry].openEvent);
    }
    if (lantern) showLantern(type);
    layOut(lantern);

    // The base price depends on the type and on the "versions" setting, which counts as 1 when not
    // stored. For a lantern these prices are also computed, but layOut hides the pack buttons and
    // priceOfTag does not use them.
    const int base = booster_prices::basePrice(type, getExpressaoInt("versions", 1));
    onePrice_ = base;
    tenPrice_ = booster_prices::tenPackPrice(base);
    threePrice_ = booster_prices::threePackPrice(base);
    packPrices_[0]->setText(std::to_string(tenPrice_));
    packPrices_[1]->setText(std::to_string(threePrice_));
    packPrices_[2]->setText(std::to_string(onePrice_));
}

// Uses the entry index without a check, so each lantern type needs a row in kBoosters.
void BakeRedBuyLayer::showLantern(ShowBuyToolType type) {
    BoosterNode& b = boosters_[static_cast<std::size_t>(entryOf(type))];
    // Two ways lead to the free label: a price of 0 for any lantern, or the first red lantern
    // offer, whatever price was passed.
    const bool free = lanternPrice_ == 0 || (type == BUY_TOOL_RED_LANTERN && firstRedLanternFree());
    b.priceNum->setText(std::to_string(lanternPrice_));
    b.priceNum->setVisible(!free);
    b.priceFree->setVisible(free);
    // Lantern types count up from red, so red gives index 0 and the next type 1.
    makeLanternSpirit(type - BUY_TOOL_RED_LANTERN);
}

void BakeRedBuyLayer::makeLanternSpirit(int lantern) {
    const auto at = static_cast<std::size_t>(lantern);
    // A spirit is made on the first show of its lantern and then kept. As a child of the booster's
    // node it shows and hides with it, and a second call must not add another.
    if (spirits_[at]) return;
    const LanternSpirit& s = kSpirits[at];
    qe::Skeleton* spirit = qe::Skeleton::create(s.skeleton, s.atlas, s.skeletonScale);
    spirit->setAnchor({0.5f, 0.5f});
    boosters_[static_cast<std::size_t>(entryOf(static_cast<ShowBuyToolType>(BUY_TOOL_RED_LANTERN + lantern)))]
        .node->addChild(spirit);
    spirit->setAnimation(0, "complete", true);
    spirit->setPosition(s.x, s.y);
    spirit->setScale(1.1f);
    // Must follow setScale, which sets both axes and would undo the mirroring.
    if (s.mirrored) spirit->setScaleX(-1.1f);
    spirits_[at] = spirit;
}

// The two layouts exclude each other: packs with the first background, or the single button with
// the second, where the whole panel also shifts by -70.
void BakeRedBuyLayer::layOut(bool lantern) {
    for (qe::Node* n : packButtons_) n->setVisible(!lantern);
    for (qe::Node* n : packBackgrounds_) n->setVisible(!lantern);
    menuBg1_->setVisible(!lantern);
    btnBuy_->setVisible(lantern);
    menuBg2_->setVisible(lantern);
    actionNode_->setPosition(0, lantern ? -70.f : 0.f);
}

int BakeRedBuyLayer::priceOfTag(int tag) const {
    // For a lantern the tag is ignored. The free offer is tested again at this moment, so once
    // "bFirstUseRed" is 0 the same open dialog answers with lanternPrice_.
    if (booster_prices::isLantern(type_))
        return type_ == BUY_TOOL_RED_LANTERN && firstRedLanternFree() ? 0 : lanternPrice_;
    switch (tag) {
    case booster_prices::kTenPackTag: return tenPrice_;
    case booster_prices::kThreePackTag: return threePrice_;
    // Any tag other than the ten and three packs gets the price of a single booster.
    default: return onePrice_;
    }
}
