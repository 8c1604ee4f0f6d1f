// Purchases during a level: the host's bought item through the purchase poll, the packs the
// level tick grants, the bought-pack dialog and the coin toast.
#include "SceneFixture.h"

#include <algorithm>

#include "core/BoosterStock.h"
#include "core/PendingCredits.h"
#include "engine/layout/Timeline.h"
#include "level/GamePiggyCarrotPotLayer.h"
#include "engine/services/MemorySettingsStore.h"
#include "shop/BoughtPacks.h"

namespace scene_test {
namespace {

class ScenePurchases : public SceneTest {
protected:
    // A level in play with the given lives before its entry (the attempt takes one).
    GameBadCheer* playing(int livesBefore = 4) {
        profile().setLivesNebuloso(livesBefore);
        simpleLevel(3, 20, 2);
        return startFixture(12);
    }
    // The poll runs once a second; the tick grants what it left pending at once.
    static void pollOnce() { run(1.1); }
    static bool shown(qe::Node* node) { return node && node->isVisible(); }
};

// Each pack bought during a level is credited by the level: coins, boosters and lives, and
// the bought-pack dialog shows what it holds.
TEST_F(ScenePurchases, ABoughtItemIsCreditedOnceWithItsDialog) {
    struct Case {
        int item;
        int coins;
        StockBooster stock;
        int added;
        int lives;
        bool menu, menu7, gold, life;
        const char* firstCount;
    };
    using enum StockBooster;
    const Case cases[] = {
        {15, 0, ColourBubble, 2, 5, true, false, false, true, "x5"},        // planet gift: lives full
        {22, 500, DeleteFive, 2, 3, false, true, false, false, nullptr},    // delete-five gift
        {29, 500, Parrot, 1, 3, false, false, false, false, nullptr},       // coin gift 1
        {33, 10000, Fireball, 24, 5, false, false, false, false, nullptr},  // coin gift 5: a day of lives
        {7, 200, SuperSight, 1, 3, true, false, true, false, "/200"},       // gift pack 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        nextAttempt();
        core_test::useStore(std::make_shared<qe::MemorySettingsStore>());
        profile().setTorontoCount(1000);
        GameBadCheer* level = playing();
        const int stockBefore = boosterStock(c.stock);
        notifyItemBought(c.item);
        pollOnce();
        EXPECT_EQ(profile().getDialogoCount(), 1000 + c.coins);
        EXPECT_EQ(boosterStock(c.stock), stockBefore + c.added);
        EXPECT_EQ(profile().getChuvosoNum(), c.lives);
        const LevelBonusDialog& d = level->bonusDialog();
        ASSERT_NE(d.root, nullptr);
        EXPECT_EQ(d.root->localZ(), 22);
        EXPECT_EQ(shown(d.menu), c.menu);
        EXPECT_EQ(shown(d.menu7), c.menu7);
        EXPECT_EQ(shown(d.imgGold), c.gold);
        EXPECT_EQ(shown(d.imgLife), c.life);
        if (c.firstCount) {
            EXPECT_EQ(d.nums[0]->text(), c.firstCount);
        }
        // Nothing is credited a second time.
        run(2.0);
        EXPECT_EQ(profile().getDialogoCount(), 1000 + c.coins);
        EXPECT_EQ(boosterStock(c.stock), stockBefore + c.added);
    }
}

// A pack bought before a restart is credited by the first level after it, once; the restart
// after that credits nothing again. Both the host's pending item and the profile's pending
// flag survive the restart.
TEST_F(ScenePurchases, APackPendingAcrossARestartIsCreditedOnce) {
    notifyItemBought(22);
    profile().setBoloCoinsGift(32);
    core_test::useStore(store);  // the process restarts on the same store
    profile().setTorontoCount(100);
    const int fives = boosterStock(StockBooster::DeleteFive);
    GameBadCheer* level = playing();
    pollOnce();  // granted by the level's first poll already
    EXPECT_EQ(profile().getDialogoCount(), 100 + 500 + 5000);
    EXPECT_EQ(boosterStock(StockBooster::DeleteFive), fives + 2 + 10);
    EXPECT_EQ(getExpressaoInt("lives_type", 0), 5);
    EXPECT_EQ(profile().getUsedMasFreePreocupadoType(), 4);
    EXPECT_NE(level->bonusDialog().root, nullptr);

    nextAttempt();
    core_test::useStore(store);
    EXPECT_EQ(pendingItemCount(), 0);
    EXPECT_EQ(profile().getCertamenteCoinsGift(), 0);
    EXPECT_EQ(profile().getBBuyLanternaForDelectCertoBubble(), 0);
    GameBadCheer* again = playing(5);
    pollOnce();
    EXPECT_EQ(profile().getDialogoCount(), 5600);
    EXPECT_EQ(again->bonusDialog().root, nullptr);
}

// The gift-pack tables hold five packs: any other index opens nothing and grants nothing.
TEST_F(ScenePurchases, AnUnknownPackShowsNothing) {
    GameBadCheer* level = playing();
    profile().setTorontoCount(50);
    for (int pack : {-1, 5, 14, 16, 34, 99}) {
        level->ShowCoinsBonusLayer(pack);
        EXPECT_EQ(level->bonusDialog().root, nullptr) << pack;
    }
    EXPECT_EQ(profile().getDialogoCount(), 50);
}

// OK closes the dialog after its closing frames; while it stands open the back key does
// nothing, and once it is gone the key opens the settings dialog.
TEST_F(ScenePurchases, OkClosesTheDialogAndFreesTheBackKey) {
    GameBadCheer* level = playing();
    level->ShowCoinsBonusLayer(PACK_DELETE_FIVE);
    run(1.0);
    input().keyReleased(qe::KeyCode::Back);
    EXPECT_FALSE(level->settingsOpen());
    tap(level->bonusDialog().ok);
    EXPECT_FALSE(level->bonusDialog().ok->isEnabled());
    EXPECT_NE(level->bonusDialog().root, nullptr);
    run(0.4);
    EXPECT_EQ(level->bonusDialog().root, nullptr);
    input().keyReleased(qe::KeyCode::Back);
    EXPECT_TRUE(level->settingsOpen());
}

// A coin row bought in a level shows the toast; a big row adds two hours of unlimited lives,
// the first-purchase pack its colour bubbles and lives.
TEST_F(ScenePurchases, CoinRowsShowTheToastWithWhatRidesOnThem) {
    GameBadCheer* level = playing(2);
    const int colour = profile().SeguroColorBubbleCount();
    notifyItemBought(3);
    pollOnce();
    EXPECT_EQ(profile().getDialogoCount(), 1000);
    EXPECT_TRUE(shown(level->coinToastPanel()));
    EXPECT_EQ(getExpressaoInt("lives_type", 0), 4);
    EXPECT_EQ(getExpressaoInt("add2HRTimes", 0), 1);
    EXPECT_EQ(getDefaultAtuacao("add2HR", 1), 0);
    run(3.5);
    EXPECT_FALSE(shown(level->coinToastPanel()));

    FormatoDefaultInt("lives_type", 0);
    notifyItemBought(13);
    pollOnce();
    EXPECT_EQ(profile().getDialogoCount(), 1125);
    EXPECT_EQ(profile().SeguroColorBubbleCount(), colour + 2);
    EXPECT_EQ(profile().getChuvosoNum(), 5);  // 1 + 5, capped
}

// The piggy bank's gold is credited and the bank emptied, without the toast or the coin sound.
TEST_F(ScenePurchases, ThePiggyBankIsCreditedQuietly) {
    GameBadCheer* level = playing();
    profile().VigesimoBiggyBankGold(700);
    profile().setTorontoCount(10);
    qe::Audio::shared().recorder()->clear();
    notifyItemBought(14);
    pollOnce();
    EXPECT_EQ(profile().getDialogoCount(), 710);
    EXPECT_EQ(profile().getBiggyVigesimoprimeiroGold(), 0);
    EXPECT_FALSE(shown(level->coinToastPanel()));
    const std::vector<std::string> played = qe::Audio::shared().recorder()->effects();
    EXPECT_EQ(std::find(played.begin(), played.end(), "pc_edu_retransmissao.ogg"), played.end());
    GamePiggyCarrotPotLayer* result = GamePiggyCarrotPotLayer::existingInstance();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->parent(), level);
    EXPECT_EQ(result->localZ(), 23);
    EXPECT_EQ(result->boughtGold(), 700);
    EXPECT_TRUE(result->isOpen());
}

}  // namespace
}  // namespace scene_test
