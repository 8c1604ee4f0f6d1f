// Which boosters the bar shows and where, and how each button shows its stock, its unlimited
// introduction and the unlimited-booster period.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "board/LevelBoardData.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/BoosterBarTable.h"
#include "shop/NewSpendGardenNode.h"

namespace {
constexpr float kSlotX[5] = {-190.f, -69.94f, 50.12f, 170.18f, 290.24f};
constexpr float kSlotY = -9.18f;
constexpr int kSlots = 5;
constexpr float kCrowdedScale = 0.97f;
constexpr float kPromotionScale = 0.71f;

using P = DivideLayerPaddle;
// The order in which shown boosters take the slots from the left.
constexpr P::Booster kPlacing[] = {P::kColour, P::kSparkling, P::kSwap,      P::kParrot,  P::kBadBoon,
                                   P::kDeath,  P::kDark,      P::kDeleteFive, P::kFireball};
constexpr P::Booster kTimed[] = {P::kSight, P::kSwap, P::kBadBoon, P::kDeath, P::kDark};
}  // namespace

void DivideLayerPaddle::updateToolLadoaladoState() {
    promotionInBar_ = false;
    const LevelBoardData& record =
        source_.record ? *source_.record
                       : levelBoardTable[levelTestSet_ ? LevelBoardTable::kTestBase + levelIndex_ : levelIndex_];
    const float* on = record.toolEnable;
    boosterShown_[kColour] = on[0] != 0;
    boosterShown_[kSight] = false;  // super sight reaches a level only as a request
    boosterShown_[kSwap] = on[2] != 0 && !boosterActive_[kSwap] && getDefaultAtuacao("bUseSwap", 0) == 0 &&
                           getDefaultAtuacao("btn_super_swap_free", 0) == 0;
    if (on[3] != 0) OutroDefaultBool("bBtnParrotShow", true);
    boosterShown_[kParrot] = getDefaultAtuacao("bBtnParrotShow", 0) != 0;
    boosterShown_[kBadBoon] = on[4] != 0 && !antiPreSelected_[0];
    boosterShown_[kDeath] = on[5] != 0 && !antiPreSelected_[1];
    boosterShown_[kDark] = on[6] != 0 && !antiPreSelected_[2];
    const int maxLevel = UserData::getInstance()->getMaxEnviarId();
    boosterShown_[kSparkling] = sparklingOpened_;
    boosterShown_[kDeleteFive] = maxLevel >= 19 && levelIndex_ >= 3 && sparklingOpened_ &&
                                 getDefaultAtuacao("bOpenDeleteFiveBubble", 0) != 0;
    const bool antiShown = boosterShown_[kBadBoon] || boosterShown_[kDeath] || boosterShown_[kDark];
    boosterShown_[kFireball] =
        maxLevel >= 18 && levelIndex_ >= 10 && getDefaultAtuacao("bOpenFireball", 0) != 0 && !antiShown;

    int shown = 0;
    for (Booster b : kPlacing) shown += boosterShown_[b] ? 1 : 0;
    const bool promotion = slotPromotionBlock(shown);
    for (BoosterNodes& n : boosterNodes_) n.button->setScale(1.f);
    // Six would not fit: the super swap gives up its place.
    if (shown == 6 && boosterShown_[kSwap]) {
        boosterShown_[kSwap] = false;
        shown = 5;
    }
    const bool crowded = shown >= 5 || (shown == 4 && promotion);
    int slot = 0;
    for (Booster b : kPlacing) {
        BoosterNodes& n = boosterNodes_[b];
        if (!boosterShown_[b] || slot >= kSlots) {
            boosterShown_[b] = false;
            n.button->setVisible(false);
            continue;
        }
        int at = slot++;
        if (shown == 1 && !promotion) at = b == kColour ? 0 : 1;
        n.button->setPosition(kSlotX[at], kSlotY);
        if (crowded) n.button->setScale(kCrowdedScale);
    }
    boosterNodes_[kSight].button->setVisible(false);
    updateDiscarCountState();
}

// With five boosters or more the level gives up the promotion block's place for good;
// otherwise the block takes the last slot when it has a game to show.
bool DivideLayerPaddle::slotPromotionBlock(int shown) {
    if (shown >= kSlots) promotionAllowed_ = false;
    NewSpendGardenNode* block = promotionBlock_;
    if (!promotionAllowed_ || !block || !block->newGameIsRead() || !canShowImpossivel(7) ||
        getExpressaoInt("no_ad", 0) == 100 || levelIndex_ < 21)
        return false;
    promotionInBar_ = true;
    block->setScale(kPromotionScale);
    block->stopRefresh();
    block->startRefresh();
    NewSpendGardenNode::bShowPincelparaescrita = 0;
    block->show();
    block->setPositionX(kSlotX[kSlots - 1]);
    return true;
}

void DivideLayerPaddle::showBuyBadge(Booster b, bool shown) {
    BoosterNodes& n = boosterNodes_[b];
    if (b != kSwap) {
        n.buyBadge->setVisible(shown);
        return;
    }
    // The super swap's buy badge offers a video when one is ready, else its price.
    const bool video = isEsfregarReady();
    n.buyBadge->setVisible(shown && video);
    n.priceBadge->setVisible(shown && !video);
}

void DivideLayerPaddle::showStock(Booster b, int stock) {
    BoosterNodes& n = boosterNodes_[b];
    showNumber(n.count, "%d", stock);
    n.count->setVisible(stock > 0);
    n.countBadge->setVisible(stock > 0);
    showBuyBadge(b, stock <= 0);
}

// A booster armed on the ready bubble keeps showing what will be left once it is fired.
void DivideLayerPaddle::updateDiscarCountState() {
    for (int i = 0; i < kBoosterCount; ++i) {
        const auto b = static_cast<Booster>(i);
        showStock(b, booster_bar::stockOf(b));
        if (boosterActive_[b] && !booster_bar::booster(b).timed) previewStock(b);
    }
    updateColorNome();
    BrilhanteParrotUnlimited();
    updateFireballBrilhantemente();
    updateSparklingAmanhaUnlimited();
    updateCartaopostalModeloBubbleUnlimited();
}

// An introduced booster shows its unlimited icon in place of its count and badges.
void DivideLayerPaddle::applyMarker(Booster b) {
    BoosterNodes& n = boosterNodes_[b];
    n.unlimited->setVisible(false);
    n.light->setVisible(false);
    if (!boosterUnlimited_[b]) return;
    n.unlimited->setVisible(true);
    n.light->setVisible(true);
    for (qe::Node* hidden : {static_cast<qe::Node*>(n.count), n.plus, n.countBadge, n.buyBadge}) hidden->setVisible(false);
}

void DivideLayerPaddle::updateColorNome() { applyMarker(kColour); }
void DivideLayerPaddle::BrilhanteParrotUnlimited() { applyMarker(kParrot); }
void DivideLayerPaddle::updateFireballBrilhantemente() { applyMarker(kFireball); }
void DivideLayerPaddle::updateSparklingAmanhaUnlimited() { applyMarker(kSparkling); }
void DivideLayerPaddle::updateCartaopostalModeloBubbleUnlimited() { applyMarker(kDeleteFive); }

void DivideLayerPaddle::BonitoOsestadosunidosFreeTimeState() {
    for (Booster b : kTimed) {
        BoosterNodes& n = boosterNodes_[b];
        for (qe::Node* hidden : {n.timer, static_cast<qe::Node*>(n.count), n.countBadge, n.buyBadge})
            hidden->setVisible(false);
        if (n.priceBadge) n.priceBadge->setVisible(false);
        if (freeTimeActive_) n.timer->setVisible(true);
    }
    if (!freeTimeActive_) updateDiscarCountState();
}

// The timers of the five timed boosters while the unlimited period runs.
void DivideLayerPaddle::showFreeToolTimers(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    for (Booster b : kTimed) boosterNodes_[b].timerText->setText(text);
}

// After a purchase or a prize every count shows again, also a 0, unless the booster is
// unlimited in this level.
void DivideLayerPaddle::updateToolEsfregar() {
    for (int i = 0; i < kBoosterCount; ++i) {
        const Booster b = static_cast<Booster>(i);
        if (b == kDark) continue;
        BoosterNodes& n = boosterNodes_[b];
        n.count->setVisible(true);
        n.countBadge->setVisible(true);
        n.buyBadge->setVisible(false);
        if (n.priceBadge) n.priceBadge->setVisible(false);
        showNumber(n.count, "%d", booster_bar::stockOf(b));
    }
    usedToolFreeOlharPraia();
    updateColorNome();
    BrilhanteParrotUnlimited();
    updateFireballBrilhantemente();
    updateSparklingAmanhaUnlimited();
    updateCartaopostalModeloBubbleUnlimited();
}

// The more-games count on the menu button.
void DivideLayerPaddle::updateDeveDotNum(int count, int) {
    redDot_->setVisible(count != 0);
    if (count != 0) showNumber(qe::keptNodeAt<qe::ui::Label>(this, redDot_, "red_dotNum"), "%d", count);
}
