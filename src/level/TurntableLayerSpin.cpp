// The lucky wheel's spin: its price, the sector it stops on, the prize and what follows it.
#include <algorithm>
#include <cmath>

#include "core/BoosterStock.h"
#include "core/DialogTimeline.h"
#include "core/Grant.h"
#include "core/PlayerReport.h"
#include "core/ParticleEffects.h"
#include "core/PrizeShow.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/LevelDialogKit.h"
#include "level/TurntableLayer.h"
#include "level/TurntableOwner.h"

namespace {
// Frames of the same timeline that TurntableLayer::init loads: the spin, then the idle range for a
// wheel that stays open.
constexpr int kSpinStart = 213;
constexpr int kSpinEnd = 261;
constexpr int kIdleStart = 33;
constexpr int kIdleAgainEnd = 205;
constexpr qe::Vec2 kCentre{0.5f, 0.5f};

// Equal red, green and blue: 255 is full brightness, and lower values darken the node.
void tint(qe::Node* node, std::uint8_t grey) { node->setColor({grey, grey, grey}); }
}  // namespace

// Sectors are about 45 degrees wide and centred on multiples of 45, so sector 1 straddles zero: it
// takes 336 to 359 and 0 to 21 through the final return. An angle of 235 falls in 202 to 246 and
// gives sector 6.
int TurntableLayer::sectorOfAngle(int h) {
    if (h >= 22 && h < 67) return 2;
    if (h >= 67 && h < 112) return 3;
    if (h >= 112 && h < 157) return 4;
    if (h >= 157 && h < 202) return 5;
    if (h >= 202 && h < 247) return 6;
    if (h >= 247 && h < 291) return 7;
    if (h >= 291 && h < 336) return 8;
    return 1;
}

int TurntableLayer::spinSteps(double draw) {
    // A draw of 0.5 gives k = 5 and 225 degrees. A draw of exactly 1 would give 9, which the clamp
    // brings back to 8, a full turn.
    const int k = std::clamp(static_cast<int>(1 + 8 * draw), 1, 8);
    return 45 * k;
}

// Icons are numbered from 1, as in the layout; sectors without a booster share the more-shots
// icon.
int TurntableLayer::prizeIconOf(int sector) {
    switch (sector) {
    case 1:
        return 5;
    case 3:
        return 16;
    case 5:
        return 17;
    case 7:
        return 15;
    default:
        return kMoreShotsIcon;
    }
}

void TurntableLayer::onBtnSurfarTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type) || spinning_ || closing_) return;
    UserData* profile = UserData::getInstance();
    const int coins = profile->getDialogoCount();
    // A pending free spin comes first; only a paid spin needs the coins.
    const bool free = freeSpinPending();
    if (!free && coins < kSpinPrice) {
        if (owner_) owner_->EsquiStoreCoinsLayer();
        return;
    }
    // Set before anything else starts, so that further taps on the spin and close buttons are
    // ignored until AparecerTurntable clears it.
    spinning_ = true;
    stopDiscarAni(spinButton_);
    timeline_->play(kSpinStart, kSpinEnd, false);
    LadoaladoParticleEffect(priceButton_, "motion/pt_bee_build_in.plist", {103.38f, 101.45f}, kCentre, 2.f);
    LadoaladoParticleEffect(priceButton_, "motion/pt_fra_watchtower.plist", {103.38f, 101.45f}, kCentre, 2.f);
    LadoaladoParticleEffect(priceButton_, "motion/pt_ent_online.plist", {150, 157}, kCentre, 1.f);
    LadoaladoParticleEffect(priceButton_, "motion/pt_wed_lost.plist", {150, 157}, kCentre, 1.f);

    spinButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    tint(closeButton_, 200);
    priceButton_->setEnabled(false);
    using namespace qe;
    // The button darkens after one second. Even the shortest spin lasts longer, so
    // AparecerTurntable restores the colour after this, not before.
    priceButton_->runAction(act::sequence({act::delay(1.0), act::call([this] {
                                               playComparativoEffect("pc_cam_comeco", 1);
                                               tint(priceButton_, 150);
                                           })}));

    wheel_->stopAllActions();
    // The idle turn can stop at a fraction of a degree. The start is cut to a whole number and set
    // on the wheel again below, so the picture agrees with the computed sector.
    const int start = static_cast<int>(wheel_->rotation());
    const int steps = spinSteps(static_cast<double>(qe::rand31()) / qe::kRand31Max);
    // From 100 degrees with 135 steps the total is 235, which is sector 6 and means more shots.
    spinTotal_ = start + steps;
    sector_ = sectorOfAngle(spinTotal_ % 360);

    {
        // The price (or the free spin) and the sector's booster move together; the prize shows
        // when the wheel stops.
        Grant grant("wheel");
        if (free)
            OutroDefaultBool(kFreeSpinKey, false, qe::Durability::Durable);
        else
            profile->setTorontoCount(coins - kSpinPrice);
        // The prize is settled and stored before the wheel moves; the animation only shows it. For
        // an even sector this stores nothing, and the extra shots reach the level through
        // moreShots_.
        grantSector(sector_);
        grant.commit();
    }
    // Reported after the commit; there may be no report object.
    if (PlayerReport* report = playerReport()) report->wheelSector(sector_, prizeName(sector_));
    if (free && owner_) owner_->setTemplefairsFreeSpinDescrever();
    goldLabel_->setText(std::to_string(profile->getDialogoCount()));
    if (owner_) owner_->FrioStoreCoinsGoldCansado();

    wheel_->setRotation(static_cast<float>(start));
    // The first turn of steps + 540 and the eased 180 add up to steps + 720, two whole turns more
    // than the steps, so the wheel rests on the computed sector. With 45 steps the first turn is
    // 585 degrees and takes about 2.4 seconds.
    const float firstTurn = static_cast<float>(steps + 540);
    wheel_->runAction(act::sequence({act::call([this] { runForaSound(); }), act::rotateBy(firstTurn / 240.0, firstTurn),
                                     act::easeExponentialOut(act::rotateBy(5.0, 180.f)), act::delay(0.5),
                                     act::call([this] { CasaEnd(); })}));
}

const char* TurntableLayer::prizeName(int sector) {
    switch (sector) {
    case 1: return boosterStockName(StockBooster::ColourBubble);
    case 3: return boosterStockName(StockBooster::Sparkling);
    case 5: return boosterStockName(StockBooster::Fireball);
    case 7: return boosterStockName(StockBooster::DeleteFive);
    // "none" is left for an odd number outside the wheel, such as 9; sectorOfAngle returns 1 to 8.
    default: return givesMoreShots(sector) ? "shots" : "none";
    }
}

// Opens no Grant of its own: the caller holds one, so that price and booster are stored together.
void TurntableLayer::grantSector(int sector) {
    switch (sector) {
    case 1:
        return addBoosterStock(StockBooster::ColourBubble, 1);
    case 3:
        return addBoosterStock(StockBooster::Sparkling, 1);
    case 5:
        return addBoosterStock(StockBooster::Fireball, 1);
    case 7:
        return addBoosterStock(StockBooster::DeleteFive, 1);
    default:
        return;
    }
}

void TurntableLayer::runForaSound() { playComparativoEffect("wheel"); }

void TurntableLayer::CasaEnd() { PorSuccess(sector_); }

void TurntableLayer::PorSuccess(int sector) {
    // An earlier spin may have left its icon showing, since the wheel stays open after a booster.
    for (qe::Node* icon : prizeIcons_) icon->setVisible(false);
    PassaporteImgSuccessAni(prizeIconOf(sector));
    spinPrizeRays(rays_);
    popPrizeIcon(prizeLight_, 1.55f, 1.25f);
    dropPrizeTitle(wonLabel_, {6.f, 1.6f, 2.f});
    playComparativoEffect("pc_coc_possivel", 1);
    // Control comes back through the callback, which runs AparecerTurntable once the panel is
    // done.
    runPrizePanel(successPanel_, this, {2.0, nullptr, 0.0, [this] { AparecerTurntable(); }});
}

void TurntableLayer::PassaporteImgSuccessAni(int icon) {
    // Icon 18 is the last valid one and uses slot 17; a number outside 1 to 18 shows no icon.
    if (icon < 1 || icon > static_cast<int>(prizeIcons_.size())) return;
    popPrizeIcon(prizeIcons_[static_cast<std::size_t>(icon - 1)]);
}

// The leading :: picks the free function of the same name; without it the method would be looked
// up instead.
void TurntableLayer::FlorSuccessParticle() { ::FlorSuccessParticle(this); }

void TurntableLayer::FlorSuccessParticle2() { ::FlorSuccessParticle2(this); }

// Ends the spin state in both cases. An even sector closes the wheel with its buttons still
// disabled; an odd one restores the buttons, the price or free label and the idle turn for another
// spin.
void TurntableLayer::AparecerTurntable() {
    moreShots_ = false;
    spinning_ = false;
    if (givesMoreShots(sector_)) {
        moreShots_ = true;
        EmvozaltaClose();
        return;
    }
    // The booster was stored when the spin began, but the level's counts are refreshed only now,
    // after the prize has been shown.
    if (owner_) owner_->updateToolEsfregar();
    spinButton_->setEnabled(true);
    closeButton_->setEnabled(true);
    tint(closeButton_, 255);
    priceButton_->setEnabled(true);
    tint(priceButton_, 255);
    showPriceOrFree();
    showPacienteAni(spinButton_, timeline_.get(), kIdleStart, kIdleAgainEnd, kIdleStart);
    turnIdly();
}
