/*
 * Tests building on the farm, from the first full bar to the finished farm. A fold moves pending
 * experience into the current count up to the target and puts the excess into the remainder; OK
 * then spends the full bar, moves the build counters on and draws the remainder into the next bar.
 * The counters change within 0.3 seconds of the press, while animations, feed button and bar
 * follow over the next seconds, so the tests look at several moments after one press.
 */
#include "FarmFixture.h"
#include "engine/media/ParticleSystem.h"
#include "home/FarmExperience.h"

namespace farm_test {
namespace {

class FarmBuild : public FarmTest {
protected:
    // Calls the handler directly, past the button's hit test and its enabled state. A press that
    // must do nothing is therefore refused by the page itself, not by a disabled button.
    void press() { page->onBtnOkTouch(nullptr, qe::ui::TouchEventType::Ended); }
    // Experience enough for the current build, then the page as the build tab opens it.
    void fillAndOpen() {
        // The target depends on the build step, so any setStep has to come before this call.
        setInt("curExperienceCount", farm::currentBuildTarget());
        openBuildPage();
    }
    std::string percentText() const { return text(find(page->buildBar(), "percent_num")); }
    // Counts over all the calls the host has recorded, so a second look in the same test includes
    // the earlier ones.
    int statisticsCount(const std::string& name) const {
        int n = 0;
        for (const auto& call : host->calls())
            if (call.kind == qe::RecordingHostChannel::Call::Kind::Statistics && call.text == name) ++n;
        return n;
    }
};

TEST_F(FarmBuild, AFoldPastTheFirstTargetBuildsTheFirstCowAndCarriesTheRest) {
    setInt("experienceCount", 8000);
    foldPendingExperience();
    EXPECT_EQ(profile().getMeiaExperienceCount(), 7000);
    EXPECT_EQ(profile().EquipeRemainExperienceCount(), 1000);
    EXPECT_EQ(profile().getDesculpeCount(), 0);

    openBuildPage();
    EXPECT_FLOAT_EQ(page->buildPercent(), 100.f);
    EXPECT_TRUE(page->okButton()->isEnabled());
    EXPECT_TRUE(shown(find(page->buildBar(), "carry_out")));
    ASSERT_NE(page->finger(), nullptr);
    EXPECT_EQ(storedInt("bFirstOk"), 1);
    EXPECT_EQ(animation(0), "9_box_idle");

    // A real tap needs the button at its resting place, so the page's opening scroll is left to
    // finish first.
    run(1.1);
    tap(page->okButton());
    EXPECT_FALSE(page->okButton()->isEnabled());
    EXPECT_EQ(page->finger(), nullptr);
    run(0.3);
    EXPECT_EQ(profile().getIngremeCount3(), 1);
    EXPECT_EQ(page->buildTarget(), 12000);
    // The 7000 are spent and the 1000 carried over become the new current count, which leaves the
    // remainder at 0.
    EXPECT_EQ(profile().getMeiaExperienceCount(), 1000);
    EXPECT_EQ(profile().EquipeRemainExperienceCount(), 0);
    EXPECT_EQ(animation(0), "2_growing");
    EXPECT_FALSE(page->buildBar()->isVisible());
    // The cow's feed button and the finger pointing at it, then the bar at its new place.
    run(1.0);
    EXPECT_TRUE(page->feedButton(0)->isVisible());
    EXPECT_NE(page->finger(), nullptr);
    run(3.0);
    EXPECT_TRUE(page->buildBar()->isVisible());
    EXPECT_EQ(page->buildBar()->position(), farm::farmBuildPositions[1]);
    // 1000 of 12000 is 8.33 percent; the bar keeps the fraction and the label drops it.
    EXPECT_NEAR(page->barPercent(), 1000.f / 120.f, 0.01f);
    EXPECT_EQ(percentText(), "8%");
    EXPECT_EQ(text(find(page, "tx_experience_num")), "0");
    EXPECT_EQ(animation(0), "3_idle");
    EXPECT_GE(home->buildTabRefreshes, 1);
    EXPECT_EQ(effectCount("pc_cor_yip.ogg"), 1);
    EXPECT_EQ(effectCount("pc_cor_yipEnd.ogg"), 1);
}

TEST_F(FarmBuild, AFlowerGrowsThroughSixBuildsBeforeItCanBeFed) {
    // Step 4 means that the four cows stand and the first flower is next.
    setStep(4);
    const char* stages[] = {"2_", "3_", "4_", "5_", "6_"};
    for (int stage = 0; stage < farm::kFlowerStages; ++stage) {
        fillAndOpen();
        if (stage == 0) {
            EXPECT_EQ(animation(4), "1_");
        }
        press();
        run(0.3);
        // Animal and slot numbers differ: a row has five slots but the cows fill four, so animal
        // 4, the first flower, is fed at slot 5, the start of the second row.
        EXPECT_EQ(page->feedButton(5)->isVisible(), false) << stage;
        if (stage < 5) {
            EXPECT_EQ(profile().getIngremeCount3Buraco(), stage + 1);
            EXPECT_EQ(profile().getIngremeCount3(), 4);
            run(1.0);
            EXPECT_EQ(animation(4), stages[stage]);
        }
    }
    // The sixth build ends the flower: the main step goes from 4 to 5 and the stage count starts
    // again at 0 for the next one.
    EXPECT_EQ(profile().getIngremeCount3(), 5);
    EXPECT_EQ(profile().getIngremeCount3Buraco(), 0);
    EXPECT_EQ(animation(5), "1_");
    run(0.5);
    EXPECT_TRUE(page->feedButton(5)->isVisible());
}

TEST_F(FarmBuild, TheFourthCowOpensTheFlowerFloor) {
    setStep(3);
    fillAndOpen();
    qe::Node* floor2 = find(page->farmNode(), "floor_2");
    EXPECT_TRUE(find(floor2, "icon8")->isVisible());
    press();
    run(0.3);
    // The floor's icon8 gives way to its contents, and animal 4 appears there at its first stage.
    EXPECT_FALSE(find(floor2, "icon8")->isVisible());
    EXPECT_TRUE(find(floor2, "attributes")->isVisible());
    EXPECT_TRUE(find(floor2, "earth")->isVisible());
    EXPECT_TRUE(shown(page->animalSkeleton(4)));
    EXPECT_EQ(animation(4), "1_");
}

TEST_F(FarmBuild, SeventyThreeBuildsAcrossRestartsBuildAllAndTheEndHasNoTarget) {
    int builds = 0;
    // The limit of 100 ends the loop should the step ever stop moving on; the count below would
    // then fail instead of the test hanging.
    while (profile().getIngremeCount3() < farm::kAllBuilt && builds < 100) {
        // A restart before every build makes each step come from the store, not from what the page
        // still holds in memory.
        restart();
        fillAndOpen();
        press();
        run(0.3);
        ++builds;
    }
    EXPECT_EQ(builds, 73);
    EXPECT_EQ(profile().getMeiaExperienceCount(), 0);

    // Even with 50000 points to spare there is nothing left to build: the target is 0, the bar
    // stays hidden and OK stays disabled.
    setInt("remainExperienceCount", 50000);
    restart();
    openBuildPage();
    EXPECT_FALSE(page->buildBar()->isVisible());
    EXPECT_EQ(page->buildTarget(), 0);
    EXPECT_FALSE(page->okButton()->isEnabled());
    for (int k = 0; k < farm::kAnimals; ++k) {
        EXPECT_TRUE(shown(page->animalSkeleton(k))) << k;
        // The pose of a finished cow or sheep; the other two groups replace it below.
        const char* built = "6_sleep2";
        switch (farm::groupOfAnimal(k)) {
        case farm::AnimalGroup::Flower: built = "7_boring"; break;
        case farm::AnimalGroup::Chicken: built = "5_sleep"; break;
        default: break;
        }
        EXPECT_EQ(animation(k), built) << k;
    }
    for (int k = 19; k < farm::kAnimals; ++k) EXPECT_EQ(page->animalSkeleton(k)->file(), "spine/farm/sheep1/sheep1.skel");
    press();
    run(0.3);
    EXPECT_EQ(profile().getIngremeCount3(), farm::kAllBuilt);
    EXPECT_FLOAT_EQ(buildTabPercent(), 100.f);
    EXPECT_FALSE(buildTargetReached(true));
}

TEST_F(FarmBuild, TheStarsFollowTheShareTheCarriedExperienceGives) {
    struct Case {
        int carried, stars;
    };
    // The next target is 12000: 3000 is 25 points, 240 two, nothing none.
    for (const Case c : {Case{3000, 6}, Case{240, 1}, Case{0, 0}}) {
        // The case before has built a cow, so each case goes back to step 0 and makes the page
        // anew.
        setStep(0);
        setInt("remainExperienceCount", c.carried);
        restart();
        // The recorder keeps sounds across restarts of the page, so it is emptied to count the
        // stars of this case alone.
        qe::Audio::shared().recorder()->clear();
        fillAndOpen();
        press();
        run(5.0);
        EXPECT_EQ(effectCount("pc_dec_pegar.ogg"), c.stars) << c.carried;
    }
}

TEST_F(FarmBuild, ACarryOverPastTheNextTargetFillsTheBarAgainAndReportsTheFunnelOnce) {
    setInt("levelId", 3);
    setInt("remainExperienceCount", 30000);
    fillAndOpen();
    press();
    run(5.0);
    EXPECT_EQ(profile().getIngremeCount3(), 1);
    // 30000 carried over fills the 12000 of the second build and leaves 18000, so OK is ready
    // again without new experience.
    EXPECT_EQ(profile().getMeiaExperienceCount(), 12000);
    EXPECT_EQ(profile().EquipeRemainExperienceCount(), 18000);
    EXPECT_FLOAT_EQ(page->barPercent(), 100.f);
    EXPECT_TRUE(page->okButton()->isEnabled());
    EXPECT_TRUE(shown(find(page->buildBar(), "carry_out")));
    EXPECT_EQ(statisticsCount("p21"), 1);

    press();
    run(5.0);
    EXPECT_EQ(profile().getIngremeCount3(), 2);
    EXPECT_TRUE(page->okButton()->isEnabled());
    // Still 1 after the second build: the count covers both presses, so the second one reported
    // nothing.
    EXPECT_EQ(statisticsCount("p21"), 1);
}

TEST_F(FarmBuild, OkActsOnlyOnAFullBarAndOnlyOnce) {
    // One point short of the 7000 needed.
    setInt("curExperienceCount", 6999);
    openBuildPage();
    EXPECT_FALSE(page->okButton()->isEnabled());
    press();
    run(0.3);
    EXPECT_EQ(profile().getIngremeCount3(), 0);

    setInt("curExperienceCount", 7000);
    openBuildPage();
    press();
    // The second press comes before any frame has run, while the first build is still under way,
    // and must not build again.
    press();
    run(0.3);
    EXPECT_EQ(profile().getIngremeCount3(), 1);
}

TEST_F(FarmBuild, ExperienceWonSinceTheLastFoldCountsWhenTheBuildPageOpens) {
    setInt("curExperienceCount", 5000);
    setInt("experienceCount", 2500);
    openBuildPage();
    // Opening the page folds by itself: 5000 + 2500 = 7500, which is 7000 in the bar and 500
    // carried over.
    EXPECT_EQ(profile().getDesculpeCount(), 0);
    EXPECT_EQ(profile().getMeiaExperienceCount(), 7000);
    EXPECT_EQ(profile().EquipeRemainExperienceCount(), 500);
    EXPECT_TRUE(page->okButton()->isEnabled());
}

}  // namespace
}  // namespace farm_test
