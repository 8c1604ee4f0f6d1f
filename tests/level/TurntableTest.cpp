/*
 * Plays the prize wheel from the tap to the prize, with a recording owner in place of the level
 * scene. A test opens a wheel, turns it so that the next random draw ends on a chosen sector, taps
 * a button and lets the director run until the prize panel has closed. It then compares the coins,
 * the booster stock and the order of calls the owner received. Free-spin flag and coins live in
 * the shared store and profile, so they must be set before the wheel is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/SceneTestBase.h"
#include "core/BoosterStock.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/NodeLookup.h"
#include "engine/node/Scene.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "level/TurntableLayer.h"
#include "level/TurntableOwner.h"

namespace {

// The level scene's side of the wheel: records the calls and removes the wheel as asked.
class RecordingLevel : public TurntableOwner {
public:
    // Besides recording the call it clears the wheel pointer, so a null level.wheel tells the
    // tests that the wheel has been removed.
    void MovelTurntableLayer(bool playOn) override {
        calls.push_back(playOn ? "remove, play on" : "remove");
        if (wheel) wheel->removeFromParent();
        wheel = nullptr;
    }
    void FrioStoreCoinsGoldCansado() override { calls.push_back("coin counters"); }
    void EsquiStoreCoinsLayer() override { calls.push_back("coin shop"); }
    void setTemplefairsFreeSpinDescrever() override { calls.push_back("free-spin cooldown"); }
    void updateToolEsfregar() override { calls.push_back("booster counts"); }

    TurntableLayer* wheel = nullptr;
    std::vector<std::string> calls;
};

class TurntableTest : public core_test::SceneTestBase {
protected:
    TurntableTest() : SceneTestBase(Sound::Unset) {}

    void SetUp() override {
        SceneTestBase::SetUp();
        gameType = 2;
        scene = runNewScene();
    }
    void TearDown() override {
        qe::Director::instance().reset();
        SceneTestBase::TearDown();
    }

    // Opens the wheel as the level scene does and waits until its buttons take taps.
    TurntableLayer* openWheel() {
        TurntableLayer* wheel = TurntableLayer::create();
        // The owner is set before the wheel joins the scene, so no frame runs on a wheel without
        // one.
        wheel->setOwner(&level);
        scene->addChild(wheel, TurntableLayer::kSceneZ);
        level.wheel = wheel;
        qe::Director::instance().run(1.1);
        return wheel;
    }
    // A new scene with a wheel whose spins cost coins, with the coins given.
    TurntableLayer* openPaidWheelAnew(int coins) {
        qe::Director::instance().reset();
        scene = qe::Scene::create();
        qe::Director::instance().runScene(scene);
        level.calls.clear();
        // The free spin is switched off and the coins are stored before the new wheel is created,
        // so it opens with its price showing.
        store->setBool(TurntableLayer::kFreeSpinKey, false);
        setInt("goldCount", coins);
        return openWheel();
    }
    // The next spin stops on the sector: the wheel is set where the next draw takes it there.
    static void aimAt(TurntableLayer* wheel, int sector, std::uint32_t seed = 3) {
        qe::srand31(seed);
        const int steps = TurntableLayer::spinSteps(static_cast<double>(qe::rand31()) / qe::kRand31Max);
        qe::srand31(seed);
        // The middle of the sector: sector 1 round 0, the others every 45 degrees on.
        const int target = ((sector - 1) * 45 + 360) % 360;
        // The idle turning has to stop first, or it would carry the wheel away from the angle set
        // below.
        wheel->wheel()->stopAllActions();
        // Sector 3 has its middle at 90. With a turn of 135 the wheel starts at (90 - 135 + 360) %
        // 360 = 315, and 315 + 135 = 450 is 90 again. The extra 0.4 gives it a fraction, as an
        // idling wheel has, which must not change the sector.
        wheel->wheel()->setRotation(static_cast<float>(((target - steps) % 360 + 360) % 360) + 0.4f);
    }
    static void tap(const qe::Node* node) {
        const qe::Size size = node->contentSize();
        qe::Director::instance().input().tap(node->toWorld({size.width / 2, size.height / 2}));
    }
    static void run(double seconds) { qe::Director::instance().run(seconds); }
    // The spin's turning (at most 9.25 s) and the prize's panel (5.5 s), with the close.
    static void runSpin() { run(15.5); }
    int coins() { return profile().getDialogoCount(); }
    // The store is written behind the profile's back, so the profile has to reload before coins()
    // can show the new value.
    void setInt(const char* key, int value) {
        store->setInt(key, value);
        profile().reload();
    }
    static bool shown(const qe::Node* node) { return node->isVisible(); }

    qe::Scene* scene = nullptr;
    RecordingLevel level;
};

TEST_F(TurntableTest, TheSectorOfEveryAngle) {
    struct Case {
        int h;
        int sector;
    };
    // Each sector is 45 degrees wide around a multiple of 45, and the cases stand on its edges: 22
    // to 66 is sector 2, and 336 to 359 wraps round to sector 1 together with 0 to 21.
    for (const Case& c : {Case{0, 1}, Case{21, 1}, Case{22, 2}, Case{66, 2}, Case{67, 3}, Case{155, 4}, Case{200, 5},
                          Case{246, 6}, Case{290, 7}, Case{291, 8}, Case{335, 8}, Case{336, 1}, Case{359, 1},
                          Case{-5, 1}})
        EXPECT_EQ(TurntableLayer::sectorOfAngle(c.h), c.sector) << c.h;
    // An idle wheel at 20.7 degrees and k = 3 stops at 155: sector 4, more shots.
    EXPECT_EQ(20 + TurntableLayer::spinSteps(0.25), 155);
    // A draw from 0 to 1 picks one of eight steps of 45 degrees: 0 gives the first, 0.25 the
    // third, 135. A draw of 1 would fall on a ninth and is held at the eighth.
    EXPECT_EQ(TurntableLayer::spinSteps(0.0), 45);
    EXPECT_EQ(TurntableLayer::spinSteps(1.0), 360) << "a draw of exactly 1 is the eighth step";
    EXPECT_TRUE(TurntableLayer::givesMoreShots(4));
    EXPECT_EQ(TurntableLayer::prizeIconOf(5), 17);
}

TEST_F(TurntableTest, APendingFreeSpinComesBeforeTheCoins) {
    // A new profile has its free spin, and fewer than 70 coins do not stand in its way.
    setInt("goldCount", 50);
    TurntableLayer* wheel = openWheel();
    auto* freeLabel = qe::nodeAt<qe::ui::Label>(wheel->priceButton(), "tx_stop");
    EXPECT_TRUE(shown(freeLabel));
    aimAt(wheel, 3);
    tap(wheel->spinButton());
    EXPECT_TRUE(wheel->spinning());
    EXPECT_EQ(coins(), 50);
    // The free spin is used up as soon as the wheel starts, not when the prize is shown, so
    // leaving during the turn does not bring it back.
    EXPECT_EQ(getDefaultAtuacao(TurntableLayer::kFreeSpinKey, 1), 0);
    EXPECT_EQ(level.calls, (std::vector<std::string>{"free-spin cooldown", "coin counters"}));
    runSpin();
    EXPECT_EQ(wheel->sector(), 3);
    EXPECT_FALSE(shown(freeLabel)) << "the price shows after the free spin";
    EXPECT_TRUE(shown(qe::nodeAt<qe::Node>(wheel->priceButton(), "node_gold")));
}

TEST_F(TurntableTest, APaidSpinCostsSeventyAndTooFewCoinsOpenTheShop) {
    TurntableLayer* wheel = openPaidWheelAnew(100);
    aimAt(wheel, 1);
    // The price button starts a spin just as the spin button does, and the 70 coins are gone
    // before the wheel has turned.
    tap(wheel->priceButton());
    EXPECT_EQ(coins(), 30);
    EXPECT_FALSE(wheel->closeButton()->isEnabled()) << "no closing during a spin";
    runSpin();
    EXPECT_EQ(boosterStock(StockBooster::ColourBubble), 1);

    level.calls.clear();
    const float at = wheel->wheel()->rotation();
    tap(wheel->spinButton());
    EXPECT_EQ(level.calls, std::vector<std::string>{"coin shop"});
    EXPECT_EQ(coins(), 30);
    EXPECT_FALSE(wheel->spinning());
    run(0.5);
    EXPECT_NE(wheel->wheel()->rotation(), at) << "still idling";
}

TEST_F(TurntableTest, OddSectorsGiveABoosterAndStayEvenOnesPlayOn) {
    struct Case {
        int sector;
        StockBooster booster;
        int icon;
    };
    for (const Case& c : {Case{1, StockBooster::ColourBubble, 5}, Case{3, StockBooster::Sparkling, 16},
                          Case{5, StockBooster::Fireball, 17}, Case{7, StockBooster::DeleteFive, 15}}) {
        // The stock is kept from one wheel to the next, so each round compares with the count read
        // just before it. The 70 coins pay for exactly one spin.
        const int before = boosterStock(c.booster);
        TurntableLayer* wheel = openPaidWheelAnew(70);
        aimAt(wheel, c.sector);
        tap(wheel->spinButton());
        EXPECT_EQ(boosterStock(c.booster), before + 1) << c.sector << ": granted with the payment";
        // At 11.5 s the turning is over and the panel still stands; the 4 s after it complete the
        // 15.5 s of a full spin. The stock is checked again then, so a second grant with the panel
        // would show.
        run(11.5);
        EXPECT_TRUE(shown(qe::nodeAt<qe::Node>(wheel->successPanel(), "success_" + std::to_string(c.icon))))
            << c.sector;
        run(4.0);
        EXPECT_EQ(wheel->sector(), c.sector);
        EXPECT_EQ(boosterStock(c.booster), before + 1) << c.sector;
        EXPECT_EQ(level.wheel, wheel) << c.sector << ": the wheel stays";
        EXPECT_EQ(level.calls.back(), "booster counts") << c.sector;
        EXPECT_TRUE(wheel->spinButton()->isEnabled()) << c.sector;
        EXPECT_TRUE(wheel->closeButton()->isEnabled()) << c.sector;
        // Closed now, the wheel hands no more shots to the level.
        tap(wheel->closeButton());
        run(0.4);
        EXPECT_EQ(level.calls.back(), "remove") << c.sector;
        EXPECT_EQ(level.wheel, nullptr);
    }

    for (int sector : {2, 4, 6, 8}) {
        TurntableLayer* wheel = openPaidWheelAnew(70);
        aimAt(wheel, sector, 8);
        tap(wheel->spinButton());
        runSpin();
        // By now the level has removed the wheel, so these checks use its records and the profile
        // and leave the local pointer alone. The other seed gives the even sectors a draw of their
        // own.
        EXPECT_EQ(level.calls.back(), "remove, play on") << sector;
        EXPECT_EQ(level.wheel, nullptr) << sector;
        EXPECT_EQ(coins(), 0) << sector;
    }
}

}  // namespace
