// The booster bar's tool states: pending requests applied to the board and the scene, the
// stock they take or add, and the bookkeeping after the board used or dropped a booster.
#include "level/DivideLayerPaddle.h"

#include <algorithm>

#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/BoosterBarTable.h"
#include "level/LevelDialogKit.h"

using booster_bar::stockOf;

namespace {
using P = DivideLayerPaddle;
constexpr P::Booster kTimedOrder[] = {P::kSwap, P::kSight, P::kBadBoon, P::kDeath, P::kDark};
constexpr P::Booster kBoardOrder[] = {P::kParrot, P::kDeleteFive, P::kSparkling, P::kFireball, P::kColour};

bool setting(const char* key) { return key && getDefaultAtuacao(key, 0) != 0; }

// Takes a request from its use setting or its free one, writing both back to false; tells
// whether the free one asked.
bool takeRequest(const char* use, const char* free, bool* wasFree) {
    const bool used = setting(use);
    const bool freeAsked = setting(free);
    if (used) OutroDefaultBool(use, false);
    if (freeAsked) OutroDefaultBool(free, false);
    *wasFree = freeAsked;
    return used || freeAsked;
}

void lowerByOne(int (UserData::*get)(), void (UserData::*set)(int)) {
    UserData* profile = UserData::getInstance();
    (profile->*set)(std::max(0, (profile->*get)() - 1));
}
}  // namespace

void DivideLayerPaddle::updateTardeToolState(int pack) {
    // The requests taken and the stock they move are kept together, or not at all.
    Grant grant("booster-use");
    sightAndAddIntro_ = lightningAfterIntro_ = false;
    const bool sight = setting("bUseSight");
    const bool add = setting("bUsePlayAddBubble") || setting("btn_add_bubble_free");
    const bool light = setting("bUseLightning") || setting("btn_lightning_free");
    double delay = 0;
    if (sight && add && !light) {
        sightAndAddIntro_ = true;
        delay = 2.0;
    } else if (light && sight != add) {
        lightningAfterIntro_ = true;
    } else if (light && sight && add) {
        sightAndAddIntro_ = lightningAfterIntro_ = true;
    }

    bool free[kBoosterCount] = {};
    if (takeRequest("bUseSwap", "btn_super_swap_free", &free[kSwap])) {
        boosterRequest_[kSwap] = true;
        if (!boosterActive_[kSwap] && host_) host_->playSuperSwapBurst();
    }
    if (takeRequest("bUseSight", nullptr, &free[kSight])) {
        boosterRequest_[kSight] = true;
        if (!boosterActive_[kSight]) useToolTerrasagricolasAgriculturaEf();
    }
    if (takeRequest("bUseBadBoon", "btn_badboon_free", &free[kBadBoon])) boosterRequest_[kBadBoon] = true;
    if (takeRequest("bUseDeath", "btn_death_free", &free[kDeath])) boosterRequest_[kDeath] = true;
    if (takeRequest("bUseDarkPowers", "btn_dark_powers_free", &free[kDark])) boosterRequest_[kDark] = true;
    bool addFree = false;
    bool lightFree = false;
    if (takeRequest("bUsePlayAddBubble", "btn_add_bubble_free", &addFree)) addBubblesRequest_ = true;
    if (takeRequest("bUseLightning", "btn_lightning_free", &lightFree)) lightningRequest_ = true;

    for (Booster b : kTimedOrder) {
        if (!boosterRequest_[b]) continue;
        boosterRequest_[b] = false;
        // The unlimited period lets the timed boosters in without their stock.
        applyTimedBooster(b, free[b] || freeTimeActive_, pack);
    }

    double extraAt = delay;
    if (addBubblesRequest_) {
        sendStatistics("booster_add_3_bubbles_used");
        addBubblesRequest_ = false;
        extraAt = sightAndAddIntro_ ? 2.0 : delay;
        afterIntro(extraAt, &DivideLayerPaddle::VestidoToolFilhaBubblesEf);
        const bool two = setting("bAdd2Bubble");
        const bool three = setting("bAdd3Bubble");
        if (!addFree && (three || !two)) lowerByOne(&UserData::getSoltaAddBubbleTopo, &UserData::OrdemPlayAddPerderCount);
    }
    if (lightningRequest_) {
        sendStatistics("booster_lightning_used");
        lightningRequest_ = false;
        if (lightningAfterIntro_) lightningFollows_ = true;
        const double at = sightAndAddIntro_ && lightningAfterIntro_ ? 4.3 : lightningAfterIntro_ ? 2.0 : extraAt;
        afterIntro(at, &DivideLayerPaddle::useToolLightningSaia);
        if (!lightFree) lowerByOne(&UserData::getLightningFilho, &UserData::OrelhaLightningCount);
    }

    if (owner_)
        for (Booster b : kBoardOrder) {
            if (!boosterRequest_[b]) continue;
            boosterRequest_[b] = false;
            armBoardBooster(b);
        }
    BonitoOsestadosunidosFreeTimeState();
    grant.commit();
}

// A timed booster's first use in the level turns it on and takes one from the stock (none
// when it came free); later purchases only add to the stock.
void DivideLayerPaddle::applyTimedBooster(Booster b, bool free, int pack) {
    const int stock = stockOf(b);
    int next = stock;
    if (!boosterActive_[b]) {
        sendStatistics(booster_bar::booster(b).useEvent);
        boosterActive_[b] = true;
        switch (b) {
        case kSwap:
            storePanelTop_->setVisible(false);
            if (owner_) owner_->gamePropCervoSuperVideoBtn();
            break;
        case kSight:
            if (owner_) owner_->EscadaPropNotifySurdoSightBtn();
            break;
        case kBadBoon:
            if (owner_) owner_->EntediantePropLegaisBadBoonBtn();
            break;
        case kDeath:
            if (owner_) owner_->gameYoyoNotifyOutroBtn();
            break;
        case kDark:
            if (BankLayerWalnut* b0 = board()) b0->ParqueBtnDarkPowers();
            break;
        default:
            break;
        }
        if (!free) next = stock - 1;
    } else {
        // The whole bought pack joins the stock, the swap's too (the bar's own calls pass 3: one).
        next = stock + booster_bar::packAmount(pack);
    }
    next = std::max(next, 0);
    booster_bar::setStockOf(b, next);
    showStock(b, next);
    if (b == kSwap) {
        boosterNodes_[kSwap].button->setVisible(false);
        updateToolLadoaladoState();
    }
}

// A board booster is armed on the ready bubble; its button already shows what will be left.
void DivideLayerPaddle::armBoardBooster(Booster b) {
    sendStatistics(booster_bar::booster(b).useEvent);
    boosterActive_[b] = true;
    BankLayerWalnut* onBoard = board();
    switch (b) {
    case kParrot:
        owner_->gamePropCelaParrotJunho();
        break;
    case kDeleteFive:
        if (onBoard) onBoard->onMelhorDelectMaisBubble();
        break;
    case kSparkling:
        if (onBoard) onBoard->PiorMenosSparklingBlastBubble();
        break;
    case kFireball:
        if (onBoard) onBoard->onBtnFireballMais();
        break;
    case kColour:
        colourSelected_ = true;
        owner_->gamePropNotifyCantorpopSeis();
        break;
    default:
        break;
    }
    previewStock(b);
    applyMarker(b);
}

void DivideLayerPaddle::previewStock(Booster b) {
    BoosterNodes& n = boosterNodes_[b];
    const int stock = stockOf(b);
    if (stock < 2) {
        n.count->setVisible(false);
        n.countBadge->setVisible(false);
        showBuyBadge(b, true);
    } else {
        showNumber(n.count, "%d", stock - 1);
    }
}

// The board fired an armed booster: one leaves the stock, unless it is this level's free one.
void DivideLayerPaddle::spentOnBoard(Booster b) {
    BoosterNodes& n = boosterNodes_[b];
    if (n.select) n.select->setVisible(false);
    const int stock = stockOf(b);
    const int next = stock >= 2 ? stock - 1 : 0;
    showStock(b, next);
    boosterActive_[b] = false;
    applyMarker(b);
    if (boosterUnlimited_[b]) return;
    Grant grant("booster-use");
    booster_bar::setStockOf(b, next);
    grant.commit();
}

void DivideLayerPaddle::CarneColorBubbleNum() {
    colourSelected_ = false;
    spentOnBoard(kColour);
}
void DivideLayerPaddle::setToolSegurancaUsed() { spentOnBoard(kParrot); }
void DivideLayerPaddle::setToolAiAustraliaUsed() { spentOnBoard(kFireball); }
void DivideLayerPaddle::setComoDeleteFiveBubbleCaro() { spentOnBoard(kDeleteFive); }
void DivideLayerPaddle::setEmordemSparklingBlastBubbleConsertar() { spentOnBoard(kSparkling); }

// The board dropped the colour bubble without firing it: the stock shows again, with a burst.
void DivideLayerPaddle::UpdateColorToolNewquay() {
    BoosterNodes& n = boosterNodes_[kColour];
    if (boosterActive_[kColour]) {
        droppedByBoard(kColour);
        colourSelected_ = false;
        auto* burst = qe::ParticleSystem::create("pt_les_third_party.plist");
        burst->setAnchor({0.5f, 0.5f});
        burst->setPosition(57, 57);
        burst->setRemoveWhenFinished(true);
        n.button->addChild(burst, 100);
    }
    updateColorNome();
}

void DivideLayerPaddle::UpdateParrotToolAustralianaussie() {
    if (boosterActive_[kParrot]) droppedByBoard(kParrot);
    BrilhanteParrotUnlimited();
}

void DivideLayerPaddle::droppedByBoard(Booster b) {
    BoosterNodes& n = boosterNodes_[b];
    boosterActive_[b] = false;
    showNumber(n.count, "%d", stockOf(b));
    n.count->setVisible(true);
    n.countBadge->setVisible(true);
    n.buyBadge->setVisible(false);
    n.select->setVisible(false);
}

// The board ended the aim of delete five (12), the sparkling blast (13) or the fireball (14).
void DivideLayerPaddle::clearToolSelection(int tool) {
    const Booster b = tool == 12 ? kDeleteFive : tool == 13 ? kSparkling : tool == 14 ? kFireball : kBoosterCount;
    if (b == kBoosterCount) return;
    boosterActive_[b] = false;
    boosterNodes_[b].select->setVisible(false);
}

// Part of the tap gate: the swap's sub-panel closes first; an introduction, the use panel or
// an aimed tool keeps every button still.
bool DivideLayerPaddle::boosterBarRefusesTaps() {
    if (swapPanel_ && swapPanel_->isVisible()) swapPanel_->setVisible(false);
    return (toolUseIntroPanel_ && toolUseIntroPanel_->isVisible()) || boosterIntroRunning_ ||
           boosterActive_[kDeleteFive] || boosterActive_[kSparkling] || boosterActive_[kFireball];
}

bool DivideLayerPaddle::JornalGuardaToolIntroPanel() const {
    return toolUseIntroPanel_ && toolUseIntroPanel_->isVisible();
}

void DivideLayerPaddle::ShowToolBeisebolIntroLibra(bool in) {
    const float height = toolUseIntroPanel_->contentSize().height * toolUseIntroPanel_->scaleY();
    toolUseIntroPanel_->stopAllActions();
    if (in)
        toolUseIntroPanel_->runAction(qe::act::sequence({qe::act::show(), qe::act::moveBy(0.2, {0, height})}));
    else
        toolUseIntroPanel_->runAction(qe::act::sequence({qe::act::moveBy(0.2, {0, -height}), qe::act::hide()}));
}

// A watched swap video: the swap comes in free, or adds one to the stock once it is on.
// The video is already spent when this runs, so no tap gate may drop its reward.
void DivideLayerPaddle::VendedoraAddSwap() {
    if (!owner_) return;
    playComparativoEffect(kDialogClickSound);
    if (boosterActive_[kSwap]) {
        OutroDefaultBool("bUseSwap", true);
        updateTardeToolState(3);
        return;
    }
    swapPanel_->setVisible(false);
    OutroDefaultBool("btn_super_swap_free", true);
    updateTardeToolState(3);
    useSilenciosoBoosterSoundSilenciosamente();
}

// A hook the board calls that the bar has nothing to do for.
void DivideLayerPaddle::updateNenhumacoisaBarPState(bool) {}
