// The start gift box won with a video before the level.
#include "level/DivideLayerPaddle.h"

#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "level/LevelDialogKit.h"

namespace {
// Per gift kind: the icon (index in the panel's icon list), its target and its scales.
struct GiftFlight {
    // Not the same number as the gift kind: super sight is kind 1 but uses icon 4.
    int icon;
    qe::Vec2 target;
    float startScale;
    // Reached during the last 0.7 s, together with the target.
    float endScale;
};
// Rows are indexed directly by gift kind, so their order has to agree with the switch in
// giftArrived and with its key table.
constexpr GiftFlight kFlights[8] = {
    {0, {360, 270}, 2.f, 1.f},     // colour bubble
    {4, {544, 242}, 1.f, 0.45f},   // super sight
    {1, {544, 217}, 1.f, 0.45f},   // super swap
    {2, {360, 270}, 2.f, 1.f},     // lightning
    {3, {544, 242}, 2.f, 1.f},     // three more shots
    {5, {360, 270}, 1.f, 0.5f},    // anti bad boon
    {6, {360, 270}, 1.f, 0.5f},    // anti dark powers
    {7, {360, 270}, 1.f, 0.5f},    // anti death
};
constexpr const char* kBoxSkeleton = "spine/treasure_box_blue";
// Both box skeletons carry this tag, which lets giftArrived find and remove them in one loop.
constexpr int kBoxTag = 0x6b0c;
}  // namespace

// Puts the closed box on screen when a gift is waiting, either through the watched flag or through
// a stored gift kind. A stored kind other than 0 replaces giftType_; with the flag alone giftType_
// keeps its value. BruxelasPanoGetGiftTouch then opens the box, flyGift moves the icon, and
// giftArrived applies the gift.
void DivideLayerPaddle::checkOpenPapel() {
    const bool watched = getDefaultAtuacao("bWatchGetGift", 0) != 0;
    const int played = getExpressaoInt("bPlayWatchGetGift", 0);
    if (!watched && played == 0) return;
    if (played != 0) giftType_ = played;
    openBoxCatch_->setVisible(true);
    openBoxCatch_->setEnabled(true);
    // Both settings are cleared as soon as the box appears, so the same gift is not offered again
    // on the next check.
    OutroDefaultBool("bWatchGetGift", false);
    FormatoDefaultInt("bPlayWatchGetGift", 0);
    playComparativoEffect("pc_esc_menos", 1);
    giftBoxClosed_ = qe::Skeleton::create(kBoxSkeleton, 0.5f);
    giftBoxClosed_->setPosition(250, 400);
    giftBoxClosed_->setAnimation(0, "whereabouts", false);
    giftBoxClosed_->setTag(kBoxTag);
    openBoxCatch_->addChild(giftBoxClosed_, 1);
    // A second skeleton waits hidden at the same place and is swapped in when the box is touched.
    giftBoxOpen_ = qe::Skeleton::create(kBoxSkeleton, 0.5f);
    giftBoxOpen_->setPosition(250, 400);
    giftBoxOpen_->setVisible(false);
    giftBoxOpen_->setTag(kBoxTag);
    openBoxCatch_->addChild(giftBoxOpen_, 1);
}

void DivideLayerPaddle::BruxelasPanoGetGiftTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonReleased(sender, type) || giftOpening_) return;
    // Set before anything else, so a second touch cannot give a second gift.
    giftOpening_ = true;
    giftPending_ = true;
    playComparativoEffect("pc_tes_verifica", 1);
    if (giftBoxClosed_) giftBoxClosed_->setVisible(false);
    if (giftBoxOpen_) {
        giftBoxOpen_->setVisible(true);
        giftBoxOpen_->setAnimation(0, "oppen1", false);
    }
    // Kinds outside -1 to 7 become 0, the colour bubble, which keeps the table index valid.
    int kind = giftType_ >= -1 && giftType_ <= 7 ? giftType_ : 0;
    if (kind == -1) {
        // Kind -1 draws at random: 0 gives super swap, 1 lightning, 2 three more shots. If
        // bAdd3Bubble is already set, the draw has two outcomes and the extra shots cannot come
        // up.
        const int r = qe::random31() % (getDefaultAtuacao("bAdd3Bubble", 0) != 0 ? 2 : 3);
        kind = r == 0 ? 2 : r == 1 ? 3 : 4;
    }
    // The colour bubble is credited at the touch, before the flight; the other kinds take effect
    // in giftArrived.
    if (kind == 0) {
        UserData* profile = UserData::getInstance();
        profile->ErColorBubbleCount(profile->SeguroColorBubbleCount() + 1);
    }
    flyGift(kind);
    // The box goes after 2.5 s, while the icon still hovers; the icon leaves at 0.5 + 0.5 + 2.0 =
    // 3.0 s and arrives at 3.7 s.
    openBoxCatch_->runAction(qe::act::sequence({qe::act::delay(2.5), qe::act::call([this] {
                                                    openBoxCatch_->setEnabled(false);
                                                    openBoxCatch_->setVisible(false);
                                                })}));
}

// Expects a kind from 0 to 7, which the touch handler ensures. The icon rises from y 770 to 970,
// waits, then moves to its target while it shrinks.
void DivideLayerPaddle::flyGift(int kind) {
    const GiftFlight& flight = kFlights[kind];
    qe::Node* icon = giftIcons_[flight.icon];
    // Not every icon needs a light; without one the turning is skipped.
    if (qe::Node* light = qe::searchNode(icon, "ico_rot_light")) {
        light->setVisible(true);
        light->runAction(qe::act::repeatForever(qe::act::rotateBy(6.0, 360.f)));
    }
    icon->stopAllActions();
    icon->setPosition(360, 770);
    icon->setScale(flight.startScale);
    icon->runAction(qe::act::sequence({
        qe::act::delay(0.5),
        qe::act::show(),
        qe::act::moveBy(0.5, {0, 200}),
        qe::act::delay(2.0),
        qe::act::easeSineOut(qe::act::spawn({qe::act::moveTo(0.7, flight.target), qe::act::scaleTo(0.7, flight.endScale)})),
        qe::act::hide(),
        qe::act::call([this, kind, icon] { giftArrived(kind, icon); }),
    }));
}

void DivideLayerPaddle::giftArrived(int kind, qe::Node*) {
    openBoxCatch_->setVisible(false);
    giftPending_ = false;
    while (qe::Node* box = openBoxCatch_->childByTag(kBoxTag)) box->removeFromParent();
    // The boxes have just been removed, so the pointers must not outlive them.
    giftBoxClosed_ = giftBoxOpen_ = nullptr;
    switch (kind) {
    case 0: {
        auto* burst = qe::ParticleSystem::create("pt_les_third_party.plist");
        burst->setAnchor({0.5f, 0.5f});
        burst->setPosition(kFlights[0].target);
        burst->setRemoveWhenFinished(true);
        addChild(burst, 100);
        // Nothing is added to the count here, since that happened at the touch.
        PassaroColorJovemCallBack();
        break;
    }
    case 1:
        useSilenciosoBoosterSoundSilenciosamente();
        if (owner_) owner_->EscadaPropNotifySurdoSightBtn();
        if (host_) host_->showSuper_aimColuna();
        break;
    case 2:
    case 5:
    case 6:
    case 7: {
        // Indexed by kind. The empty entries belong to kinds that do not reach this case, so a
        // kind added to it needs a key here as well.
        static constexpr const char* kFreeKeys[8] = {nullptr, nullptr, "btn_super_swap_free", nullptr, nullptr,
                                                     "btn_badboon_free", "btn_dark_powers_free", "btn_death_free"};
        OutroDefaultBool(kFreeKeys[kind], true);
        useSilenciosoBoosterSoundSilenciosamente();
        updateTardeToolState(3);
        break;
    }
    case 3:
        showGarotaToolParticle(4);
        // SEAM: the board's lightning (showLightningCenoura) strikes here once the board has it.
        break;
    case 4:
        if (owner_) owner_->gamePropCaminhoManeiraAddBubble(-2);
        showGarotaToolParticle(1);
        break;
    default:
        break;
    }
}
