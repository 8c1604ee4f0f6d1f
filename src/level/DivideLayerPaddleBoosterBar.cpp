// The booster bar's construction: the ten booster buttons, the four lantern buttons, the
// add-shots offer, their texts, and their reset when a level starts.
#include "level/DivideLayerPaddle.h"

#include <algorithm>
#include <cstdio>

#include "board/LevelBoardData.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Skeleton.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "level/BoosterBarTable.h"

using booster_bar::booster;

namespace {
// This one text id serves six labels in boosterBarTexts: one on each of the four lanterns and two
// on the swap booster.
constexpr int kFreeTextId = 61;
constexpr int kActivateSightTextId = 120;

// Scales every label by the factor that fits the first one into width x height.
void scaleLikeFirst(std::initializer_list<qe::ui::Label*> labels, float width, float height) {
    // The first label alone decides. If it is null or has no size yet, the function returns and no
    // label is scaled, which also avoids a division by zero.
    qe::ui::Label* first = *labels.begin();
    const qe::Size size = first ? first->contentSize() : qe::Size{};
    if (size.width <= 0 || size.height <= 0) return;
    // The smaller ratio keeps the text inside both limits. A 120 x 28 label in a 60 x 28 box gives
    // min(0.5, 1) = 0.5. A label smaller than the box gets a factor above 1 and is enlarged.
    const float scale = std::min(width / size.width, height / size.height);
    for (qe::ui::Label* label : labels)
        if (label) label->setScale(scale);
}
}  // namespace

// Returns null while there is no host, so callers have to check the result before using it.
BankLayerWalnut* DivideLayerPaddle::board() const { return host_ ? host_->boosterBoard() : nullptr; }

// Binding comes last because bindBoosterButtons reads boosterNodes_, swapPanel_, lanternNodes_ and
// the two add-shots buttons, which the earlier steps fill in.
void DivideLayerPaddle::buildBoosterBar() {
    qe::SpriteFrameCache::instance().addSheet(kBoosterFrames);
    for (int b = 0; b < kBoosterCount; ++b) buildBoosterButton(static_cast<Booster>(b));
    buildLanternButtons();
    buildAddShotsButton();
    toolUseIntroPanel_ = need("tool_use_intro_panel");
    toolUseIntroPanel_->setVisible(false);
    introTimer_ = qe::Node::create();
    addChild(introTimer_);
    bindBoosterButtons();
}

// Looks up one booster's parts below its own button, so the same child names can be used again
// under each button. What is found depends on the kind: timed boosters get a timer, the others get
// selection, unlimited and light nodes.
void DivideLayerPaddle::buildBoosterButton(Booster b) {
    BoosterNodes& n = boosterNodes_[b];
    n.button = needAs<qe::ui::Button>(booster(b).button, bottomUi_);
    n.button->setVisible(false);
    n.count = needAs<qe::ui::Label>("mub", n.button);
    n.countBadge = need("props_panel", n.button);
    n.plus = need("add", n.button);
    n.plus->setVisible(false);
    n.buyBadge = need("add_props", n.button);
    // The swap booster carries its price in add_props_2, because its add_props badge is the one
    // shown when a video is ready.
    showNumber(needAs<qe::ui::Label>(b == kSwap ? "add_props_2/num" : "add_props/num", n.button), "%d",
               booster_bar::boosterPrice(b, profileVersion_));
    if (booster(b).timed) {
        n.timer = need("time_props", n.button);
        n.timerText = needAs<qe::ui::Label>("tx_time", n.timer);
        n.timer->setVisible(false);
    } else {
        // A timed booster never reaches this branch, so code that walks all the boosters must test
        // these pointers first, as prepareBoosterBar does with select.
        n.select = need("tool_select", n.button);
        n.unlimited = need("ico_unlimited", n.button);
        n.light = need("tool_light", n.button);
        for (qe::Node* hidden : {n.select, n.unlimited, n.light}) hidden->setVisible(false);
        if (b == kDeleteFive) n.unlimited->setLocalZ(10);
    }
    if (b == kSight) superAim_ = need("super_aim", n.button);
    if (b == kSwap) {
        n.priceBadge = need("add_props_2", n.button);
        // The swap button, its badge and the two panel buttons share one touch callback. Tags 1 to
        // 4 give each of them a distinct number, so keep them unique.
        n.button->setTag(1);
        n.buyBadge->setTag(2);
        // Exactly one of the two badges is visible: the buy badge when a video is ready, the price
        // badge otherwise. The choice made here reflects the moment of building.
        const bool video = isEsfregarReady();
        n.buyBadge->setVisible(video);
        n.priceBadge->setVisible(!video);
        swapPanel_ = need("img_panel", n.button);
        swapPanel_->setVisible(false);
        need("btn_free", swapPanel_)->setTag(3);
        need("btn_buy", swapPanel_)->setTag(4);
        qe::Node* holder = need("super_swap", n.button);
        auto* swap = qe::Skeleton::create("spine/props_bubble/props_bubble.skel", "spine/props_bubble/props_bubble.atlas", 1.5f);
        swap->setAnimation(0, "animation", true);
        // The skeleton is placed relative to the holder's size, at its centre with a shift of 3 on
        // y, so it follows a change in the holder's dimensions.
        swap->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2 - 3);
        holder->addChild(swap);
        swapSkeleton_ = swap;
    }
    if (b == kParrot) {
        qe::Node* holder = need("props_parrot_bubble", n.button);
        auto* bird = qe::Skeleton::create("spine/props_bird/props_bird.skel", "spine/props_bird/props_bird.atlas", 1.5f);
        bird->setAnimation(0, "animation", true);
        bird->setPosition(holder->contentSize().width / 2 + 2, holder->contentSize().height / 2);
        holder->addChild(bird);
        parrotSkeleton_ = bird;
    }
}

// Each lantern is put together from its row in the lantern table, and the index l links that row,
// lanternNodes_ and the handler table in bindBoosterButtons.
void DivideLayerPaddle::buildLanternButtons() {
    qe::Node* tool = need("lantern_tool");
    for (int l = 0; l < kLanternCount; ++l) {
        const booster_bar::LanternInfo& info = booster_bar::lantern(l);
        LanternNodes& n = lanternNodes_[l];
        n.pole = need(info.pole, tool);
        n.outer = need(info.outer, tool);
        n.swing = qe::Timeline::load(info.layout);
        n.outer->runAction(n.swing);
        // Holds the swing on its first frame; running the action above only attaches the timeline
        // to the node.
        n.swing->showFrame(0);
        // The wrapper and the button inside it have the same name, so the lookup starts from the
        // wrapper to reach the inner one.
        n.button = needAs<qe::ui::Button>(info.outer, n.outer);
        n.coins = need("coins", n.button);
        n.price = needAs<qe::ui::Label>("coins_num", n.button);
        showNumber(n.price, "%d", booster_bar::lanternPrice(l, profileVersion_));
        n.freeText = needAs<qe::ui::Label>("text_free", n.button);
        n.freeText->setVisible(false);
        n.bar = needAs<qe::ui::LoadingBar>("lantern_loading_bar", n.button);
        n.bar->setPercent(0);
        need("lantern_loading_light", n.button);
        qe::Node* holder = need("lantern_ani", n.button);
        // The table stores the path without an extension, and the skeleton and atlas names are
        // both made from it.
        const std::string spirit = info.spirit;
        n.spirit = qe::Skeleton::create(spirit + ".skel", spirit + ".atlas", 1.f);
        n.spirit->setAnchor({0.5f, 0.5f});
        n.spirit->setPosition(info.spiritAt);
        if (info.mirrored) n.spirit->setFlippedX(true);
        n.spirit->setAnimation(0, "normal", true);
        holder->addChild(n.spirit);
        // A lantern comes in with the entrance; its pole stays down until the bars raise it.
        n.pole->setVisible(false);
        n.button->setVisible(false);
    }
}

// The pulse runs on the wrapper node, while visibility is switched on the two buttons inside it.
// The loop over frames 0 to 135 therefore starts here although both buttons are still hidden.
void DivideLayerPaddle::buildAddShotsButton() {
    addShotsNode_ = need("btn_add_bubble", bottomUi_);
    qe::Timeline* pulse = qe::Timeline::load(kAddShotsLayout);
    addShotsNode_->runAction(pulse);
    pulse->play(0, 135, true);
    addShotsButton_ = needAs<qe::ui::Button>("btn_add_bubble", addShotsNode_);
    addShotsBuy_ = needAs<qe::ui::Button>("btn_buy", addShotsNode_);
    addShotsButton_->setVisible(false);
    addShotsBuy_->setVisible(false);
    char text[8];
    // Profile version 3 shows "+10" and version 4 shows "+5". This sets the label only, so it has
    // to agree with the number of shots the offer really adds.
    std::snprintf(text, sizeof text, "+%d", profileVersion_ < 4 ? 10 : 5);
    needAs<qe::ui::Label>("bubble_count", addShotsButton_)->setText(text);
}

void DivideLayerPaddle::bindBoosterButtons() {
    using Handler = void (DivideLayerPaddle::*)(qe::Object*, qe::ui::TouchEventType);
    // The table is indexed by Booster value, so its order must follow the enum. The null entry at
    // index 1 means that button gets no handler from this loop.
    static constexpr Handler kHandlers[kBoosterCount] = {
        &DivideLayerPaddle::PassaroColorJovemCallBack,      nullptr,
        &DivideLayerPaddle::menuSenhoraSwapSenhoraBack,     &DivideLayerPaddle::onAmarParrotTouch,
        &DivideLayerPaddle::EuropaBtnBadEscalarTouch,       &DivideLayerPaddle::onApontadorDeathTouch,
        &DivideLayerPaddle::ParqueBtnDarkPowersTouch,       &DivideLayerPaddle::onBrasilParisFiveBubbleTouch,
        &DivideLayerPaddle::PiorMenosSparklingBlastBubbleTouch, &DivideLayerPaddle::onBtnFireballMaisTouch,
    };
    // A node that is not a widget is skipped without an error. The stored lambda holds a plain
    // pointer to this layer, so the widgets must not outlive it.
    auto bind = [this](qe::Node* node, Handler handler) {
        if (auto* widget = dynamic_cast<qe::ui::Widget*>(node))
            widget->setTouchHandler([this, handler](qe::Object* s, qe::ui::TouchEventType t) { (this->*handler)(s, t); });
    };
    for (int b = 0; b < kBoosterCount; ++b)
        if (kHandlers[b]) bind(boosterNodes_[b].button, kHandlers[b]);
    // These parts sit inside the swap button but take touches of their own, so each is bound
    // separately to the callback the button already has.
    for (qe::Node* swapPart : {boosterNodes_[kSwap].buyBadge, need("btn_free", swapPanel_), need("btn_buy", swapPanel_)})
        bind(swapPart, &DivideLayerPaddle::menuSenhoraSwapSenhoraBack);
    bind(addShotsButton_, &DivideLayerPaddle::menuAddBubbleGrauIdade);
    bind(addShotsBuy_, &DivideLayerPaddle::menuAddBubbleGrauIdade);
    static constexpr Handler kLanternHandlers[kLanternCount] = {
        &DivideLayerPaddle::EstacaodeonibusBtnRedLanternTouch, &DivideLayerPaddle::onBtnPontodeonibusLanternTouch,
        &DivideLayerPaddle::onBtnYellowGaloTouch, &DivideLayerPaddle::onQuiloBlueLanternTouch};
    for (int l = 0; l < kLanternCount; ++l) bind(lanternNodes_[l].button, kLanternHandlers[l]);
}

void DivideLayerPaddle::boosterBarTexts() {
    qe::ui::Label* free[kLanternCount] = {};
    for (int l = 0; l < kLanternCount; ++l) {
        free[l] = lanternNodes_[l].freeText;
        setMaeString(free[l], kFreeTextId);
    }
    // Scaling follows the text assignment because the factor depends on the size of the finished
    // text. All four lanterns take the first one's factor and so keep matching letter sizes.
    scaleLikeFirst({free[0], free[1], free[2], free[3]}, 60, 28);
    auto* panelFree = needAs<qe::ui::Label>("btn_free/tx_free", swapPanel_);
    auto* badgeFree = needAs<qe::ui::Label>("tx_free", boosterNodes_[kSwap].buyBadge);
    setMaeString(panelFree, kFreeTextId);
    setMaeString(badgeFree, kFreeTextId);
    scaleLikeFirst({panelFree, badgeFree}, 110, 55);
    setMaeString(needAs<qe::ui::Label>("tx_activate_super_aim", toolUseIntroPanel_), kActivateSightTextId);
}

// The tool states of the level start empty; boosters the pre-level dialog or a gift already
// brought in keep their own button off the bar.
void DivideLayerPaddle::resetBoosterBar() {
    for (int b = 0; b < kBoosterCount; ++b)
        boosterRequest_[b] = boosterActive_[b] = boosterUnlimited_[b] = boosterShown_[b] = false;
    addBubblesRequest_ = lightningRequest_ = false;
    boosterIntroRunning_ = sightAndAddIntro_ = lightningAfterIntro_ = lightningFollows_ = false;
    for (int l = 0; l < kLanternCount; ++l) lanternFull_[l] = lanternForced_[l] = false;
    static constexpr const char* kPairs[3][2] = {
        {"btn_badboon_free", "bUseBadBoon"}, {"btn_death_free", "bUseDeath"}, {"btn_dark_powers_free", "bUseDarkPowers"}};
    // Either key of a pair being non-zero is enough to set the flag. Index 0 stands for the bad
    // boon pair, 1 for death and 2 for dark powers.
    for (int i = 0; i < 3; ++i)
        antiPreSelected_[i] = getDefaultAtuacao(kPairs[i][0], 0) != 0 || getDefaultAtuacao(kPairs[i][1], 0) != 0;
    promotionAllowed_ = true;
}

// Has to run after resetBoosterBar, which clears boosterUnlimited_ and would wipe the flags set
// here. For a test level set those flags are left as they were.
void DivideLayerPaddle::setBoosterIntroductions() {
    sparklingOpened_ = getDefaultAtuacao("bOpenSparklingBlast", 0) != 0;
    if (!levelTestSet_) {
        // A record supplied by the source wins over the built-in table. Without one, levelIndex_
        // must be a valid index into that table.
        const LevelBoardData& record = source_.record ? *source_.record : levelBoardTable[levelIndex_];
        const int level = levelIndex_;
        boosterUnlimited_[kColour] = level == 11;
        // The level number alone is not enough here: level 21 with toolEnable[3] at 0 leaves the
        // parrot limited. The boosters below likewise need their stored opened flag as well as the
        // level.
        boosterUnlimited_[kParrot] = level == 21 && record.toolEnable[3] != 0;
        boosterUnlimited_[kFireball] = level == 18 && getDefaultAtuacao("bOpenFireball", 0) != 0;
        boosterUnlimited_[kSparkling] = level == 25 && sparklingOpened_;
        boosterUnlimited_[kDeleteFive] = level == 28 && getDefaultAtuacao("bOpenDeleteFiveBubble", 0) != 0;
    }
    swapPanel_->setVisible(false);
    usedToolFreeOlharPraia();
}

// Everything of the bar waits hidden for the entrance. The first red lantern of the early
// levels comes free: it fills over the level's first ticks, and its first tap offers it at 0.
void DivideLayerPaddle::prepareBoosterBar() {
    addShotsButton_->setVisible(false);
    addShotsBuy_->setVisible(false);
    for (BoosterNodes& n : boosterNodes_) {
        n.button->setVisible(false);
        if (n.select) n.select->setVisible(false);
    }
    // The default of 1 makes a player with no stored value count as a first-time user. Levels up
    // to 8 qualify except 4, so 3 and 8 pass while 4 and 9 do not.
    const bool firstRedFree = getDefaultAtuacao("bFirstUseRed", 1) != 0 && levelIndex_ != 4 && levelIndex_ <= 8;
    if (firstRedFree && lanternStep_[0] != 0) {
        LanternNodes& red = lanternNodes_[kRedLantern];
        // The free text takes the place of the coin icon and price, so the three are switched
        // together.
        red.coins->setVisible(false);
        red.price->setVisible(false);
        red.freeText->setVisible(true);
        // This only records that the bar should rise and how far; the bar itself is not moved
        // here.
        lanterns_[kRedLantern].rising = true;
        lanterns_[kRedLantern].target = 101.f;
    }
    // These updates come after the hiding above, so anything they make visible is not hidden again
    // by this method.
    updateToolLadoaladoState();
    updateColorNome();
    BrilhanteParrotUnlimited();
    updateFireballBrilhantemente();
    updateSparklingAmanhaUnlimited();
    updateCartaopostalModeloBubbleUnlimited();
}
