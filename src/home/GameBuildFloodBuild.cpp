// The build bar: the experience toward the current build, its OK button, and the completion
// that shows the new animal, advances the step and carries the overflow to the next target.
#include <algorithm>
#include <string>

#include "core/Grant.h"
#include "core/ParticleEffects.h"
#include "core/SettingsHelpers.h"
#include "core/SoundEffects.h"
#include "core/UserData.h"
#include "engine/action/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "home/FarmExperience.h"
#include "home/FarmPageHost.h"
#include "home/GameBuildFlood.h"

namespace {
using farm::AnimalGroup;

// Turns a full experience bar into the next animal on the farm. show() reads the step, flower
// stages and experience from the profile and lays out the screen from them. An OK tap goes through
// CanalState, which after a short delay plays the growth in updateBuild3Submarino and finishes the
// build in updateBuild3Golfinho. The growth has to come first, because finishing advances step_
// and the stages that choose the animation. startNextTarget then spends remain_, the experience
// left over, on the following target.
constexpr int kRootShowFrame = 25;
constexpr int kLastStep = farm::kAllBuilt - 1;
constexpr qe::Size kInnerSize{720, 1980};
constexpr const char* kReadyParticles[] = {"pt_con_statement.plist", "pt_lon_break.plist", "pt_som_warn.plist"};
constexpr int kReadyParticleZ = 100;
constexpr const char* kBuiltParticles[] = {"pt_mot_september.plist", "pt_dic_later.plist"};
constexpr int kBuiltParticleZ = 1000;
constexpr int kFingerZ = 100;
constexpr double kNextShowDelay = 2.0;
constexpr double kTabRefreshDelay = 1.0;
// The flower that closes the second bed settles with a last growth of its own.
constexpr int kLastFlower = 17;

std::string percentText(float percent) { return std::to_string(static_cast<int>(percent)) + "%"; }
}  // namespace

float GameBuildFlood::barPercent() const { return radial_ ? radial_->percentage() : 0.f; }

void GameBuildFlood::show(int, int, int) {
    setVisible(true);
    // Clearing countingDown_ makes a label countdown that is still scheduled stop at its next tick
    // instead of running over the values set here.
    countingDown_ = false;
    buildDone_ = false;
    completing_ = false;
    stopReadyParticles();
    target_ = 0;
    percent_ = 0.f;
    addGold_->setEnabled(true);

    UserData* profile = UserData::getInstance();
    // Experience won since the last fold counts here too, rather than being dropped.
    foldPendingExperience();
    remain_ = profile->EquipeRemainExperienceCount();
    experienceLabel_->setText(std::to_string(remain_));
    const int cur = profile->getMeiaExperienceCount();

    rootTimeline_->showFrame(kRootShowFrame);
    shown_ = true;
    // The stored numbers are clamped because they index tables from here on. step_ may equal
    // kAllBuilt, the finished farm, while a flower stage stays below kFlowerStages, since
    // completeFlower resets it on reaching that number.
    step_ = std::clamp(profile->getIngremeCount3(), 0, farm::kAllBuilt);
    stage2_ = std::clamp(profile->getIngremeCount3Buraco(), 0, farm::kFlowerStages - 1);
    stage4_ = std::clamp(profile->getIngremeCount3Animal(), 0, farm::kFlowerStages - 1);
    const bool allBuilt = step_ >= farm::kAllBuilt;
    bar_->setVisible(!allBuilt);
    showGamePlanoAni();
    const int shownStep = std::min(step_, kLastStep);

    for (std::size_t i = 0; i < floors_.size(); ++i) {
        floors_[i].lock->setVisible(true);
        if (i < 5) floors_[i].attributes->setVisible(false);
    }
    earth2_->setVisible(false);
    earth4_->setVisible(false);
    pageView_->setCurrentPageIndex(0);
    scroll_->setInnerSize(kInnerSize);
    bar_->setPosition(farm::farmBuildPositions[static_cast<std::size_t>(shownStep)]);

    // A floor opens with the step of its first animal: 4 for the second floor, 9 for the third, 14
    // for the fourth and 19 for the fifth. The completion methods open the same floors during
    // play, so the two must agree.
    const int floorsOpen = shownStep <= 3 ? 1 : shownStep <= 8 ? 2 : shownStep <= 13 ? 3 : shownStep <= 18 ? 4 : 5;
    for (int f = 0; f < floorsOpen; ++f) unlockFloor(f);
    earth2_->setVisible(floorsOpen >= 2);
    earth4_->setVisible(floorsOpen >= 4);
    if (floorsOpen <= 3)
        scroll_->scrollToBottom(1.0);
    else if (floorsOpen == 4)
        scroll_->setInnerPosition({0, -200});
    else
        scroll_->scrollToTop(1.0);

    for (std::size_t i = 0; i < boxes1_.size(); ++i) {
        boxes1_[i]->setVisible(true);
        boxes5_[i]->setVisible(true);
    }
    // The animal of the current step is shown along with the built ones, hence the <=. Chickens
    // differ: they all appear together from step 9, just as completeFlower brings them out. Sheep
    // boxes count from animal 19, so animal 21 uses boxes5_[2].
    for (int k = 0; k < farm::kAnimals; ++k) {
        bool shown = false;
        switch (farm::groupOfAnimal(k)) {
        case AnimalGroup::Cow:
            shown = k <= shownStep;
            if (shown) boxes1_[static_cast<std::size_t>(k)]->setVisible(false);
            break;
        case AnimalGroup::Flower: shown = k <= shownStep; break;
        case AnimalGroup::Chicken: shown = shownStep >= 9; break;
        case AnimalGroup::Sheep:
            shown = k <= shownStep;
            if (shown) boxes5_[static_cast<std::size_t>(k - 19)]->setVisible(false);
            break;
        }
        showAnimal(k, shown);
    }

    // The target depends on the flower stage as well as the step, since a flower takes a build for
    // each stage. With everything built, the target of 0 also makes onBtnOkTouch turn taps away.
    target_ = allBuilt ? 0 : farm::farmBuildExpTable(step_, farm::flowerStageFor(step_, stage2_, stage4_));
    percent_ = buildProgressPercent(cur, target_);
    showBarPercent(percent_);
    percentLabel_->setVisible(true);
    okButton_->setEnabled(false);
    carryOut_->setVisible(false);
    if (percent_ >= 100.f && !allBuilt) {
        showBarFull();
        if (!finger_ && getDefaultAtuacao("bFirstOk", 0) == 0) {
            placeFinger(bar_, {8, 5}, 1.2f, kFingerZ);
            OutroDefaultBool("bFirstOk", true);
        }
    }
    updateGoldCommedo();
    experienceLabel_->setText(std::to_string(remain_));
    countingDown_ = false;
    buildDone_ = false;
    CursoLanguage();
}

void GameBuildFlood::unlockFloor(int floor) {
    Floor& f = floors_[static_cast<std::size_t>(floor)];
    f.lock->setVisible(false);
    f.attributes->setVisible(true);
}

void GameBuildFlood::showBarPercent(float percent) {
    radial_->setPercentage(std::min(percent, 100.f));
    percentLabel_->setText(percentText(std::min(percent, 100.f)));
}

// The bar is full: OK takes the build, the sparkles call for it.
void GameBuildFlood::showBarFull() {
    okButton_->setEnabled(true);
    percentLabel_->setVisible(false);
    carryOut_->setVisible(true);
    GrandeOkParticle();
}

// Starts endless sparkles at the animal about to be built. readyParticlesOn_ allows one set at a
// time; a second would overwrite the references in readyParticles_ and leave stopReadyParticles no
// way to end the first.
void GameBuildFlood::GrandeOkParticle() {
    if (!shown_ || step_ > kLastStep || readyParticlesOn_) return;
    const Animal& animal = animals_[static_cast<std::size_t>(step_)];
    qe::Node* floor = animalFloor(step_);
    if (!animal.node || !floor) return;
    readyParticlesOn_ = true;
    for (std::size_t i = 0; i < readyParticles_.size(); ++i) {
        auto* particle = qe::ParticleSystem::create(kReadyParticles[i]);
        particle->setDuration(qe::ParticleSystem::kEndless);
        particle->setRemoveWhenFinished(true);
        particle->setPosition(animal.node->position());
        floor->addChild(particle, kReadyParticleZ);
        readyParticles_[i] = particle;
    }
}

// The ready sparkles run out within a second and go.
void GameBuildFlood::stopReadyParticles() {
    for (qe::Ref<qe::ParticleSystem>& particle : readyParticles_) {
        // With a finite duration the emitter ends and removes itself, so the reference can be
        // dropped at once while the last sparkles still play.
        if (particle && !particle->isFinished()) particle->setDuration(1.f);
        particle.reset();
    }
    readyParticlesOn_ = false;
}

void GameBuildFlood::onBtnOkTouch(qe::Object* sender, qe::ui::TouchEventType type) {
    if (!farmButtonTapped(sender, type)) return;
    // Only a full bar builds, and only once.
    if (!shown_ || completing_ || step_ > kLastStep || target_ < 1) return;
    if (UserData::getInstance()->getMeiaExperienceCount() < target_) return;
    okButton_->setEnabled(false);
    buildDone_ = true;
    // completing_ turns away further taps during the delay in CanalState. A way out of the build
    // that left it set would keep OK dead until the next show().
    completing_ = true;
    CanalState();
    stopReadyParticles();
    removeFinger();
}

// The build itself waits in an action, so shown_ and step_ are checked again when it fires, as
// both may have changed in the meantime.
void GameBuildFlood::CanalState() {
    playComparativoEffect("pc_cor_yip", 1);
    runAction(qe::act::sequence({qe::act::delay(0.2), qe::act::call([this] {
                                     playComparativoEffect("pc_cor_yipEnd", 1);
                                     if (!shown_ || step_ > kLastStep) {
                                         completing_ = false;
                                         return;
                                     }
                                     updateBuild3Submarino(animals_[static_cast<std::size_t>(step_)].node->position());
                                     updateBuild3Golfinho();
                                 })}));
}

void GameBuildFlood::updateBuild3Submarino(qe::Vec2 position) {
    if (step_ > kLastStep) return;
    const int k = step_;
    qe::Skeleton* skeleton = animals_[static_cast<std::size_t>(k)].skeleton;
    qe::Node* floor = animalFloor(k);
    if (skeleton) {
        skeleton->setVisible(true);
        skeleton->clearTracks();
        switch (farm::groupOfAnimal(k)) {
        case AnimalGroup::Cow:
        case AnimalGroup::Sheep:
            newlyBuilt_ = true;
            [[fallthrough]];
        case AnimalGroup::Chicken:
            skeleton->setAnimation(0, "2_growing", false);
            skeleton->queueAnimation(0, "3_idle", true);
            break;
        case AnimalGroup::Flower: {
            static constexpr const char* kGrowths[] = {"1_2", "2_3", "3_4", "4_5", "5_6"};
            static constexpr const char* kStages[] = {"2_", "3_", "4_", "5_", "6_"};
            const int stage = k <= 8 ? stage2_ : stage4_;
            // stage is the one before this build: at 0 the flower plays 1_2 once and then loops
            // 2_, at 2 it plays 3_4 and loops 4_. The arrays hold five entries, so kFlowerStages
            // cannot go above 6 without extending them.
            if (stage < farm::kFlowerStages - 1) {
                skeleton->setAnimation(0, kGrowths[stage], false);
                skeleton->queueAnimation(0, kStages[stage], true);
            } else if (k == kLastFlower) {
                skeleton->setAnimation(0, "6_7", false);
                skeleton->queueAnimation(0, "7_boring", true);
            } else {
                skeleton->setAnimation(0, "7_boring", false);
                skeleton->queueAnimation(0, "7_standby", true);
            }
            break;
        }
        }
    }
    if (!floor) return;
    for (const char* plist : kBuiltParticles)
        LadoaladoParticleEffect(floor, plist, {position.x, position.y - 30.f}, {0.5f, 0.5f}, 1.f)->setLocalZ(kBuiltParticleZ);
}

void GameBuildFlood::updateBuild3Golfinho() {
    // Emptied here so that updateBuildTimido later measures its gain from 0.
    showBarPercent(0);
    percentLabel_->setVisible(true);
    okButton_->setEnabled(false);
    carryOut_->setVisible(false);
    const int built = step_;
    if (built > kLastStep) {
        completing_ = false;
        return;
    }
    if (qe::Node* node = animals_[static_cast<std::size_t>(built)].node) node->setVisible(false);
    // The step and stage advanced and the experience carried on are kept together.
    Grant grant("farm");
    switch (farm::groupOfAnimal(built)) {
    case AnimalGroup::Cow: completeCow(built); break;
    case AnimalGroup::Flower:
        // Both flower beds share one method and differ in the stage counter, the profile setter
        // that stores it and the last step of the bed, 8 or 18.
        if (built <= 8)
            completeFlower(built, stage2_, [](int stage) { UserData::getInstance()->TodoBuildCount3_2(stage); }, 8);
        else
            completeFlower(built, stage4_, [](int stage) { UserData::getInstance()->setBuildTofuJardimzoologico(stage); }, 18);
        break;
    case AnimalGroup::Chicken: completeChicken(built); break;
    case AnimalGroup::Sheep: completeSheep(built); break;
    }
    startNextTarget();
    // Committed last because startNextTarget writes to the profile too. A return added between the
    // Grant and this line would skip the commit.
    grant.commit();
    completing_ = false;
}

void GameBuildFlood::showFeedButtonLater(int animal, double delay) {
    showAfter(slots_[static_cast<std::size_t>(farm::slotOfAnimal(animal))].feed, delay, true);
}

void GameBuildFlood::showAfter(qe::Node* node, double delay, bool shown) {
    if (!node) return;
    node->runAction(qe::act::sequence({qe::act::delay(delay), shown ? qe::act::show() : qe::act::hide()}));
}

void GameBuildFlood::advanceStep(int built) {
    step_ = built + 1;
    UserData::getInstance()->setBuildTofu(step_);
}

void GameBuildFlood::completeCow(int built) {
    showFeedButtonLater(built, 1.0);
    if (built == 0 && getDefaultAtuacao("bFirstGuide", 0) == 0) {
        OutroDefaultBool("bFirstGuide", true);
        qe::Node* feed = slots_[0].feed;
        placeFinger(floors_[0].attributes, feed->position() + qe::Vec2{10, -10}, 1.f, 10);
    }
    advanceStep(built);
    // Building cow 1 moves step_ to 2, so box 2 goes and cow 2 appears two seconds later. Building
    // cow 3 moves it to 4, which opens the second floor and starts its first flower instead.
    if (step_ <= 3) {
        showAfter(boxes1_[static_cast<std::size_t>(step_)], kNextShowDelay, false);
        if (qe::Skeleton* next = animals_[static_cast<std::size_t>(step_)].skeleton) showAfter(next, kNextShowDelay, true);
    } else {
        earth2_->setVisible(true);
        unlockFloor(1);
        playOnce(step_, "1_");
    }
}

// Handles one build of a flower. Until the raised stage reaches kFlowerStages, only the stage is
// stored and step_ stays put. The final build resets the stage to 0 for the next flower and
// advances the step. stage refers to stage2_ or stage4_, so the member and the profile change
// together.
void GameBuildFlood::completeFlower(int built, int& stage, void (*store)(int), int bedEnd) {
    ++stage;
    if (stage < farm::kFlowerStages) {
        store(stage);
        return;
    }
    showFeedButtonLater(built, 0.5);
    stage = 0;
    store(stage);
    advanceStep(built);
    if (step_ <= bedEnd) {
        playOnce(step_, "1_");
        return;
    }
    // bedEnd tells the beds apart. After flower 8 the chickens, 9 to 13, come out at once; after
    // flower 18 the first sheep, animal 19, follows.
    if (bedEnd == 8) {
        unlockFloor(2);
        for (int k = 9; k <= 13; ++k) {
            showAnimal(k, true);
            if (qe::Skeleton* chicken = animals_[static_cast<std::size_t>(k)].skeleton) chicken->setAnimation(0, "1_ready", true);
        }
    } else {
        unlockFloor(4);
        boxes5_[0]->setVisible(false);
        if (qe::Skeleton* sheep = animals_[19].skeleton) showAfter(sheep, kNextShowDelay, true);
    }
}

void GameBuildFlood::completeChicken(int built) {
    const FeedSlot& slot = slots_[static_cast<std::size_t>(farm::slotOfAnimal(built))];
    showAfter(slot.status[0], 1.0, true);
    showFeedButtonLater(built, 1.0);
    advanceStep(built);
    // The chickens are all visible already, so nothing is revealed between them. Only the last
    // one, 13, leads to step 14 and a new floor.
    if (step_ == 14) {
        earth4_->setVisible(true);
        unlockFloor(3);
        playOnce(step_, "1_");
    }
}

void GameBuildFlood::completeSheep(int built) {
    showFeedButtonLater(built, 1.0);
    advanceStep(built);
    // After the last sheep step_ equals kAllBuilt, which has no box or skeleton to reveal.
    if (step_ <= kLastStep) {
        showAfter(boxes5_[static_cast<std::size_t>(step_ - 19)], kNextShowDelay, false);
        if (qe::Skeleton* next = animals_[static_cast<std::size_t>(step_)].skeleton) showAfter(next, kNextShowDelay, true);
    }
}

void GameBuildFlood::startNextTarget() {
    UserData* profile = UserData::getInstance();
    // Refreshes the host's tab a second later. The bar's delayed action captures this lambda by
    // value, because the local is gone when that action runs.
    auto refreshTabLater = [this] {
        runAction(qe::act::sequence({qe::act::delay(kTabRefreshDelay), qe::act::call([this] {
                                         if (host_) host_->updateBuildCarregar();
                                     })}));
    };
    if (step_ >= farm::kAllBuilt) {
        bar_->setVisible(false);
        target_ = 0;
        profile->setPilhaExperienceCount(0);
        refreshTabLater();
        return;
    }
    target_ = farm::farmBuildExpTable(step_, farm::flowerStageFor(step_, stage2_, stage4_));
    bar_->setPosition(farm::farmBuildPositions[static_cast<std::size_t>(step_)]);
    // Rewinds the loop that VoarProgress plays on a full bar. The bar then stays hidden at its new
    // place for two seconds.
    barTimeline_->showFrame(0);
    bar_->setVisible(false);
    if (remain_ < 1) {
        profile->setPilhaExperienceCount(0);
        showAfter(bar_, kNextShowDelay, true);
        refreshTabLater();
        return;
    }
    // Stored before the call below because updateOceanoPercent works from the profile's count. It
    // moves whatever exceeds the new target back into remain_, so one large overflow can fill
    // several targets in turn.
    profile->setPilhaExperienceCount(remain_);
    percent_ = buildProgressPercent(remain_, target_);
    updateOceanoPercent(0);
    bar_->runAction(qe::act::sequence({qe::act::delay(kNextShowDelay), qe::act::show(), qe::act::call([this, refreshTabLater] {
                                           updateBuildTimido();
                                           refreshTabLater();
                                       })}));
}

// Splits the current experience plus extra between target and remainder. A total of 130 against a
// target of 100 stores 100 as current and leaves 30 in remain_; a total of 80 stores 80 and leaves
// 0. The sum is a long long so that two large counts cannot overflow an int.
void GameBuildFlood::updateOceanoPercent(int extra) {
    UserData* profile = UserData::getInstance();
    const long long total = static_cast<long long>(extra) + profile->getMeiaExperienceCount();
    remain_ = total >= target_ ? static_cast<int>(total - target_) : 0;
    profile->setRemainExperienceCapitao(remain_);
    const int cur = static_cast<int>(std::min<long long>(total, target_));
    profile->setPilhaExperienceCount(cur);
    percent_ = target_ < 1 ? 0.f : buildProgressPercent(cur, target_);
}
