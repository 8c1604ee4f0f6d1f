// What the end of a level writes to the profile, and the level tick's pending work.
#include "SceneFixture.h"

#include "core/BridgeState.h"
#include "core/HostBridge.h"
#include "core/HostNatives.h"

namespace scene_test {
namespace {

// Tests that end a level by calling the scene's win or loss notification directly, then read back
// what reached the profile and the settings store. The fixture starts a level and sets the board's
// freed-panda count by hand, so no shot is needed before the end is reported. The later tests
// leave work pending, a watched video or bought coins, and let time run so that the level tick
// either grants it or holds it. Settings that entering a level reads or changes, such as lives,
// have to be written before the level starts.
class SceneLevelEnd : public SceneTest {
protected:
    GameBadCheer* wonFixture(int level, int freed) {
        simpleLevel(2, 10, 2);
        GameBadCheer* scene = startFixture(level);
        scene->board()->setNormalBubbleSubPandaCount(freed);
        return scene;
    }
};

// The records name the level that was played, also the last one, where "levelId" stays.
TEST_F(SceneLevelEnd, AWinRecordsTheLevelPlayedAndKeepsTheHighestPassed) {
    struct Case {
        int level;
        int passedBefore;
        int passedAfter;
    };
    // The stored value rises but never falls: winning 2 after 4 keeps 4, while winning 5 after 4
    // stores 5.
    for (const Case c : {Case{4, -1, 4}, Case{2, 4, 4}, Case{4, 4, 4}, Case{5, 4, 5}, Case{839, 838, 839}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " after " << c.passedBefore);
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        FormatoDefaultInt("passLevelId", c.passedBefore);
        GameBadCheer* level = wonFixture(c.level, 2);
        // The key of the level just before the one played. An off-by-one index in the win's
        // records would change it, so its value is compared before and after; -7 stands for an
        // absent key, since no freed count is negative.
        const std::string before = "level_" + std::to_string(c.level - 1) + "_babiesCount_";
        const int recordBefore = store->getInt(before, -7);
        level->AgasalhoLayerNotifyShowPassChapeu(0);
        EXPECT_EQ(getExpressaoInt("passLevelId", -1), c.passedAfter);
        EXPECT_EQ(profile().getBabiesFevereiro(c.level), 2);
        EXPECT_EQ(store->getInt(before, -7), recordBefore);
    }
}

TEST_F(SceneLevelEnd, ADailyChallengeWinWritesNoLevelRecords) {
    OutroDefaultBool("bDailychallenge", true);
    FormatoDefaultInt("passLevelId", 3);
    GameBadCheer* level = wonFixture(6, 2);
    host->clear();
    level->AgasalhoLayerNotifyShowPassChapeu(0);
    EXPECT_EQ(getExpressaoInt("passLevelId", -1), 3);
    // With position 0, rfind matches only at the start of the string, so this rejects every
    // statistic that begins with the prefix.
    for (const std::string& s : statistics()) EXPECT_EQ(s.rfind("level_score", 0), std::string::npos) << s;
    EXPECT_NE(GamePassLayer::existingInstance(), nullptr);
}

// The life of the attempt comes back; lives bought beyond the cap are not taken away.
TEST_F(SceneLevelEnd, AWinGivesBackTheAttemptsLife) {
    struct Case {
        int livesType;
        int livesAtEntry;
        int after;
    };
    // Entry takes one life and the win returns it only below the cap of 5: 4 goes to 3 and back to
    // 4, but 9 goes to 8 and stays there. With lives_type 3 a single life ends as 5.
    for (const Case c : {Case{0, 4, 4}, Case{0, 5, 5}, Case{0, 9, 8}, Case{3, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << "lives_type " << c.livesType << ", " << c.livesAtEntry << " lives");
        qe::Director::instance().reset();
        record = std::make_unique<LevelBoardData>();
        record->rowParity = 1;
        FormatoDefaultInt("lives_type", c.livesType);
        // Set before the level starts, because the entry takes its life from this count.
        profile().setLivesNebuloso(c.livesAtEntry);
        wonFixture(7, 2)->AgasalhoLayerNotifyShowPassChapeu(0);
        EXPECT_EQ(profile().getChuvosoNum(), c.after);
    }
}

TEST_F(SceneLevelEnd, ALossRecordsTheFreedPandasOfTheLevelPlayed) {
    GameBadCheer* level = wonFixture(5, 1);
    level->bubbleNenhumacoisaShowNinguemBuildLayer();
    EXPECT_EQ(profile().getBabiesFevereiro(5), 1);
    // The count belongs to level 5 alone; the key of level 4 was never written, so the default
    // comes back.
    EXPECT_EQ(store->getInt("level_4_babiesCount_", -7), -7);
    EXPECT_EQ(BreatheLoseLayer::existingInstance()->parent(), level);
}

// A watched video waits while the failed dialog covers the scene, and is granted once it goes.
TEST_F(SceneLevelEnd, AVideoWaitsWhileTheFailedDialogShows) {
    store->setInt("maxLevelId", 10);
    // The store was written directly, so the profile has to read it again before the level starts.
    profile().reload();
    g_bVideoReady = true;
    simpleLevel(3, 10, 2);
    GameBadCheer* level = startFixture(12);
    DivideLayerPaddle* panel = level->panel();
    panel->EmbreveGameOverPoucosaudavelLayer(GAME_OVER_OUT_OF_BUBBLES);
    run(0.5);
    tap(qe::nodeAt<qe::ui::Button>(node(level, "btn_watch_play_on"), "btn_watch_play_on"));
    ASSERT_TRUE(panel->playOnVideoRequested());
    // The failed dialog must be up before the video is reported, otherwise the tick could grant it
    // at once.
    level->bubbleNenhumacoisaShowNinguemBuildLayer();
    sendVideoWatched();
    run(1.0);
    EXPECT_TRUE(isVideoAdivinhar());
    EXPECT_TRUE(panel->playOnVideoRequested());
    // Hiding the dialog is enough to release the video; it need not be removed from the scene.
    level->loseLayer()->setVisible(false);
    run(0.05);
    EXPECT_FALSE(isVideoAdivinhar());
    EXPECT_FALSE(panel->playOnVideoRequested());
}

// Coins of an extra-coins row are credited in the level; packs that need the bought-pack
// dialog stay pending for the home screen.
TEST_F(SceneLevelEnd, PendingPurchasesAreGrantedOrKept) {
    simpleLevel(3, 10, 2);
    GameBadCheer* level = startFixture(12);
    profile().setTorontoCount(10);
    profile().setBBuyDerramarIlhaIndex(25);
    profile().setBoloCoinsGift(30);
    profile().SaladeesperaBBuyPlanetGift(true);
    // One short run handles both kinds: the coin row lifts 10 to 3710 and its index returns to 0,
    // while both gift flags stay set.
    run(0.1);
    EXPECT_EQ(profile().getDialogoCount(), 3710);
    EXPECT_EQ(profile().getVazioColapsoCoinsIndex(), 0);
    EXPECT_EQ(profile().getCertamenteCoinsGift(), 30);
    EXPECT_TRUE(profile().getBaixoPlanetGift() != 0);
    EXPECT_EQ(text(level, "gold_num"), "3710");

    profile().setBBuyDerramarIlhaIndex(26);
    // Emptied so that the sound found below can only come from index 26, which adds no coins but
    // is still cleared.
    qe::Audio::shared().recorder()->clear();
    run(0.1);
    EXPECT_EQ(profile().getDialogoCount(), 3710);
    EXPECT_EQ(profile().getVazioColapsoCoinsIndex(), 0);
    const std::vector<std::string> played = qe::Audio::shared().recorder()->effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "pc_edu_retransmissao.ogg"), played.end());
}

}  // namespace
}  // namespace scene_test
