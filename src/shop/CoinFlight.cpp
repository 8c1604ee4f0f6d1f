/*
 * Reuses a fixed set of coin sprites, so a new flight first cuts off one that is still running.
 * Sprites 0 to 11 fly; the last of the other eight is handed back for the caller's own timed
 * actions. Nothing is reported when the coins land, so the caller has to time the end itself.
 */
#include "shop/CoinFlight.h"

#include "core/ParticleEffects.h"
#include "core/SoundEffects.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/node/Sprite.h"

namespace {
constexpr const char* kCoinSprite = "fossil/pour/dial_candle.png";
constexpr const char* kCoinLandSound = "pc_rec_rua";
constexpr const char* kCoinLandParticle = "pt_equ_aeroplane.plist";
constexpr int kFlightCoins = 12;
constexpr int kCoinZ = 100;
}  // namespace

qe::Sprite* flyCoins(qe::Node* scene, CoinSprites& coins, qe::Vec2 from, qe::Vec2 to) {
    // Only slot 0 is tested, since the loop fills all 20 at once; the caller's array must start
    // out all null.
    if (!coins[0]) {
        for (qe::Sprite*& coin : coins) {
            coin = qe::Sprite::create(kCoinSprite);
            coin->setPosition(242.f, 1225.f);
            coin->setVisible(false);
            scene->addChild(coin, kCoinZ);
        }
    }
    for (int i = 0; i < kFlightCoins; ++i) {
        qe::Sprite* coin = coins[static_cast<std::size_t>(i)];
        coin->stopAllActions();
        coin->setVisible(false);
        coin->setScale(0.8f);
        coin->setPosition(from);
        // Coin i starts i x 0.1 s after the call and flies for 0.8 s, so the twelfth (i = 11)
        // lands at 1.1 + 0.8 = 1.9 s.
        coin->runAction(qe::act::sequence({
            qe::act::delay(i * 0.1),
            qe::act::show(),
            qe::act::spawn({qe::act::scaleTo(0.8, 1.f),
                            qe::act::bezierTo(0.8, {from.x, from.y - 200.f}, {to.x, to.y - 100.f}, to)}),
            qe::act::call([scene, to] {
                playComparativoEffect(kCoinLandSound, 1);
                if (auto* spark = LadoaladoParticleEffect(scene, kCoinLandParticle, to, {0.5f, 0.5f}, 1.f))
                    spark->setLocalZ(kCoinZ);
            }),
            qe::act::hide(),
        }));
    }
    // Cancels a timer left by an earlier flight, which would otherwise go off in the middle of
    // this one.
    qe::Sprite* timer = coins.back();
    timer->stopAllActions();
    return timer;
}
