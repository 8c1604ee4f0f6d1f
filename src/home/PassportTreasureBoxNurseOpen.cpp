// The treasure-box pop-up's buttons: opening the chest or the level box, the video that
// shortens the box's wait, the claim and the close.
#include <functional>
#include <string>

#include "core/ButtonTint.h"
#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/ParticleEffects.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/PassportTreasureBoxNurse.h"
#include "home/TopicMapWaikikiLayer.h"
#include "home/TreasureBoxTables.h"
#include "level/LevelDialogKit.h"

namespace {
constexpr const char* kClick = "pc_exp_maravilha";
constexpr const char* kOpenSound = "pc_tes_verifica";
constexpr const char* kGlowParticle = "motion/pt_gam_business.plist";
constexpr const char* kRainParticle = "motion/pt_lat_fair.plist";
constexpr const char* kSparkParticle = "motion/pt_wri_context.plist";
// Every effect in this file gets this drawing order inside m_boxButton. LadoaladoParticleEffect
// may hand back null, so each caller tests the pointer before setting the order.
constexpr int kParticleZ = 100;
constexpr float kParticleScale = 1.3f;
constexpr qe::Vec2 kGlowAt{360.f, 660.f};
constexpr qe::Vec2 kCoinsFrom{360.f, 640.f};
constexpr qe::Vec2 kCoinsTo{458.72f, 1240.44f};
constexpr int kTextClaim = 329;
constexpr int kVideoKind = 13;
// Each slot's burst: where its rain falls and where its two sparks stand.
struct Burst {
    float x, a, b;
};
// Indexed by reward slot, left to right. Each spark pair straddles its x by roughly 82 units: in
// the middle slot 360 lies between 277.03 and 442.04. A moved slot needs all three numbers moved
// together.
constexpr Burst kSlotBursts[] = {{162.32f, 79.02f, 244.03f}, {360.f, 277.03f, 442.04f}, {551.3f, 468.04f, 633.06f}};
constexpr Burst kSingleBurst{360.f, 277.03f, 445.04f};

std::string plusNumber(int n) { return "+" + std::to_string(n); }
}  // namespace

// The delay runs as an action on `on`, but the particles are attached to m_boxButton, so `on`
// serves only as the timer: stopping its actions cancels the burst. The positions are captured by
// value because the call happens after this method has returned.
void PassportTreasureBoxNurse::burst(qe::Node* on, double delay, float x, float a, float b) {
    on->runAction(qe::act::sequence({qe::act::delay(delay), qe::act::call([this, x, a, b] {
                                         for (const auto& [plist, at] :
                                              {std::pair{kRainParticle, qe::Vec2{x, 1036.f}},
                                               std::pair{kRainParticle, qe::Vec2{x, 826.f}},
                                               std::pair{kSparkParticle, qe::Vec2{a, 945.f}},
                                               std::pair{kSparkParticle, qe::Vec2{b, 945.f}}})
                                             if (auto* p = LadoaladoParticleEffect(m_boxButton, plist, at, {0.5f, 0.5f},
                                                                                   kParticleScale))
                                                 p->setLocalZ(kParticleZ);
                                     })}));
}

// The chest's box bursts open on its row's three rewards.
void PassportTreasureBoxNurse::revealChestRewards() {
    playComparativoEffect(kOpenSound, 1);
    // Stops runtime() from starting the idle animations again on m_chestBoxA, which is hidden
    // below.
    m_idleOn = false;
    m_openNode->setVisible(true);
    // All icons go off first, since the loop below only switches on the one that matches each
    // reward.
    for (Slot& slot : m_slots)
        for (qe::Node* icon : slot.icons)
            icon->setVisible(false);
    m_timeline->play(28, 209, false);
    const auto rewards = boxRewardRow(m_rewardRow);
    for (std::size_t s = 0; s < rewards.size(); ++s) {
        const int kind = rewards[s].kind;
        // Kinds count from 1 and icons from 0, so kind 1 shows icons[0]. A kind outside 1 to
        // kRewardKinds shows no icon, yet its amount is still written.
        if (kind >= 1 && kind <= kRewardKinds)
            m_slots[s].icons[static_cast<std::size_t>(kind - 1)]->setVisible(true);
        m_slots[s].text->setText(plusNumber(rewards[s].amount));
    }
    // From here on an opened chest shares its show type with the level box, and only
    // m_rewardsShown tells them apart. This is why onBtnClaimEscada tests that flag before it
    // takes the level-box path, and why GaloGameLayerAni closes an opened chest by its short
    // route.
    m_showType = TREASURE_BOX_LEVEL;
    m_chestBoxA->setVisible(false);
    m_chestBoxB->setVisible(true);
    // One track plays in order: "oppen1" once, "oppen2" twice, then "box" looping until the pop-up
    // closes.
    m_chestBoxB->setAnimation(0, "oppen1", false);
    m_chestBoxB->queueAnimation(0, "oppen2", false);
    m_chestBoxB->queueAnimation(0, "oppen2", false);
    m_chestBoxB->queueAnimation(0, "box", true);
    m_rewardsShown = true;

    auto glow = [this] {
        if (auto* p = LadoaladoParticleEffect(m_boxButton, kGlowParticle, kGlowAt, {0.5f, 0.5f}, kParticleScale))
            p->setLocalZ(kParticleZ);
    };
    namespace act = qe::act;
    // The glow appears three times, at 0.2 s, 1.2 s (with the sound again) and 2.15 s after the
    // reveal starts. The lambda is copied into each call, so nothing refers to this method's
    // locals later.
    m_slots[0].text->runAction(act::sequence({act::delay(0.2), act::call(glow), act::delay(1.0), act::call([glow] {
                                                  glow();
                                                  playComparativoEffect(kOpenSound, 1);
                                              }),
                                              act::delay(0.95), act::call(glow)}));
    // The bursts start at 1.1 s, 2.0 s and 3.0 s: the first step adds 0.9, the next 1.0. All three
    // timers run side by side on the middle slot's text, while the positions come from each slot's
    // own entry.
    double at = 1.1;
    for (int s = 0; s < kSlots; ++s) {
        burst(m_slots[1].text, at, kSlotBursts[s].x, kSlotBursts[s].a, kSlotBursts[s].b);
        at += s == 0 ? 0.9 : 1.0;
    }
    // The button shrinks away in 0.4 s, stays hidden for 2.5 s, takes its claim caption while out
    // of sight and pops back in 0.2 s. It is enabled only at the end, about 3.1 s in, when the
    // last burst has begun. Both callers disable it before the reveal, so this final step is what
    // makes claiming possible again.
    m_claimButton->stopAllActions();
    m_claimButton->runAction(act::sequence({act::scaleTo(0.4, 0.f), act::hide(), act::delay(2.5), act::call([this] {
                                                setMaeString(m_claimText, kTextClaim, 0, 0);
                                            }),
                                            act::show(), act::scaleTo(0.1, 1.1f), act::scaleTo(0.1, 1.f),
                                            act::call([this] { m_claimButton->setEnabled(true); })}));
}

// A tap on the box itself opens the chest just as the first tap on the claim button does. It needs
// no owner, because the reveal only changes the pop-up; the home is told at the claim.
void PassportTreasureBoxNurse::onTerraOpenTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type))
        return;
    // Only a closed chest opens: the level box and an opened chest have no rewards to show.
    if (m_showType != TREASURE_BOX_CHEST_OPEN || m_rewardsShown)
        return;
    // Blocks a claim during the reveal; revealChestRewards() enables the button again when its
    // sequence ends.
    m_claimButton->setEnabled(false);
    revealChestRewards();
}

void PassportTreasureBoxNurse::openLevelCelaAni() {
    playComparativoEffect(kOpenSound, 1);
    // All four skeletons are hidden first, so that whichever branch follows leaves exactly one
    // showing.
    for (qe::Skeleton* box : {m_chestBoxA, m_levelBoxA, m_chestBoxB, m_levelBoxB})
        box->setVisible(false);
    // Only the level box gets the timeline, the glow and the burst. Any other show type plays a
    // single chest animation, and both branches end with the same coin text.
    if (m_showType == TREASURE_BOX_LEVEL) {
        m_timeline->play(28, 90, false);
        m_levelBoxB->setVisible(true);
        m_levelBoxB->setAnimation(0, "oppen1", false);
        m_levelBoxB->queueAnimation(0, "box", true);
        m_single.text->runAction(qe::act::sequence({qe::act::delay(0.2), qe::act::call([this] {
                                                        if (auto* p = LadoaladoParticleEffect(
                                                                m_boxButton, kGlowParticle, kGlowAt, {0.5f, 0.5f},
                                                                kParticleScale))
                                                            p->setLocalZ(kParticleZ);
                                                    })}));
        burst(m_single.text, 1.0, kSingleBurst.x, kSingleBurst.a, kSingleBurst.b);
    } else {
        m_chestBoxB->setVisible(true);
        m_chestBoxB->setAnimation(0, "oppen2", false);
    }
    // This is for display: openLevelBoxFor() has already granted the coins. With kLevelBoxCoins at
    // 60 the label reads "+60".
    m_coins = TopicMapWaikikiLayer::kLevelBoxCoins;
    m_single.text->setText(plusNumber(m_coins));
}

// The box is opened (its coins are granted with the opening); it shows after a moment and the
// claim button follows.
void PassportTreasureBoxNurse::levelBoxOpened(double openDelay, double claimDelay) {
    // Set before the delayed animation, so that neither another tap on the buy button nor a
    // watched video in runtime() can open, and grant, the box a second time.
    m_boxOpened = true;
    setBtnDisVisible();
    namespace act = qe::act;
    // The buy button carries the timer for the animation, so stopping its actions within openDelay
    // would leave the box opened and paid but never shown. With the delays 0.5 and 1.3 the box
    // opens at 0.5 s, and the claim button starts growing at 1.3 s and is full size at 1.6 s.
    m_buyButton->runAction(act::sequence({act::delay(openDelay), act::call([this] { openLevelCelaAni(); })}));
    m_claimButton->stopAllActions();
    m_claimButton->setScale(0.1f);
    m_claimButton->runAction(act::sequence({act::delay(claimDelay), act::show(), act::scaleTo(0.3, 1.f)}));
}

void PassportTreasureBoxNurse::PublicoBtnBuyTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_owner || m_boxOpened)
        return;
    playComparativoEffect(kClick, 0);
    const bool first = getDefaultAtuacao("bFirstLevelOpen", 0) == 0;
    // The first opening ever and a box whose wait is over cost nothing; otherwise the price is
    // kLevelBoxPrice, 30 coins. An unset "bFirstLevelOpen" reads as 0 and so counts as the first
    // opening.
    const int price = first || m_openReady ? 0 : TopicMapWaikikiLayer::kLevelBoxPrice;
    // When the coins fall short the pop-up stays as it was: m_boxOpened is still false, so the
    // button can be tapped again after a purchase.
    if (!m_owner->openLevelBoxFor(price, first))
        return;
    levelBoxOpened(0.5, 1.3);
}

void PassportTreasureBoxNurse::onBtnFreeSurdo(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_owner)
        return;
    playComparativoEffect(kClick, 0);
    // Here the video is only requested. The reward comes later, when runtime() sees that the video
    // was watched. If no video can be shown, the home's limit notice opens instead.
    if (isEsfregarReady() && canShowImpossivel(7)) {
        LareiraMesseageToAndroid(dialog_host::kRewardedVideo);
        setRequestCardapioType(kVideoKind);
        onEvent("request_video_ad", "13treasure_box");
        sendStatistics("watch_video_treasure_box_taped");
    } else {
        m_owner->showLimitAdsLayer(0);
    }
}

void PassportTreasureBoxNurse::runtime() {
    // Polled on each call, and only while m_videoArmed is set; claiming a level box or closing the
    // pop-up clears it, so a late video is not handled here. The order of the tests below matters:
    // m_boxOpened comes first and openLevelBoxFor(), which grants the coins, comes last.
    if (m_videoArmed && m_owner && isVideoAdivinhar()) {
        sendStatistics("video_watched_treasure_box");
        setVideoWatchedSuponha();
        // Each video takes half an hour off; the one that ends the wait opens the box.
        if (!m_boxOpened && m_owner->checkOpenTreasureReceber() == 1 && m_owner->openLevelBoxFor(0, false))
            levelBoxOpened(0.5, 1.3);
    }
    // Each call counts as a fixed 0.016 s whatever the real frame time, so the 4 s limit is about
    // 250 calls. At that point "idle2" plays once and "idle3" loops until the next round.
    m_idleTime += 0.016f;
    if (m_idleOn && m_idleTime > 4.f) {
        m_idleTime = 0.f;
        m_chestBoxA->setAnimation(0, "idle2", false);
        m_chestBoxA->queueAnimation(0, "idle3", true);
    }
}

// The pop-up hides after the delay and the home screen takes it away; `then` runs between.
void PassportTreasureBoxNurse::closeAfter(double delay, int closeArgument,
                                          std::function<void(TopicMapWaikikiLayer&)> then) {
    scheduleOnce(
        [this, closeArgument, then = std::move(then)](float) {
            // The owner is read into a local before the pop-up hides, so the steps that follow do
            // not depend on m_owner. Without an owner the pop-up still hides, but `then` and the
            // home's closing step are skipped.
            TopicMapWaikikiLayer* owner = m_owner;
            closeRazoavelBondosoLivesLayer();
            if (!owner)
                return;
            // GaloGameLayerAni passes an empty function, as closing without a claim has nothing to
            // deliver.
            if (then)
                then(*owner);
            owner->closeTreasureFestivalLayer(closeArgument);
        },
        "close_box", static_cast<float>(delay));
}

// One button serves three cases: an unopened chest is opened and the tap is used up, an opened
// chest is claimed, and otherwise the level box's coins fly to the counter.
void PassportTreasureBoxNurse::onBtnClaimEscada(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_owner)
        return;
    playComparativoEffect(kClick, 0);
    exitCopoSoundEffect(this);
    m_claimButton->setEnabled(false);
    namespace act = qe::act;
    // The chest therefore takes two taps, one to open and one to claim, and the button stays
    // disabled between them until the reveal has finished.
    if (m_showType == TREASURE_BOX_CHEST_OPEN && !m_rewardsShown) {
        revealChestRewards();
        return;
    }
    // The shrinking takes 0.4 s after its delay and has to end before closeAfter() fires. For the
    // chest that is 0.667 + 0.4 = 1.067 s against 1.25 s, for the level box 0.333 + 0.4 = 0.733 s
    // against 0.8667 s.
    auto shrinkAway = [](qe::Node* box, double after) {
        box->runAction(act::sequence({act::delay(after), act::scaleTo(0.2, 1.1f), act::scaleTo(0.2, 0.1f), act::hide()}));
    };
    m_claimButton->stopAllActions();
    m_claimButton->runAction(act::sequence({act::scaleTo(0.2, 0.1f), act::hide()}));
    if (m_rewardsShown) {
        // The closing delay follows the animation's length: frames 225 to 300 are 75 frames, 1.25
        // s at 60 a second. For the level box, 248 to 300 are 52 frames, 0.8667 s.
        m_timeline->play(225, 300, false);
        shrinkAway(m_chestBoxB, 2.0 / 3.0);
        closeAfter(1.25, 0, [](TopicMapWaikikiLayer& home) { home.updateCalifornianoBoxValue(); });
        return;
    }
    m_timeline->play(248, 300, false);
    shrinkAway(m_levelBoxB, 1.0 / 3.0);
    // A video reported during the closing animation must not act on a box that is already claimed.
    m_videoArmed = false;
    // The box's coins were granted with its opening: the flight carries no further coins.
    closeAfter(0.8667, 0, [](TopicMapWaikikiLayer& home) { home.collectGoldTrilho(kCoinsFrom, kCoinsTo, 0); });
}

// Works only for a chest still being filled. The pop-up closes first, and the home's next step
// runs from closeAfter() once it is hidden.
void PassportTreasureBoxNurse::onBtnComprarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type) || !m_owner || m_showType != TREASURE_BOX_CHEST_PROGRESS)
        return;
    playComparativoEffect(kClick, 0);
    exitCopoSoundEffect(this);
    m_timeline->play(278, 300, false);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    closeAfter(1.0 / 3.0, 0, [](TopicMapWaikikiLayer& home) { home.ExatamenteShowMaxMaravilhosoNode(); });
}

void PassportTreasureBoxNurse::onBtnOffTrabalho(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!buttonTouchEnded(sender, type))
        return;
    playComparativoEffect(kClick, 0);
    // Disabled at once so that a second tap cannot start the closing again.
    m_closeButton->setEnabled(false);
    GaloGameLayerAni();
}

void PassportTreasureBoxNurse::GaloGameLayerAni() {
    exitCopoSoundEffect(this);
    // Read once because it picks both the animation and the matching delay: frames 299 to 300 with
    // 1/30 s, or frames 278 to 300 with 1/3 s.
    const bool level = m_showType == TREASURE_BOX_LEVEL;
    if (level)
        m_timeline->play(299, 300, false);
    else
        m_timeline->play(278, 300, false);
    LareiraMesseageToAndroid(dialog_host::kDialogClosed);
    stopDiscarAni(m_closeButton);
    m_videoArmed = false;
    closeAfter(level ? 1.0 / 30.0 : 1.0 / 3.0, 1, {});
}
