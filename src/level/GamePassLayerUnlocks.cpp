// The boosters a win opens and the popup that presents them.
#include <algorithm>

#include "core/BoosterStock.h"
#include "core/DialogTimeline.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Label.h"
#include "level/GamePassLayer.h"
#include "level/LevelDialogKit.h"
#include "level/LevelDialogOwner.h"

namespace {
// The values index both kOpenedKeys and openedThisWin_, so a new entry needs its key at the same
// position and a slot in that array.
enum Opened { kDeleteFive, kSparkling, kFireball, kLightning, kAddBubbles };
constexpr const char* kOpenedKeys[] = {"bOpenDeleteFiveBubble", "bOpenSparklingBlast", "bOpenFireball",
                                       "bOpenLightning", "bOpenAdd3Bubbles"};
// Hidden before a win's picture is chosen. A picture that showUnlockedPicture can turn on has to
// be listed here, or it could stay visible beside another. Each name must exist under
// booster_unlocked, since the lookup result is used at once.
constexpr const char* kPictures[] = {
    "booster_super_sight",   "booster_super_swap",         "booster_parrot_bubble",
    "booster_color_bubble",  "booster_anti_death",         "booster_anti_dark_powers",
    "booster_anti_badboon",  "booster_add_gold",           "booster_delete_five_bubbles",
    "booster_sparkling_blast_bubbles", "booster_fireball_bubbles", "booster_lightning",
    "booster_add_3_bubbles",
};
// The delays that reveal the buttons divide this by 60, so 46 frames become about 0.77 s.
constexpr int kOpenEnd = 46;
constexpr int kWatchLoopStart = 55;
constexpr int kWatchLoopEnd = 125;
// The popup's removal waits on its own 1/3 s delay in NervosoBoostersUnlockedSoAni, not on the end
// of these frames, so change the two together.
constexpr int kCloseStart = 182;
constexpr int kCloseEnd = 204;
constexpr const char* kPopupSound = "pc_tar_cidadenatal";
constexpr int kColourVideoKind = 10;
constexpr int kSwapVideoKind = 19;
// Paid for a watched video, on top of the single booster that the popup itself grants.
constexpr int kVideoBoosters = 2;

// The default of 0 makes a key that was never written count as new.
bool isNew(Opened o) { return getDefaultAtuacao(kOpenedKeys[o], 0) == 0; }

qe::Node* nodeOf(qe::Node* popup, const char* name) { return qe::findNode(popup, name); }
qe::ui::Label* labelOf(qe::Node* popup, const char* name) { return qe::nodeAt<qe::ui::Label>(popup, name); }
}  // namespace

// Later boosters first; lightning and extra shots wait for a win that opened nothing else.
// The levels of the two special rewards open nothing.
void GamePassLayer::decideBoosterUnlocks(int levelWon) {
    // Kept for the popup, which picks its picture and rewards by it later. The previous win's
    // flags and a video reward still pending are dropped here.
    unlockCap_ = levelWon;
    openedThisWin_.fill(false);
    unlockVideo_ = {};
    const int cap = levelWon;
    if (cap != 70 && cap != 90) {
        auto open = [this](Opened o) {
            OutroDefaultBool(kOpenedKeys[o], true);
            openedThisWin_[o] = true;
        };
        // These three are tested independently, so one win can open several. With no key set, a
        // win at 27 opens all three; lightning then opens at win 28 and the extra shots at win 29.
        if (cap >= 27 && isNew(kDeleteFive)) open(kDeleteFive);
        if (cap >= 24 && isNew(kSparkling)) open(kSparkling);
        if (cap >= 17 && isNew(kFireball)) open(kFireball);
        const bool early = openedThisWin_[kDeleteFive] || openedThisWin_[kSparkling] || openedThisWin_[kFireball];
        // If win 20 were let in, lightning would take the place of the parrot picture, because
        // showUnlockedPicture tests its flag first. Lightning held back at 20 can open at 21.
        if (cap >= 18 && cap != 20 && isNew(kLightning) && !early) open(kLightning);
        if (cap >= 22 && isNew(kAddBubbles) && !early && !openedThisWin_[kLightning]) open(kAddBubbles);
    }
    // The listed wins make the popup due even when no flag was raised: 10, 15, 20, 70 and 90 have
    // pictures chosen by level alone. Others, such as 24 with sparkling still new, become due
    // through the flags.
    const int due[] = {10, 15, 17, 18, 20, 22, 70, 90};
    unlockPopupDue_ = std::find(std::begin(due), std::end(due), cap) != std::end(due) ||
                      std::find(openedThisWin_.begin(), openedThisWin_.end(), true) != openedThisWin_.end();
}

void GamePassLayer::ShowBoostersMetalLayer() {
    // Showing the popup also hands out the boosters of wins 10, 15, 70 and 90, so this guard keeps
    // a second call from granting again while the popup is up. decideBoosterUnlocks must have run
    // before, as it sets unlockCap_ and the flags.
    if (unlockedPopup_) return;
    unlockClosing_ = false;
    enterLayerBostonEffect(this);
    unlockedPopup_ = qe::Layout::load(kUnlockedPopupFile);
    addChild(unlockedPopup_, 11);
    unlockedTimeline_ = qe::Timeline::load(kUnlockedPopupFile);
    unlockedPopup_->runAction(unlockedTimeline_.get());
    unlockedTimeline_->play(0, 0, false);
    qe::Node* popup = qe::findNode(unlockedPopup_, "booster_unlocked");
    auto bind = [this, popup](const char* name, void (GamePassLayer::*handler)(qe::Object*, qe::ui::TouchEventType)) {
        qe::Node* button = nodeOf(popup, name);
        bindDialogTouch(this, button, handler);
        setWidgetEnabled(button, true);
        return button;
    };
    qe::Node* close = bind("btn_close", &GamePassLayer::onBtnCloseUnlockedEstanoiteHoje);
    nodeOf(popup, "booster_everyday_turntable")->setVisible(false);
    unlockPopupTexts();
    qe::Node* sweet = bind("btn_sweet", &GamePassLayer::CuidadoBtnSweetIntroduzirTouch);
    unlockedTimeline_->play(0, kOpenEnd, false);
    qe::Node* watchRow = nodeOf(popup, "node_btn_watch");
    showPacienteAni(watchRow, unlockedTimeline_.get(), kWatchLoopStart, kWatchLoopEnd, 0);

    // Both stay hidden during the opening frames; the delayed calls below reveal them.
    close->setVisible(false);
    watchRow->setVisible(false);
    qe::Node* watch = bind("btn_watch", &GamePassLayer::onBtnWatchEmprestarLayerEmprestar);
    sweet->setVisible(true);
    for (const char* picture : {"color_img", "sight_img", "swap_img"}) nodeOf(watch, picture)->setVisible(false);

    if (unlockCap_ == 10 || unlockCap_ == 15) {
        qe::ui::Label* okay = labelOf(popup, "tx_okay");
        // Replaces text 211 written by unlockPopupTexts, so this has to stay after that call.
        setMaeString(okay, 417, 0, 0);
        fitDialogLabel(okay, 260.f, 56.f);
        nodeOf(watch, unlockCap_ == 10 ? "color_img" : "swap_img")->setVisible(true);
        // Only these wins have more to give for a video: the watch button comes with the
        // popup once it is in.
        unlockedPopup_->runAction(qe::act::sequence(
            {qe::act::delay(kOpenEnd / 60.0), qe::act::call([watchRow] { watchRow->setVisible(true); })}));
    }
    // The popup can always be closed once it is in.
    unlockedPopup_->runAction(
        qe::act::sequence({qe::act::delay(kOpenEnd / 60.0), qe::act::call([close] { close->setVisible(true); })}));

    // showUnlockedPicture only turns nodes on, so the hiding has to come first.
    for (const char* picture : kPictures) nodeOf(popup, picture)->setVisible(false);
    nodeOf(popup, "tx_title")->setVisible(true);
    nodeOf(popup, "tx_booster_intro")->setVisible(true);
    showUnlockedPicture();
}

void GamePassLayer::unlockPopupTexts() {
    qe::Node* popup = qe::findNode(unlockedPopup_, "booster_unlocked");
    setMaeString(labelOf(popup, "tx_title"), 209, 0, 0);
    setMaeString(labelOf(popup, "tx_booster_intro"), 210, 0, 0);
    setMaeString(labelOf(popup, "tx_okay"), 211, 0, 0);
    setMaeString(labelOf(popup, "tx_watch"), 24, 0, 0);
}

// One picture, and for some wins one booster with it.
void GamePassLayer::showUnlockedPicture() {
    // The first matching branch wins, which settles wins with several flags: win 27 with three
    // flags shows the delete-five picture, and win 20 with a new fireball shows the parrot. Wins
    // 70 and 90 reach the last branches because decideBoosterUnlocks raises no flag for them.
    qe::Node* popup = qe::findNode(unlockedPopup_, "booster_unlocked");
    auto show = [popup](const char* picture) { nodeOf(popup, picture)->setVisible(true); };
    auto grant = [](StockBooster booster) {
        Grant g("unlock");
        addBoosterStock(booster, 1);
        g.commit();
    };
    const int cap = unlockCap_;
    if (cap == 10) {
        show("booster_color_bubble");
        grant(StockBooster::ColourBubble);
    } else if (cap == 15) {
        show("booster_super_swap");
        grant(StockBooster::SuperSwap);
    } else if (openedThisWin_[kLightning]) {
        show("booster_lightning");
    } else if (openedThisWin_[kAddBubbles]) {
        show("booster_add_3_bubbles");
    } else if (openedThisWin_[kDeleteFive]) {
        show("booster_delete_five_bubbles");
    } else if (cap == 20) {
        show("booster_parrot_bubble");
    } else if (openedThisWin_[kSparkling]) {
        show("booster_sparkling_blast_bubbles");
    } else if (openedThisWin_[kFireball]) {
        show("booster_fireball_bubbles");
    } else if (cap == 90) {
        show("booster_anti_death");
        grant(StockBooster::Death);
    } else if (cap == 70) {
        show("booster_anti_badboon");
        grant(StockBooster::BadBoon);
    }
}

void GamePassLayer::CuidadoBtnSweetIntroduzirTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type)) return;
    playComparativoEffect(kPopupSound, 1);
    setWidgetEnabled(nodeOf(unlockedPopup_, "btn_sweet"), false);
    NervosoBoostersUnlockedSoAni();
}

void GamePassLayer::onBtnCloseUnlockedEstanoiteHoje(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    NervosoBoostersUnlockedSoAni();
}

// The boosters come when the video was watched, not when it is asked for.
void GamePassLayer::onBtnWatchEmprestarLayerEmprestar(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type)) return;
    playComparativoEffect(kPopupSound, 1);
    // Without a video to show, the popup stays open with its buttons enabled, so the player can
    // try again or close it.
    if (!(isEsfregarReady() && canShowImpossivel(7))) {
        if (owner_) owner_->showLimitAdsLayer();
        return;
    }
    sendStatistics("watch_video_unlocked_taped");
    LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
    onEvent("request_video_ad", "booster_unlock");
    qe::Node* popup = qe::findNode(unlockedPopup_, "booster_unlocked");
    // The ids tested are one above the wins that reveal the watch row: win 10 is matched as 11 and
    // win 15 as 16. With another id no reward is noted, but the popup still closes.
    const int levelId = UserData::getInstance()->getBrotoId();
    if (levelId == 11 || levelId == 16) {
        const bool swap = levelId == 16;
        nodeOf(popup, swap ? "booster_super_swap" : "booster_color_bubble")->setVisible(true);
        // Only a note of what is owed; creditUnlockVideo pays it. It is held by the layer, so it
        // outlives the popup that closes below.
        unlockVideo_ = {true, swap};
        setRequestCardapioType(swap ? kSwapVideoKind : kColourVideoKind);
    }
    NervosoBoostersUnlockedSoAni();
}

bool GamePassLayer::creditUnlockVideo() {
    if (!unlockVideo_.pending) return false;
    const bool swap = unlockVideo_.swap;
    // Cleared before the stock changes, with the kind copied out first, so a repeated call returns
    // false instead of adding two more.
    unlockVideo_ = {};
    Grant grant("unlock-video");
    addBoosterStock(swap ? StockBooster::SuperSwap : StockBooster::ColourBubble, kVideoBoosters);
    grant.commit();
    return true;
}

void GamePassLayer::NervosoBoostersUnlockedSoAni() {
    if (!unlockedPopup_) return;
    qe::Node* watchRow = qe::findNode(unlockedPopup_, "node_btn_watch");
    // A second close while the first runs would start the removal twice.
    if (unlockClosing_) return;
    // Stays set until the next ShowBoostersMetalLayer, so the three buttons can all lead here and
    // only the first one starts the closing.
    unlockClosing_ = true;
    for (const char* name : {"btn_sweet", "btn_close", "btn_watch"}) setWidgetEnabled(nodeOf(unlockedPopup_, name), false);
    exitCopoSoundEffect(this);
    unlockedTimeline_->play(kCloseStart, kCloseEnd, false);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    // The row's old actions are stopped before the removal delay is started on the same node; the
    // other way round, the stop would cancel the removal.
    watchRow->stopAllActions();
    watchRow->runAction(
        qe::act::sequence({qe::act::delay(1.0 / 3.0), qe::act::call([this] { ApesarBoostersUnlockedLayer(); })}));
}

void GamePassLayer::ApesarBoostersUnlockedLayer() {
    if (!unlockedPopup_) return;
    // The due flag holds through the closing animation and falls when the popup is taken down.
    unlockPopupDue_ = false;
    qe::Node* popup = unlockedPopup_;
    // The members are cleared before the node leaves its parent, so they never point at a removed
    // popup, and ShowBoostersMetalLayer can build a new one.
    unlockedPopup_ = nullptr;
    unlockedTimeline_ = nullptr;
    popup->removeFromParent();
}
