// The panel's level set-up, its texts and the level's property list.
#include "level/DivideLayerPaddle.h"

#include <cstdio>

#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "core/BoosterStock.h"
#include "core/KeptInstance.h"
#include "core/SettingsHelpers.h"
#include "core/TextSetter.h"
#include "core/UserData.h"
#include "engine/layout/Layout.h"
#include "engine/media/ParticleSystem.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "shop/NewSpendGardenNode.h"

// Puts the panel into its starting state for the level named by the profile, and the order
// matters. The level index comes first, because the test-set choice, the lantern rule and the
// property read depend on it. readXMLData must then run before the shot counters are filled and
// placeStars lays out the marks, since both use what it stores. The texts and the timed free tool
// have their own entry points, CursoLanguage and usedToolFreeOlharPraia, which initData does not
// call.
void DivideLayerPaddle::initData() {
    toolInUse_ = colourSelected_ = false;
    giftType_ = 0;
    giftOpening_ = giftPending_ = false;
    tipsGuidePending_ = playGuidePending_ = false;
    introRunning_ = introShortened_ = false;
    outOfMovesOpen_ = outOfMovesClosing_ = giveUpConfirmShown_ = gaveUp_ = false;
    playOnVideoRequested_ = doubleSeedsVideoRequested_ = swapVideoRequested_ = false;
    giftOfferRunning_ = false;
    failFlowStarted_ = false;
    levelClockRunning_ = false;
    levelSeconds_ = 0;
    lanternSwingTicks_ = 0;
    stars_ = 0;
    for (bool& awarded : starAwarded_) awarded = false;
    scoreBarTarget_ = 0.f;
    freedCount_ = 0;
    praiseSoundIndex_ = 0;
    pandaSavedRunning_ = false;
    seeds_ = 0;
    feverDoubleSeeds_ = feverTripleSeeds_ = false;
    resetBoosterBar();
    levelIndex_ = UserData::getInstance()->getBrotoId();
    adoptPromotionBlock();
    // The test set applies to level index 1 alone, and only while the setting is on.
    levelTestSet_ = getDefaultAtuacao("bLevelTest", 0) != 0 && levelIndex_ == 1;
    allLanternsLive_ = levelIndex_ >= 20 || isDailyChallenge_;
    // The remainder is 0 or 1, so the allowance is one or two.
    playOnVideoAllowance_ = qe::random31() % 2 + 1;
    toolMask_->setVisible(false);
    setBoosterIntroductions();
    clockLabel_->setText("00:00");
    seedsLabel_->setText("0");
    FormatoDefaultInt("add_step_times", 0);
    readXMLData(levelIndex_);
    // A record supplied by source_ wins over the built-in table. In the table, test boards sit
    // kTestBase entries further on.
    const LevelBoardData& record =
        source_.record ? *source_.record
                       : levelBoardTable[levelTestSet_ ? LevelBoardTable::kTestBase + levelIndex_ : levelIndex_];
    targetCount_ = static_cast<int>(record.pandaCount);
    showNumber(targetLabel_, "%d", targetCount_);
    char score[16];
    // The same five-digit format as UpdateScoreNum, so the label does not change width with the
    // first points: it starts at 00000.
    std::snprintf(score, sizeof score, "%05d", 0);
    scoreLabel_->setText(score);
    showNumber(remainLabel_, "%d", plistShots_);
    shotsLeft_ = plistShots_;
    showNumber(freedLabel_, "%d", 0);
    placeStars();
    resetLanterns();
    menuButton_->setVisible(false);
    storeNode_->setVisible(false);
    storePanelTop_->setVisible(true);
    // adoptPromotionBlock leaves the pointer null when there is no instance to borrow.
    if (promotionBlock_) promotionBlock_->setPositionY(-150);
    hideFoxFast_->setEnabled(false);
    updateGoldCommedo();
    prepareBoosterBar();
}

// The small promotion block is borrowed for the level: hidden in the bottom bar, its refresh
// stopped until the level brings it in.
void DivideLayerPaddle::adoptPromotionBlock() {
    NewSpendGardenNode::bShowPincelparaescrita = -1;
    promotionBlock_ = NewSpendGardenNode::getInstance();
    // The field has already been overwritten, so a missing instance leaves it null rather than
    // pointing at an earlier block.
    if (!promotionBlock_) return;
    moveInto(promotionBlock_, bottomUi_, 1, Cleanup::KeepActions, [](NewSpendGardenNode* block) {
        block->setVisible(false);
        block->setScale(1.f);
        block->stopRefresh();
    });
}

// With a third threshold of 0 the marks keep their layout places and the bar shows no
// progress (the percent would divide by zero).
void DivideLayerPaddle::placeStars() {
    sparkle_->setVisible(false);
    sparkleParticle_->setVisible(false);
    scoreBar_->setPercent(0);
    scoreBar_->setVisible(false);
    const float w = scoreBarWidth_;
    const int s3 = starScores_[2];
    // The marks stand at their share of the third threshold. With a bar 400 wide and thresholds
    // 1000, 2000 and 4000 they land at 100, 200 and 400, which is where the bar's end is when
    // UpdateLoadingSegurar lights them.
    if (s3 != 0) {
        starMarks_[0]->setPositionX(w * static_cast<float>(starScores_[0]) / static_cast<float>(s3));
        starMarks_[1]->setPositionX(w * static_cast<float>(starScores_[1]) / static_cast<float>(s3));
        starMarks_[2]->setPositionX(w);
    }
    // Runs even without a third threshold, so the bright stars and their glows still line up with
    // wherever the marks are.
    for (int i = 0; i < 3; ++i) {
        starBright_[i]->setPositionX(starMarks_[i]->positionX());
        starBrightRot_[i]->setPositionX(starMarks_[i]->positionX());
        // Hiding the bright star also marks it as not yet lit, which is what the score bar's tick
        // checks.
        starBright_[i]->setVisible(false);
        starBrightRot_[i]->setVisible(false);
    }
}

// The same file and the same shot rule as the board's own read, so the two never disagree.
void DivideLayerPaddle::readXMLData(int levelIndex) {
    // A daily challenge never reads the test board, even when the test set is on.
    const bool testSet = levelTestSet_ && !isDailyChallenge_;
    const LevelBoardData& record =
        source_.record ? *source_.record
                       : levelBoardTable[testSet ? LevelBoardTable::kTestBase + levelIndex : levelIndex];
    LevelProperties props;
    // Properties handed in by source_ replace the file altogether, so no path is looked up in that
    // case.
    if (source_.properties) {
        props = *source_.properties;
    } else {
        const std::string name = levelPropertiesFileName(levelIndex, testSet);
        std::string path = qe::Files::shared().fullPath(name);
        // When the lookup finds nothing the bare name is passed on, and the loader gets the board
        // record along with it.
        if (path.empty()) path = name;
        props = loadLevelProperties(path, record);
    }
    // Tests whether the key was present, not whether its value is non-zero, so a 0 in the file
    // still counts as given. Only the file's number goes through cutRemainCount; the record's
    // count is used as it is.
    plistShots_ = props.keysPresent & LevelProperties::kRemainCount ? cutRemainCount(levelIndex, props.remainCount)
                                                                   : static_cast<int>(record.remainCount);
    for (int i = 0; i < 3; ++i) starScores_[i] = props.star[i];
    for (int i = 0; i < 4; ++i) lanternStep_[i] = props.bombFill[i];
}

void DivideLayerPaddle::CursoLanguage() {
    // Starting captions for the two combo panels. TristeScoreMultiplePanel replaces them as
    // pop-ups call for other texts.
    setMaeString(needAs<qe::ui::Label>("tx_indro", comboPanel_), 201);
    setMaeString(needAs<qe::ui::Label>("tx_indro", bottomComboPanel_), 201);
    setMaeString(pandaSavedText_, 115);
    setMaeString(txReadyGo_, 116);
    setMaeString(txMovesLeft_, 117);
    setMaeString(txYouWin_, 118);
    setMaeString(txKeepTrying_, 123);
    setMaeString(txSave_, 116);
    setMaeString(txAddIntro_, profileVersion_ < 4 ? 124 : 316);
    setMaeString(txSoClose_, 199);
    // Picked from the number left at the time of the call: exactly one gets its own wording, while
    // zero and larger numbers share the other. The caption does not follow later changes by
    // itself.
    setMaeString(txOnly2_, pandasLeft() == 1 ? 224 : 200);
    setMaeString(tipsText1_, 213);
    setMaeString(tipsText2_, 214);
    setMaeString(textPlayOn_, 215);
    setMaeString(txHitDeath_, 217);
    setMaeString(txGiveUp_, 218);
    setMaeString(txWinBubbles_, 384);
    setMaeString(txFreeSpin_, 383);
    setMaeString(txWatchPlayOn_, 61);
    setMaeString(txGoodLuck_, 458);
    boosterBarTexts();
}

// Works out from the profile whether a timed free tool is still running. runTimes calls it again
// on expiry, so it must give a correct answer in the middle of a level too.
void DivideLayerPaddle::usedToolFreeOlharPraia() {
    UserData* profile = UserData::getInstance();
    const int type = profile->getUsedMasFreePreocupadoType();
    freeTimeActive_ = false;
    if (freeToolDuration(type) > 0) {
        // The start comes from the profile rather than from the current time, so time already used
        // stays used: started 100 s ago with a duration of 300, the tool has 200 left.
        freeTimeStart_ = profile->MaounicaTrazerToolFreeOldTime();
        freeTimeDuration_ = freeToolDuration(type);
        // freeToolRemaining reads the two fields set just above, so this has to come after them.
        freeTimeActive_ = freeToolRemaining() > 0;
    }
    // Reached in every case, so the display is also brought up to date when no free time is left.
    BonitoOsestadosunidosFreeTimeState();
}
