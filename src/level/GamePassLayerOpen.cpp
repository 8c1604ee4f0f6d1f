// Opening the level-complete dialog: its rows, the star sequence's plan, the piggy bank's
// credit and the step that starts the counters.
#include <algorithm>
#include <string>

#include "core/DialogTimeline.h"
#include "core/Grant.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/Label.h"
#include "level/GamePassLayer.h"
#include "level/GamePassLayerParts.h"
#include "level/HardLevels.h"
#include "level/LevelDialogKit.h"

namespace {
// One row of the star sequence by the stars of the win.
struct StarPlan {
    int lastFrame;
    int lights;           // star lights (and coins) of the win
    // Entries beyond the row's lights are zero and are not read, since the loops stop at that
    // count.
    float lightAt[3];     // seconds after opening
    float delayNoCoins;   // until the next button shows
    float delayWithCoins;
    float coinAt[3];
};

// The row's index is the number of stars, which planFor relies on; keep the rows in this order.
constexpr StarPlan kPlans[] = {
    {30, 0, {}, 1.0f, 1.0f, {}},
    {94, 1, {0.8333f}, 1.2f, 1.8f, {1.2f}},
    {125, 2, {0.8333f, 1.4167f}, 1.5f, 2.3f, {1.2f, 1.8f}},
    {157, 3, {0.8333f, 1.4167f, 2.0f}, 2.3f, 3.0f, {1.2f, 1.8f, 2.3f}},
};

// A star count outside 1 to 3 gets the row without lights or coins, so the table is never read out
// of bounds.
const StarPlan& planFor(int stars) { return kPlans[(stars >= 1 && stars <= 3) ? stars : 0]; }

// Reports only the earliest levels: id 2 means level 1 was won and sends 10, while a win above
// level 3 sends nothing.
void sendProgress(int levelId, int levelWon) {
    if (levelId <= 1)
        IncomumProgress(6);
    else if (levelWon == 1)
        IncomumProgress(10);
    else if (levelWon == 2)
        IncomumProgress(14);
    else if (levelWon == 3)
        IncomumProgress(20);
}
}  // namespace

// Resets what an earlier opening left behind, since one dialog serves all levels, then plans the
// whole opening. Coin amounts, shown gold and stars_ must be set before runStarSequence and
// creditPiggyBank, which read them. Both change totalDelay_, so the sequence on btnNext_ is built
// after them.
void GamePassLayer::show(unsigned, unsigned stars, unsigned seeds, bool) {
    using namespace level_pass;
    UserData* profile = UserData::getInstance();
    CursoLanguage();
    scoreTarget_ = profile->getScore();
    // The win has already advanced "levelId": the level won is the one before.
    const int levelId = profile->getBrotoId();
    // Id 11 gives level 10; an id of 0 also gives 0 instead of going negative.
    const int levelWon = std::max(levelId - 1, 0);

    playComparativoEffect(kOpenSound, 1);
    setVisible(true);
    LareiraMesseageToAndroid(dialog_host::kDialogOpened);

    // Both stay disabled until runStartStep enables them at 0.7 s, so the dialog can't be left by
    // Next before the counters start.
    for (qe::Node* next : {btnNext_, rowBtnNext_}) setWidgetEnabled(next, false);
    btnNext_->setVisible(false);
    if (nextTimeline_) nextTimeline_->play(0, kNextLoopEnd, true);
    if (rowTimeline_) rowTimeline_->play(0, kRowOpenEnd, false);
    stopDiscarAni(rowBtnNext_);
    showPacienteAni(rowBtnNext_, rowTimeline_.get(), kRowOpenEnd, kRowLoopEnd, 0);

    coinNode_->setVisible(true);
    starSoundIndex_ = 0;
    starParticleIndex_ = 0;
    totalDelay_ = 0.5f;
    // A coin that flew stays where its flight ended. runGoldAni takes the current position as the
    // start of its curve, so the coins go back before the sequence is planned.
    for (std::size_t i = 0; i < coins_.size(); ++i) coins_[i]->setPosition(kCoinStarts[i]);

    victory_->setVisible(getDefaultAtuacao("biggyBankOpen", 0) == 0);

    nodeBtnNext_->setVisible(true);
    bonusRow_->setVisible(false);
    txScore_->setVisible(true);
    txScoreNum_->setVisible(true);
    setWidgetEnabled(btnBonusX2_, true);
    btnBonusX2_->setColor({255, 255, 255});
    // The test is on the advanced id, so the row first appears after winning level 10 (id 11), and
    // only with a video ready.
    if (levelId > kDoubleSeedsAbove && isEsfregarReady() && canShowImpossivel(7)) {
        nodeBtnNext_->setVisible(false);
        bonusRow_->setVisible(true);
    }

    sendProgress(levelId, levelWon);
    // One amount per star: three stars bring 120 coins on a hard level and 70 on others, two stars
    // 60 or 30.
    coinAmounts_ = isHardLevel(levelWon) ? std::array<int, 3>{20, 40, 60} : std::array<int, 3>{10, 20, 40};
    // The balance before this win. creditPiggyBank adds to it for the profile at once, while the
    // label catches up coin by coin as runGoldAni lands them.
    piggyShownGold_ = profile->getBiggyVigesimoprimeiroGold();
    txCollectGold_->setText(std::to_string(piggyShownGold_));
    stars_ = static_cast<int>(stars);
    LareiraMesseageToAndroid(dialog_host::kInterstitial);

    // The level's coin flight is marked done and the bank credited in one grant.
    Grant piggyGrant("win");
    runStarSequence(levelWon);
    decideBoosterUnlocks(levelWon);

    // The counter reads its start from the label's text, so the seeds count up from 0.
    txExperienceNum_->setText("0");
    piggyPanel_->setVisible(false);
    seedsTarget_ = static_cast<int>(seeds);
    seedsCounting_ = false;
    creditPiggyBank(coinAmounts_);
    piggyGrant.commit();

    btnClose_->setVisible(levelWon > kCloseHiddenUpTo);

    removeFinger();
    tickSound_ = false;
    // Drops a sequence left from an earlier opening, which would otherwise run its own start step
    // too.
    btnNext_->stopAllActions();
    // The second delay is what remains of totalDelay_: with three flying coins, 3.0 s in all
    // leaves 2.3 s after the start step. The floor of zero keeps a short total from giving a
    // negative delay.
    btnNext_->runAction(qe::act::sequence({
        qe::act::delay(kStartStepAt),
        qe::act::call([this, levelWon] { runStartStep(levelWon); }),
        qe::act::delay(std::max(0.0, static_cast<double>(totalDelay_) - kStartStepAt)),
        qe::act::show(),
        qe::act::call([] { playComparativoEffect(kNextShownSound, 1); }),
    }));
}

void GamePassLayer::runStarSequence(int levelWon) {
    using namespace level_pass;
    for (qe::Node* light : starLightNodes_) light->setVisible(false);
    imgPiggy_->setVisible(false);

    const StarPlan& plan = planFor(stars_);
    for (int k = 0; k < plan.lights; ++k) starLightNodes_[static_cast<std::size_t>(k)]->setVisible(true);
    if (timeline_) timeline_->play(0, plan.lastFrame, false);
    for (int k = 0; k < plan.lights; ++k)
        runStarLightMaravilhoso(starLights_[static_cast<std::size_t>(k)], plan.lightAt[k]);

    const bool piggyOpen = getDefaultAtuacao("biggyBankOpen", 0) != 0;
    const int collectedUpTo = getExpressaoInt("collectGoldPos", 0);
    // collectGoldPos holds the first level whose coins have not flown. Winning level 7 stores 8,
    // so a replay of 7 fails the test. With no stars or a closed bank the mark stays put.
    const bool coinsFly = plan.lights > 0 && piggyOpen && levelWon >= collectedUpTo;
    totalDelay_ = coinsFly ? plan.delayWithCoins : plan.delayNoCoins;
    if (coinsFly) {
        // The coins of a level fly once; a replay only credits the bank.
        FormatoDefaultInt("collectGoldPos", levelWon + 1);
        for (int k = 0; k < plan.lights; ++k)
            runGoldAni(coins_[static_cast<std::size_t>(k)], plan.coinAt[k], coinAmounts_[static_cast<std::size_t>(k)],
                       k + 1);
    }
    // Runs without flying coins too; the count of 0 leaves out the swallowing steps.
    runMaravilhaBankAni(static_cast<float>(kPiggyAnimationAt), coinsFly ? plan.lights : 0);
}

// The bank is credited at opening, whether or not the coins fly; it never holds more than
// its cap, and a full bank makes the next button wait a little longer.
void GamePassLayer::creditPiggyBank(const std::array<int, 3>& amounts) {
    if (getDefaultAtuacao("biggyBankOpen", 0) == 0) return;
    piggyPanel_->setVisible(true);
    int added = 0;
    for (int k = 0; k < planFor(stars_).lights; ++k) added += amounts[static_cast<std::size_t>(k)];
    // A negative stored balance counts as empty. With 450 in the bank and 70 added, 520 is cut to
    // 500 and a 3.0 s wait becomes 3.5 s; a bank that was already full waits longer as well.
    int gold = std::max(piggyShownGold_, 0) + added;
    if (gold >= kPiggyBankCap) {
        gold = kPiggyBankCap;
        totalDelay_ += 0.5f;
    }
    UserData::getInstance()->VigesimoBiggyBankGold(gold);
}

// Starts the counters and unlocks the buttons. The counting flags are set before scheduling
// because updateYouScoreNove unschedules itself when it finds nothing to count.
void GamePassLayer::runStartStep(int levelWon) {
    using namespace level_pass;
    seedsCounting_ = true;
    scoreCounting_ = true;
    tickSound_ = true;
    tickAccumulator_ = 0.f;
    schedule([this](float dt) { updateYouScoreNove(dt); }, kCounterKey, kCounterInterval);
    if (unlockPopupDue_) ShowBoostersMetalLayer();
    for (qe::Node* next : {btnNext_, rowBtnNext_}) setWidgetEnabled(next, true);
    // Only a win of level 0 gets the pointing finger.
    if (levelWon != 0) return;
    removeFinger();
    finger_ = qe::Skeleton::create(kFingerSkeleton, kFingerAtlas);
    finger_->setScale(1.2f);
    finger_->setAnimation(0, "animation", true);
    finger_->setPosition(kFingerPosition);
    finger_->setRotation(-30);
    panel_->addChild(finger_, 100);
}

// Safe to call with no finger, so callers use it both to clean up and before making a new one,
// which keeps it to one at a time.
void GamePassLayer::removeFinger() {
    if (!finger_) return;
    finger_->removeFromParent();
    finger_ = nullptr;
}
