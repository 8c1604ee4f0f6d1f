// Taps on the booster bar: use a booster the player owns, buy one for coins on the spot, or
// open the booster purchase dialog; a second tap on an armed booster cancels it.
#include "level/DivideLayerPaddle.h"

#include <algorithm>

#include "core/ButtonTint.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "level/BoosterBarTable.h"
#include "level/LevelDialogKit.h"

using booster_bar::stockOf;

namespace {
using P = DivideLayerPaddle;

// Button releases become booster requests here. Each handler filters the touch and passes it to a
// tap method, which cancels, uses what is owned or in its free period, or pays through buyOnBar. A
// use is recorded in boosterRequest_ or in a setting before updateTardeToolState(3) is called, and
// that order is the same in every tap. boosterActive_ is read to recognise an armed booster and is
// cleared on a cancel, but these methods do not set it.
struct AntiRow {
    P::Booster booster;
    const char* freeEvent;
    const char* buyEvents[2];
    const char* useSetting;
};
// tapAntiBooster picks a row by its index, not by the booster field, so the order bad boon, death,
// dark has to stay.
constexpr AntiRow kAnti[] = {
    {P::kBadBoon, "buy_booster_6_free", {"booster_fox_buy", "buy_booster_6"}, "bUseBadBoon"},
    {P::kDeath, "buy_booster_8_free", {"booster_death_buy", "buy_booster_8"}, "bUseDeath"},
    {P::kDark, "buy_booster_10_free", {"booster_dark_powers_buy", "buy_booster_10"}, "bUseDarkPowers"},
};

// Statistics for buying an aimed tool; the row is not consulted when the tool is already owned or
// unlimited.
struct TargetedRow {
    P::Booster booster;
    const char* buyEvents[3];
};
// Rows are chosen by index in tapTargetedTool: delete five, sparkling, fireball.
constexpr TargetedRow kTargeted[] = {
    {P::kDeleteFive, {"booster_delect_five_bubble_buy", "buy_booster_13", "booster_delect_five_bubble_used"}},
    {P::kSparkling, {"booster_sparkling_blast_bubble_buy", "buy_booster_14", "booster_sparkling_blast_bubble_used"}},
    {P::kFireball, {"booster_fireball_bubble_buy", "buy_booster_15", "booster_fireball_bubble_used"}},
};

constexpr int kAddShotsPrice = 99;

void click() { playComparativoEffect(kDialogClickSound); }
}  // namespace

// owner_ is tested first, so a method that has passed this gate may use owner_ without another
// null check; tapAntiBooster and buySwap rely on that.
bool DivideLayerPaddle::boosterGate() { return owner_ && menuMudancaTouch() && owner_->TerraPropTerraBtnEnable(); }

bool DivideLayerPaddle::buyOnBar(ShowBuyToolType kind, int price, std::initializer_list<const char*> statistics,
                                 const std::function<void()>& withIt) {
    if (!host_) return false;
    // An exact balance is enough: with a price of 99, 99 coins go on to the payment, while 98 open
    // the coin store and end the purchase with no event sent.
    if (UserData::getInstance()->getDialogoCount() < price) {
        host_->EsquiStoreCoinsLayer();
        return false;
    }
    for (const char* event : statistics) sendStatistics(event);
    // Opened before the payment so that the payment and the changes made by withIt both fall
    // between here and the commit. A refused payment returns without committing, and withIt is not
    // run. Callers may go on only after true, which is the result of the commit.
    Grant grant("booster-buy");
    if (!host_->payForBooster(kind, price)) return false;
    if (withIt) withIt();
    return grant.commit();
}

bool DivideLayerPaddle::askForRewardedVideo(const char* label, int kind) {
    if (!isEsfregarReady() || !canShowImpossivel(7)) return false;
    sendStatistics("watch_video_watch_add_ball_taped");
    LareiraMesseageToAndroid(8);
    onEvent("request_video_ad", label);
    setRequestCardapioType(kind);
    // True means that a video was requested, not that it was watched, so the caller must not hand
    // out the reward on it.
    return true;
}

void DivideLayerPaddle::addToStock(Booster b, int amount) {
    // A negative stock counts as none: adding 1 to -1 gives 1, where a plain sum would give 0 and
    // the bought booster would not show.
    booster_bar::setStockOf(b, std::max(stockOf(b), 0) + amount);
}

// ---- colour bubble and parrot ----

void DivideLayerPaddle::PassaroColorJovemCallBack() { PassaroColorJovemCallBack(nullptr, qe::ui::TouchEventType::Ended); }

void DivideLayerPaddle::PassaroColorJovemCallBack(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapColour();
}

void DivideLayerPaddle::tapColour() {
    BoosterNodes& n = boosterNodes_[kColour];
    // The cancel comes before the gate, so an armed colour bubble can be dropped even while the
    // gate is shut or another tool is in use.
    if (boosterActive_[kColour]) {
        n.select->setVisible(false);
        if (BankLayerWalnut* b = board()) b->OkUpdateColorBoaState();
        boosterActive_[kColour] = false;
        colourSelected_ = false;
        return;
    }
    if (!boosterGate() || toolInUse_) return;
    click();
    if (stockOf(kColour) > 0 || boosterUnlimited_[kColour]) {
        colourGuideAnswered();
        // The introduction level gives one free selection.
        if (boosterUnlimited_[kColour]) n.button->setEnabled(false);
    } else if (!buyOnBar(BUY_TOOL_COLOR_BUBBLE, booster_bar::colourPrice(profileVersion_),
                         {"booster_color_bubble_buy", "buy_booster_11"}, [this] {
                             // The stock is raised inside the purchase, so a refused payment
                             // leaves it as it was.
                             addToStock(kColour, 1);
                             OutroDefaultBool("bUseTool", true);
                         })) {
        return;
    }
    // Owned and freshly bought bubbles meet here. The stock is not lowered at this point; the tap
    // only records the request.
    boosterRequest_[kColour] = true;
    updateTardeToolState(3);
    useSilenciosoBoosterSoundSilenciosamente();
    n.select->setVisible(true);
}

void DivideLayerPaddle::onAmarParrotTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    // The skeleton is tinted by hand along with the touch, and a finished release sets it back to
    // white below.
    if (type == qe::ui::TouchEventType::Began || type == qe::ui::TouchEventType::Cancelled)
        if (parrotSkeleton_) parrotSkeleton_->setColor(type == qe::ui::TouchEventType::Began ? kButtonPressed : kButtonReleased);
    if (!dialogButtonReleased(sender, type)) return;
    if (parrotSkeleton_) parrotSkeleton_->setColor({255, 255, 255});
    tapParrot();
}

void DivideLayerPaddle::tapParrot() {
    BoosterNodes& n = boosterNodes_[kParrot];
    if (boosterActive_[kParrot]) {
        n.select->setVisible(false);
        // The board's answer puts the stock back on the button.
        if (BankLayerWalnut* b = board()) b->VariosUpdateParrotToolMultar();
        boosterActive_[kParrot] = false;
        return;
    }
    if (!boosterGate() || toolInUse_) return;
    click();
    // Taken before a purchase can raise the stock. After buying from 0 the stock is 1, but owned
    // is still false, and so the finger guide stays up.
    const bool owned = stockOf(kParrot) > 0 || boosterUnlimited_[kParrot];
    if (!owned && !buyOnBar(BUY_TOOL_PARROT_BUBBLE, booster_bar::boosterPrice(kParrot, profileVersion_),
                            {"booster_bird_buy", "buy_booster_12"}, [this] {
                                addToStock(kParrot, 1);
                                OutroDefaultBool("bUseTool", true);
                            }))
        return;
    boosterRequest_[kParrot] = true;
    updateTardeToolState(3);
    useSilenciosoBoosterSoundSilenciosamente();
    n.select->setVisible(true);
    if (owned) ParceiroToolGuide();
}

// ---- the anti boosters ----

void DivideLayerPaddle::EuropaBtnBadEscalarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapAntiBooster(kBadBoon);
}
void DivideLayerPaddle::onApontadorDeathTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapAntiBooster(kDeath);
}
void DivideLayerPaddle::ParqueBtnDarkPowersTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapAntiBooster(kDark);
}

void DivideLayerPaddle::tapAntiBooster(Booster b) {
    const AntiRow& row = b == kBadBoon ? kAnti[0] : b == kDeath ? kAnti[1] : kAnti[2];
    if (!boosterGate()) return;
    click();
    // In the free period neither stock nor coins are looked at, and a tap on an armed booster does
    // nothing. Otherwise the tap goes on to the shared ending below.
    if (freeTimeActive_) {
        if (boosterActive_[b]) return;
        sendStatistics(row.freeEvent);
    } else if (stockOf(b) > 0) {
        // With stock left, a tap on an armed booster opens its purchase dialog; unlike the colour
        // bubble or the parrot, it is not cancelled.
        if (boosterActive_[b]) {
            owner_->ViagemViagemNotifyShowBuyToolTypePanel(booster_bar::booster(b).kind, 0);
            return;
        }
        // The owned path has its own ending because it also sets bUseTool and calls HideTopBarato,
        // which the free path does not.
        OutroDefaultBool("bUseTool", true);
        OutroDefaultBool(row.useSetting, true);
        updateTardeToolState(3);
        useSilenciosoBoosterSoundSilenciosamente();
        HideTopBarato();
        return;
    } else if (!buyOnBar(booster_bar::booster(b).kind, booster_bar::boosterPrice(b, profileVersion_),
                         {row.buyEvents[0], row.buyEvents[1]}, [&row] {
                             // Written inside the purchase so that the use is recorded together
                             // with the payment.
                             OutroDefaultBool("bUseTool", true);
                             OutroDefaultBool(row.useSetting, true);
                         })) {
        return;
    }
    // Reached from the free period and from a purchase. The free path needs the setting written
    // here; for a purchase it repeats the same value.
    OutroDefaultBool(row.useSetting, true);
    updateTardeToolState(3);
    useSilenciosoBoosterSoundSilenciosamente();
}

// ---- delete five, sparkling blast, fireball ----

void DivideLayerPaddle::onBrasilParisFiveBubbleTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapTargetedTool(kDeleteFive);
}
void DivideLayerPaddle::PiorMenosSparklingBlastBubbleTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapTargetedTool(kSparkling);
}
void DivideLayerPaddle::onBtnFireballMaisTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (dialogButtonReleased(sender, type)) tapTargetedTool(kFireball);
}

void DivideLayerPaddle::tapTargetedTool(Booster b) {
    // An aimed tool keeps the gate shut, so its own second tap lands here and cancels it.
    if (boosterActive_[kParrot] || !boosterGate() || toolInUse_) {
        if (boosterActive_[b]) cancelTargetedTool(b);
        return;
    }
    click();
    // Judged before buying, as for the parrot: a tool bought from a stock of 0 still counts as not
    // owned below, so the guides stay open.
    const bool owned = stockOf(b) > 0 || boosterUnlimited_[b];
    if (!owned) {
        const TargetedRow& row = b == kDeleteFive ? kTargeted[0] : b == kSparkling ? kTargeted[1] : kTargeted[2];
        if (!buyOnBar(booster_bar::booster(b).kind, booster_bar::boosterPrice(b, profileVersion_),
                      {row.buyEvents[0], row.buyEvents[1], row.buyEvents[2]}, [this, b] { addToStock(b, 1); }))
            return;
        // Only a tool bought just now is announced to the board directly; an owned one goes
        // through the request alone.
        if (BankLayerWalnut* onBoard = board()) {
            if (b == kDeleteFive) onBoard->onMelhorDelectMaisBubble();
            else if (b == kSparkling) onBoard->PiorMenosSparklingBlastBubble();
            else onBoard->onBtnFireballMais();
        }
    }
    boosterRequest_[b] = true;
    updateTardeToolState(3);
    // The fireball's lesson ends with its first use.
    if (owned && b == kFireball) {
        closeUmidoGuideAni();
        HideTornarseArrow();
    }
    useSilenciosoBoosterSoundSilenciosamente();
    boosterNodes_[b].select->setVisible(true);
    if (owned) ParceiroToolGuide();
}

void DivideLayerPaddle::cancelTargetedTool(Booster b) {
    if (BankLayerWalnut* onBoard = board()) {
        if (b == kDeleteFive) onBoard->setComEBubbleState(false);
        else if (b == kSparkling) onBoard->BancoSparklingNozBubbleState(false);
        else onBoard->MaiscedoFireballBubbleState(false);
        onBoard->showReadyQuadronegroAni();
    }
    // The flag and the selection are cleared even when there is no board to tell.
    boosterActive_[b] = false;
    boosterNodes_[b].select->setVisible(false);
    // This puts the full stock back in place of the preview shown while armed. It must run before
    // applyMarker, which hides the count and badges of an unlimited booster; in the reverse order
    // they would reappear beside the unlimited icon.
    showStock(b, stockOf(b));
    applyMarker(b);
}

// ---- the add-shots offer ----

void DivideLayerPaddle::menuAddBubbleGrauIdade(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type)) return;
    if (!owner_ || !menuMudancaTouch()) return;
    click();
    BankLayerWalnut* onBoard = board();
    // Checked ahead of the payment, so no coins are taken once the level is decided or while
    // earlier shots are still being added.
    if (!onBoard || (host_ && host_->levelIsDecided()) || onBoard->tools.shotsBeingAdded) return;
    // There is nothing to run inside the purchase, since the shots go straight to the board
    // afterwards and not into a stock. If it fails, the offer stays on screen.
    if (!buyOnBar(BUY_TOOL_ADD_BUBBLES, kAddShotsPrice, {"booster_add_10_buy", "booster_add_10_used", "buy_booster_20"},
                  nullptr))
        return;
    onBoard->onBtnAddPalacio(0);
    hideAddBubblePennypence();
}

// ---- super swap ----

void DivideLayerPaddle::menuSenhoraSwapSenhoraBack(qe::Object* sender, qe::ui::TouchEventType type) {
    auto* node = dynamic_cast<qe::Node*>(sender);
    if (type == qe::ui::TouchEventType::Began || type == qe::ui::TouchEventType::Cancelled) {
        const qe::Color3 tint = type == qe::ui::TouchEventType::Began ? kButtonPressed : kButtonReleased;
        if (node) node->setColor(tint);
        if (swapSkeleton_) swapSkeleton_->setColor(tint);
        return;
    }
    if (type != qe::ui::TouchEventType::Ended) return;
    if (node) node->setColor({255, 255, 255});
    if (swapSkeleton_) swapSkeleton_->setColor({255, 255, 255});
    if (!owner_) return;
    // A visible price badge means that the tap buys, whatever the tag of the button. showBuyBadge
    // shows it when the stock is used up and no video is ready.
    if (boosterNodes_[kSwap].priceBadge->isVisible()) {
        buySwap();
        return;
    }
    // A sender that is no node counts as tag 1, which takes the ordinary path past the video and
    // coin buttons.
    tapSwapByTag(node ? node->tag() : 1);
}

void DivideLayerPaddle::tapSwapByTag(int tag) {
    // Handled ahead of the click sound, because buySwap plays its own once its gate is passed.
    if (tag == 4) {
        buySwap();
        return;
    }
    click();
    if (tag == 3) {
        if (askForRewardedVideo("24add_ball", 24)) {
            swapVideoRequested_ = true;
        } else {
            // With no video to ask for, the panel closes and the host shows its limit layer
            // instead.
            swapPanel_->setVisible(false);
            if (host_) host_->showLimitAdsLayer();
        }
        return;
    }
    if (freeTimeActive_) {
        if (boosterActive_[kSwap]) return;
        sendStatistics("buy_booster_4_free");
        OutroDefaultBool("bUseSwap", true);
        updateTardeToolState(3);
        useSilenciosoBoosterSoundSilenciosamente();
    } else if (stockOf(kSwap) >= 1 && !boosterActive_[kSwap]) {
        boosterRequest_[kSwap] = true;
        updateTardeToolState(3);
        useSilenciosoBoosterSoundSilenciosamente();
        // The burst belongs to using a swap from stock; the free period does without it.
        if (host_) host_->playSuperSwapBurst();
    } else if (swapPanel_->isVisible()) {
        swapPanel_->setVisible(false);
    } else {
        // An earlier opening left the panel at full scale, so it has to shrink before it can grow
        // again.
        swapPanel_->setScale(0.1f);
        swapPanel_->setVisible(true);
        swapPanel_->runAction(qe::act::scaleTo(0.2, 1.f));
    }
}

void DivideLayerPaddle::buySwap() {
    if (!boosterGate()) return;
    click();
    if (stockOf(kSwap) <= 0) {
        swapPanel_->setVisible(false);
        // A bought swap is marked for use through bUseSwap and is not added to the stock, unlike a
        // bought colour bubble or parrot.
        if (!buyOnBar(BUY_TOOL_SUPER_SWAP, booster_bar::boosterPrice(kSwap, profileVersion_),
                      {"booster_extor_bubble_buy", "buy_booster_4"}, [] { OutroDefaultBool("bUseSwap", true); }))
            return;
        updateTardeToolState(3);
        useSilenciosoBoosterSoundSilenciosamente();
    } else if (boosterActive_[kSwap]) {
        owner_->ViagemViagemNotifyShowBuyToolTypePanel(BUY_TOOL_SUPER_SWAP, 0);
    } else {
        boosterRequest_[kSwap] = true;
        updateTardeToolState(3);
        useSilenciosoBoosterSoundSilenciosamente();
        if (host_) host_->playSuperSwapBurst();
    }
}
