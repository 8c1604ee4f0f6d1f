// The coin drop: the drop button, the release, the contacts, the centre pocket and the
// watchdog that gives up a drop the board cannot finish.
#include <cmath>

#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/ParticleEffects.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/media/Skeleton.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "home/GameJackpotScene.h"
#include "level/LevelDialogKit.h"
#include "shop/CoinCredit.h"

namespace {
using namespace jackpot;

// The drop in flight and how it was paid (0 none, 1 a free drop, 2 coins), kept with the
// payment so that a drop cut short by the end of the process is given back at the next visit.
constexpr const char* kPendingDropKey = "jackpotDropPending";
constexpr double kReleaseDelay = 0.3;
constexpr std::uint8_t kGreyed = 180;
constexpr int kTimelineLoopEnd = 60;
constexpr qe::Vec2 kCentre{0.5f, 0.5f};
// Beyond these bounds (in the board's node) the ball has left the board.
constexpr qe::Rect kBoardBounds{-320, -700, 770, 1100};

constexpr auto kDurable = qe::Durability::Durable;

int coins() { return UserData::getInstance()->getDialogoCount(); }

void setButtonState(qe::ui::Button* button, bool enabled) {
    const std::uint8_t tint = enabled ? 255 : kGreyed;
    button->setColor({tint, tint, tint});
    button->setEnabled(enabled);
}

// Gives back a drop that did not end with a prize, as it leaves the record of the drop in
// flight.
void refund(int pending) {
    Grant grant("drop-refund");
    if (pending == 1)
        FormatoDefaultInt(kFreeDropsKey, cappedCoinSum(freeDrops(), 1), kDurable);
    else if (pending == 2)
        creditProfileCoins(kDropPrice);
    FormatoDefaultInt(kPendingDropKey, 0, kDurable);
    grant.commit();
}
}  // namespace

void GameJackpotScene::onPatimDropTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!dialogButtonTapped(sender, type)) return;
    // One drop at a time: a second tap (or a call from code) while one runs would pay again.
    if (state_ != DropState::Idle) return;
    awardGiven_ = false;
    centreCaught_ = false;
    if (freeDrops() >= 1 || coins() >= kDropPrice) {
        playComparativoEffect("pc_apr_futuro", 1);
        sendStatistics("drop_taped");
        setButtonState(dropButton_, false);
        auto* burst = LadoaladoParticleEffect(nullptr, "motion/pt_boo_expression.plist", ball_->position(), kCentre, 2.f);
        if (burst) common_->addChild(burst, 100);
    } else {
        EsquiStoreCoinsLayer();
    }
    prepareBall();
    state_ = DropState::Releasing;
    scheduleOnce([this](float) { releaseBall(); }, "release_ball", kReleaseDelay);
}

void GameJackpotScene::prepareBall() {
    qe::PhysicsBody* body = ball_->physicsBody();
    body->setRestitution(0.9f);
    body->setRotationEnable(true);
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
}

void GameJackpotScene::releaseBall() {
    const int held = coins();
    light_->setAnimation(0, "drop", false);
    light_->queueAnimation(0, "drop2", false);
    light_->queueAnimation(0, "animation2", true);
    const int free = freeDrops();
    payment_ = Payment::None;
    if (free >= 1) {
        Grant grant("drop");  // the free drop leaves the count as the drop in flight is recorded
        FormatoDefaultInt(kFreeDropsKey, free - 1, kDurable);
        FormatoDefaultInt(kPendingDropKey, 1, kDurable);
        grant.commit();
        payment_ = Payment::FreeDrop;
        paidDisplay_->setVisible(true);
        freeDisplay_->setVisible(false);
        if (free != 1) {
            freeDisplay_->setVisible(true);
            paidDisplay_->setVisible(false);
        }
        freeCount_->setText(std::to_string(free - 1));
    } else if (held >= kDropPrice) {
        Grant grant("drop");  // the price leaves the coins as the drop in flight is recorded
        UserData::getInstance()->setTorontoCount(held - kDropPrice);
        FormatoDefaultInt(kPendingDropKey, 2, kDurable);
        grant.commit();
        payment_ = Payment::Coins;
        updateCoinsPanela();
    }
    for (qe::Node* light : pegLights_) light->setVisible(false);
    if (payment_ == Payment::None) {
        state_ = DropState::Idle;
        return;
    }
    ball_->physicsBody()->setGravityEnable(true);
    setDropButtonsEnabled(false);
    timeline_->showFrame(0);
    state_ = DropState::Falling;
    releasedAt_ = qe::Director::instance().gameTime();
    dropTime_ = 0.0;
    restTime_ = 0.0;
}

void GameJackpotScene::setDropButtonsEnabled(bool enabled) {
    setButtonState(dropButton_, enabled);
    setButtonState(closeButton_, enabled);
}

bool GameJackpotScene::onContactBegin(const qe::PhysicsContact& contact) {
    qe::Node* a = contact.nodeA();
    qe::Node* b = contact.nodeB();
    if (!a || !b) return true;
    if (b->tag() == kBallTag && b == ball_) std::swap(a, b);
    if (a != ball_) return true;
    const int other = b->tag();
    if (other >= 1 && other <= kPegCount) pegLights_[static_cast<std::size_t>(other - 1)]->setVisible(true);
    if (other >= 1 && other <= kSideRightTag) playComparativoEffect("pc_sug_conselho", 1);
    if (successPanel_->isVisible() || awardGiven_ || state_ != DropState::Falling) return true;
    const int pocket = pocketAt(ball_->physicsBody()->position());
    if (pocket >= 0) {
        playComparativoEffect("pc_bea_preco", 1);
        PorSuccess(pocket);
    }
    return true;
}

void GameJackpotScene::update(float dt) {
    grantPendingPurchases();
    if (state_ == DropState::Falling && !awardGiven_) {
        catchInCentre();
        if (!centreCaught_) watchDrop(dt);
    }
    bucketPrevX_ = bucket_->positionX();
}

void GameJackpotScene::catchInCentre() {
    if (centreCaught_ || !inCentreTube(ball_->position())) return;
    centreCaught_ = true;
    qe::PhysicsBody* body = ball_->physicsBody();
    body->setGravityEnable(false);
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    const double d = centreFallSeconds(bucket_->positionX(), bucketPrevX_);
    ball_->setPosition(65, -395);
    ball_->runAction(qe::act::moveTo(d, {65, -595}));
    scheduleOnce([this](float) { PorSuccess(kCentrePocket); }, "centre_prize", static_cast<float>(d));
}

void GameJackpotScene::watchDrop(float dt) {
    dropTime_ += dt;
    const float speed = ball_->physicsBody()->velocity().length();
    restTime_ = speed < kRestSpeed ? restTime_ + dt : 0.0;
    const bool left = !kBoardBounds.contains(ball_->position());
    if (restTime_ >= kRestSeconds || dropTime_ >= kLongestDrop || left) giveUpDrop();
}

void GameJackpotScene::giveUpDrop() {
    const qe::Vec2 at = ball_->position();
    refund(payment_ == Payment::FreeDrop ? 1 : payment_ == Payment::Coins ? 2 : 0);
    const double seconds = qe::Director::instance().gameTime() - releasedAt_;
    qe::logf("coin drop given up at (%.1f, %.1f) after %.2f s: the drop is given back", static_cast<double>(at.x),
             static_cast<double>(at.y), seconds);
    lastOutcome_ = {-1, {}, payment_, seconds};
    ++dropsEnded_;
    payment_ = Payment::None;
    restBall();
    setDropButtonsEnabled(true);
    timeline_->play(0, kTimelineLoopEnd, true);
    showDropDisplay();
    updateCoinsPanela();
    state_ = DropState::Idle;
}

void GameJackpotScene::refundPendingDrop() {
    const int pending = getExpressaoInt(kPendingDropKey, 0);
    if (pending == 0) return;
    // A drop cut short by the end of the process is given back once.
    refund(pending);
    showDropDisplay();
    updateCoinsPanela();
}

void GameJackpotScene::endDrop(int pocket, const Prize& prize) {
    Grant grant("drop-prize");  // the prize as the drop in flight ends
    grantPrize(prize);
    FormatoDefaultInt(kPendingDropKey, 0, kDurable);
    grant.commit();
    lastOutcome_ = {pocket, prize, payment_, qe::Director::instance().gameTime() - releasedAt_};
    ++dropsEnded_;
    payment_ = Payment::None;
}

void GameJackpotScene::restBall() {
    qe::PhysicsBody* body = ball_->physicsBody();
    ball_->stopAllActions();
    body->setGravityEnable(false);
    body->setAngularVelocity(0);
    body->setVelocity({0, 0});
    ball_->setVisible(true);
    ball_->setPosition(kBallHome);
    ball_->setRotation(0);
}

void GameJackpotScene::showDropDisplay() {
    const int free = freeDrops();
    freeCount_->setText(std::to_string(free));
    freeDisplay_->setVisible(free >= 1);
    paidDisplay_->setVisible(free < 1);
}
