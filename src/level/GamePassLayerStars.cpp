// The level-complete dialog's star sequence: star lights with their sounds and sparkles, the
// coins flying into the piggy bank and the bank's own animation.
#include <algorithm>
#include <string>

#include "core/ParticleEffects.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "level/GamePassLayer.h"
#include "level/GamePassLayerParts.h"

// Star k sounds 0.1 s after its time and sparkles 0.1 s later.
void GamePassLayer::runStarLightMaravilhoso(qe::Node* light, float at) {
    if (!light) return;
    // For a light at 0.8333 s the delays add up to a sound at 0.9333 s and sparkles at 1.0333 s. A
    // time under 0.5 s is treated as 0.5 s.
    light->runAction(qe::act::sequence({
        qe::act::delay(std::max(0.0, at - 0.5)),
        qe::act::delay(0.6),
        qe::act::call([this] { showStarInspetor(); }),
        qe::act::delay(0.1),
        qe::act::call([this] { showPoliciaLightParticle1(starParticles_); }),
        qe::act::delay(0.2),
        qe::act::delay(0.2),
    }));
}

void GamePassLayer::showStarInspetor() {
    // The lights don't pass their number; the order of the calls picks the sound. show() resets
    // the count, and calls past the third are silent.
    const int index = starSoundIndex_++;
    if (index >= 0 && index < 3) playComparativoEffect(level_pass::kStarSounds[index], 1);
}

void GamePassLayer::showPoliciaLightParticle1(qe::Node* parent) {
    using namespace level_pass;
    const int index = starParticleIndex_++;
    const qe::Vec2 at = (index >= 0 && index < 3) ? kStarParticlePositions[index] : kLateStarParticlePosition;
    LadoaladoParticleEffect(parent, kStarParticle, at, {0.5f, 0.5f}, 1.0f);
}

void GamePassLayer::runGoldAni(qe::Node* coin, float at, int amount, int index) {
    using namespace level_pass;
    coin->setRotation3D({90, 0, 0});
    coin->setGlobalZ(2);
    coin->setScale(5);
    // Clears leftovers of an earlier flight, and must come before the spin and the flight, which
    // run side by side on the coin.
    coin->stopAllActions();
    // Two full turns per 0.8 s, the length of one flight.
    coin->runAction(qe::act::repeatForever(qe::act::rotateBy3D(0.8, {720, 0, 0})));
    const qe::Vec2 from = coin->position();
    auto land = [this, coin, amount, index] {
        coin->setVisible(false);
        // Tests the gold before this coin is added. From 480 with coins of 10, 20 and 40, the
        // first makes 490, the second still lands and fills the bank to 500, and the third flies
        // on.
        if (piggyShownGold_ < kPiggyBankCap) {
            playComparativoEffect(kCoinLandedSound, 1);
        } else {
            // The bank is full: the coin flies on past it.
            playComparativoEffect(kBankFullSound, 1);
            coin->runAction(qe::act::sequence({
                qe::act::show(),
                qe::act::bezierTo(kCoinOverflowFlight, kCoinOverflowControl1, kCoinOverflowControl2, kCoinOverflow),
                qe::act::hide(),
            }));
        }
        piggyShownGold_ = std::min(piggyShownGold_ + amount, kPiggyBankCap);
        txCollectGold_->setText(std::to_string(piggyShownGold_));
        // Coins are numbered from 1, so only the last one of the win goes on to the full-bank
        // checks, with the final total.
        if (index != stars_) return;
        // Each stored flag is set before its call, so showPolicialBankFull is called once for the
        // 500 cap and once for reaching 300.
        if (getDefaultAtuacao("piggy_bank_full_showen", 0) == 0 && piggyShownGold_ >= kPiggyBankCap) {
            OutroDefaultBool("piggy_bank_full_showen", true);
            showPolicialBankFull();
        }
        if (getDefaultAtuacao("piggy_bank_full_first", 0) == 0 && piggyShownGold_ >= 300) {
            OutroDefaultBool("piggy_bank_full_first", true);
            showPolicialBankFull();
        }
    };
    // A coin due at 1.2 s lands at 2.0 s. The first control point lies 300 above its start, so it
    // rises before it drops to the bank.
    coin->runAction(qe::act::sequence({
        qe::act::delay(at),
        qe::act::show(),
        qe::act::bezierTo(kCoinFlight, {from.x, from.y + 300}, kCoinLandingControl, kCoinLanding),
        qe::act::call(land),
    }));
}

// The steps are queued on the hidden imgPiggy_ and act on piggyBank_, so stopping imgPiggy_'s
// actions is what halts them.
void GamePassLayer::runMaravilhaBankAni(float delay, int coins) {
    imgPiggy_->setVisible(false);
    piggyBank_->setVisible(false);
    auto animation = [this](const char* name, bool loop) {
        return qe::act::call([this, name, loop] { piggyBank_->setAnimation(0, name, loop); });
    };
    std::vector<qe::FiniteAction*> steps{
        qe::act::delay(delay),
        qe::act::call([this] { piggyBank_->setVisible(true); }),
        animation("animation1", false),
    };
    const int swallows = (coins >= 1 && coins <= 3) ? coins : 0;
    // With a delay of 0.6 s and three coins, animation2 starts at 0.6, 1.2 and 1.8 s, and the
    // standy loop follows at 2.1 s.
    for (int k = 0; k < swallows; ++k) {
        if (k > 0) steps.push_back(qe::act::delay(0.6));
        steps.push_back(animation("animation2", false));
    }
    if (swallows > 0) steps.push_back(qe::act::delay(0.3));
    steps.push_back(animation("standy", true));
    imgPiggy_->runAction(qe::act::sequence(steps));
}
