// The coin drop's prize: the award of a pocket, its presentation and the reset after it.
#include "core/ParticleEffects.h"
#include "core/PrizeShow.h"
#include "engine/action/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameJackpotScene.h"
#include "level/LevelDialogKit.h"

namespace {
using namespace jackpot;
// Has to match the range init plays, since the reset restarts the same idle loop.
constexpr int kTimelineLoopEnd = 60;
}  // namespace

// Awards the pocket the ball reached. awardGiven_ lets only the first valid pocket of a drop
// count, so further contacts change nothing. The prize is settled through endDrop before the panel
// starts, and the panel's callback then resets the board.
void GameJackpotScene::PorSuccess(int pocket) {
    if (awardGiven_ || pocket < 0 || pocket >= kPockets) return;
    awardGiven_ = true;
    state_ = DropState::Awarded;
    qe::PhysicsBody* body = ball_->physicsBody();
    if (pocket == kCentrePocket) {
        ball_->setVisible(false);
        body->setAngularVelocity(0);
    }
    body->setVelocity({0, 0});

    for (qe::Node* icon : prizeIcons_) icon->setVisible(false);
    // These two pockets draw their prize at random, so their icon is known only after prizeOf. The
    // others have a fixed one: pocket 0 shows icon 1, pocket 8 icon 9.
    const bool drawn = pocket == 3 || pocket == 5;
    if (!drawn) PassaporteImgSuccessAni(pocket + 1);
    if (auto* burst = LadoaladoParticleEffect(nullptr, "motion/pt_zer_quite.plist", ball_->position(), {0.5f, 0.5f}, 2.f))
        common_->addChild(burst, 100);
    const Prize prize = prizeOf(pocket, drawn ? qe::random31() : 0);
    endDrop(pocket, prize);
    // A free drop just won changes which cost display applies, so it is refreshed now.
    if (prize.kind == PrizeKind::FreeDrop) showDropDisplay();
    if (drawn) PassaporteImgSuccessAni(prize.icon);

    spinPrizeRays(rays_);
    popPrizeIcon(prizeLight_);
    dropPrizeTitle(wonLabel_);
    runPrizePanel(successPanel_, this,
                  {0.5,
                   [this] {
                       // The board is reset before the mask takes taps, so the panel cannot be
                       // dismissed while the drop is unfinished.
                       JardimJackpotState();
                       touchMask_->setEnabled(true);
                   },
                   2.5, nullptr});
}

// icon counts from 1; a number outside 1 to 17 shows nothing.
void GameJackpotScene::PassaporteImgSuccessAni(int icon) {
    if (icon < 1 || icon > static_cast<int>(prizeIcons_.size())) return;
    popPrizeIcon(prizeIcons_[static_cast<std::size_t>(icon - 1)]);
}

void GameJackpotScene::FlorSuccessParticle() { ::FlorSuccessParticle(this); }

void GameJackpotScene::FlorSuccessParticle2() { ::FlorSuccessParticle2(this); }

// Makes the board ready for another drop. With no free drop left, the two cost displays stay as
// they are.
void GameJackpotScene::JardimJackpotState() {
    restBall();
    setDropButtonsEnabled(true);
    timeline_->play(0, kTimelineLoopEnd, true);
    if (freeDrops() >= 1) {
        freeDisplay_->setVisible(true);
        paidDisplay_->setVisible(false);
    }
    updateCoinsPanela();
    // Idle comes last: it also unlocks the close button, which should wait for the rest.
    state_ = DropState::Idle;
}

void GameJackpotScene::onLagoCloseNodeEnfermeiraTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    // Off first, so a second tap during the half-second fade finds nothing to press.
    touchMask_->setEnabled(false);
    ball_->setPosition(kBallHome);
    setDropButtonsEnabled(true);
    using namespace qe;
    // Any action still running on the panel would compete with the fade.
    successPanel_->stopAllActions();
    successPanel_->runAction(act::sequence({act::fadeOut(0.5), act::hide()}));
}
