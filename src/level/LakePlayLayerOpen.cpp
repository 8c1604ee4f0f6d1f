// Opening the pre-level dialog: the level header, the hard-level look and the play row.
#include <string>

#include "core/DialogTimeline.h"
#include "core/HostBridge.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/Skeleton.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "level/HardLevels.h"
#include "level/LakePlayLayer.h"
#include "level/LakePlayLayerParts.h"
#include "level/LevelDialogKit.h"

// The dialog is reused between openings, so buttons are enabled again and the bar is reset before
// the level's content is filled in. resetBoosterBar has to precede setUpBoosterBar, which uses the
// times it loads.
void LakePlayLayer::show(bool, bool) {
    using namespace pre_level;
    sendStatistics("game_target_dialog_open");
    for (qe::Node* button : {btnPlay_, btnAddBubble_, rowBtnPlay_, btnPlayBooster_, btnClose_})
        setWidgetEnabled(button, true);
    resetBoosterBar();
    CursoLanguage();
    setVisible(true);
    LareiraMesseageToAndroid(dialog_host::kDialogOpened);
    isOpen_ = true;

    enterLayerBostonEffect(this);
    if (timeline_) timeline_->play(0, kOpenEnd, false);
    stopDiscarAni(btnClose_);
    showPacienteAni(btnClose_, timeline_.get(), kOpenEnd, kIdleEnd, 0);

    const int level = UserData::getInstance()->getBrotoId();
    setUpBoosterBar(level);
    showLevelHeader(level);
    showVideoRow(level);

    nodeMaskAni_->setVisible(level > kMaskDecorationAbove);
    txLevel_->setVisible(true);
    levelId_->setVisible(true);
    txDailyChallenge_->setVisible(false);

    // The guide, the skulls and the button loops wait for this delay instead of starting along
    // with the opening animation.
    runAction(qe::act::sequence({qe::act::delay(kAfterOpen), qe::act::call([this] { showPorteiroSpine(); })}));
}

// Puts every element back to its default before applying the level's look, since an earlier
// opening may have left the hard background or the video row's layout behind.
void LakePlayLayer::showLevelHeader(int level) {
    using namespace pre_level;
    levelId_->setText(std::to_string(level + 1));
    for (qe::Node* hidden : {menuBg_, menuBgHard_, hardAni_, uiTopHard_}) hidden->setVisible(false);
    // The title and the number move apart as the number grows.
    float titleX = -21.08f;
    // The stored level is one less than the number shown, so 9 is the first with two digits and 99
    // the first with three.
    if (level >= 99)
        titleX = -36.08f;
    else if (level >= 9)
        titleX = -29.08f;
    txLevel_->setPosition(titleX, 505);
    // The number keeps a fixed distance from the title, so both shift left as digits are added: it
    // stands at 82.29 for one digit and 67.27 for three.
    levelId_->setPosition(titleX + 103.37f, 505);
    const bool dailyChallenge = getDefaultAtuacao("bDailychallenge", 0) != 0;
    // A daily challenge keeps the normal background even on a hard level.
    if (!dailyChallenge && isHardLevel(level)) {
        for (qe::Node* shown : {menuBgHard_, hardAni_, uiTopHard_}) shown->setVisible(true);
    } else {
        menuBg_->setVisible(true);
    }

    // Both play rows are hidden here; showVideoRow then brings back exactly one of them.
    for (qe::Node* hidden : {nodeAniPanel_, aniPanelWatch_, row_, nodeBtnPlay_}) hidden->setVisible(false);
    for (qe::Node* shown : {pandaLogo_, static_cast<qe::Node*>(txTarget_), nodeTreasure_}) shown->setVisible(true);
    offerSkeleton_->setScale(0.88f);
    offerSkeleton_->setPosition(-5, 65);
    if (level <= kLevelBoxUpTo) {
        nodeLevelBox_->setVisible(true);
        // Counts down to the box: level 0 shows 10, and each further level shows one less.
        levelBoxNum_->setText(std::to_string(10 - level));
        offerSkeleton_->setScale(0.86f);
        offerSkeleton_->setPosition(-32, 59);
    } else {
        nodeLevelBox_->setVisible(false);
    }

    btnHardLeft_->setPosition(kLeftSkullButtonLow);
    skullLeft_->setPosition(kLeftSkullLow);
    skullLeft_->setScale(kLeftSkullLowScale);
    nodeBtnPlay_->setPositionY(-60);
    menuBg_->setContentSize(673, 939);
}

void LakePlayLayer::showVideoRow(int level) {
    using namespace pre_level;
    // The video row needs a high enough level and a video that can be shown now. Otherwise the
    // plain play button appears on a background 30 units shorter.
    if (level > kVideoRowAbove && isEsfregarReady() && canShowImpossivel(7)) {
        row_->setVisible(true);
        if (rowTimeline_) rowTimeline_->play(0, kRowLoopEnd, true);
        btnPlayBooster_->setVisible(true);
        btnAddBubble_->setVisible(false);
        btnHardLeft_->setPosition(kLeftSkullButtonHigh);
        skullLeft_->setPosition(kLeftSkullHigh);
        skullLeft_->setScale(kLeftSkullHighScale);
        // The setting swaps one button of the row for the other, so only one of the two is
        // visible.
        if (getDefaultAtuacao("bNewBtnPlay", 0) != 0) {
            btnPlayBooster_->setVisible(false);
            btnAddBubble_->setVisible(true);
        }
        return;
    }
    menuBg_->setContentSize(673, 909);
    nodeBtnPlay_->setVisible(true);
}

// Blocks further taps on these buttons. The next show() enables the dialog's own buttons again,
// and setUpBoosterBar restores the boosters according to the level.
void LakePlayLayer::FrasePlayLayerFrustradoDisable() {
    for (qe::Node* button : {btnClose_, btnPlay_, rowBtnPlay_, btnPlayBooster_}) setWidgetEnabled(button, false);
    // Lightning and the mystery button keep their state.
    for (BarBooster b : {kBarSight, kBarSwap, kBarBadBoon, kBarDeath, kBarDarkPowers, kBarAddBubbles})
        setWidgetEnabled(bar_[b].button, false);
}
