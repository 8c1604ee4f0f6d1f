// The 23 animals: their skeletons on the floors and the animation each shows for its state.
#include <string>

#include "engine/action/Actions.h"
#include "engine/layout/NodeLookup.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/services/Random.h"
#include "home/GameBuildFlood.h"

namespace {
using farm::AnimalGroup;

constexpr const char* kStarSprite = "res/schedule/parallel/enum_checked.png";
constexpr qe::Vec2 kStarStart{83.3f, 965.28f};
constexpr int kStarZ = 10;
// A feeding animal starts eating after a whole number of seconds up to this.
constexpr int kEatDelayChoices = 5;

// The growth animation of a flower standing at stage 0..5.
const char* flowerStageAnimation(int stage) {
    // One entry for each growth stage; the index is clamped, so -1 gives "1_" and 7 gives "6_".
    static constexpr const char* kStages[] = {"1_", "2_", "3_", "4_", "5_", "6_"};
    return kStages[stage < 0 ? 0 : (stage > 5 ? 5 : stage)];
}
}  // namespace

// Can be called repeatedly: animals that already have a skeleton are skipped, and just their
// states are refreshed. An animal whose floor or node is not found keeps a null skeleton, which
// the other methods test for.
void GameBuildFlood::buildAnimals() {
    for (int k = 0; k < farm::kAnimals; ++k) {
        Animal& animal = animals_[static_cast<std::size_t>(k)];
        if (animal.skeleton) continue;
        const farm::FarmAnimal& row = farm::farmAnimalTable[static_cast<std::size_t>(k)];
        qe::Node* floor = animalFloor(k);
        qe::Node* node = floor ? qe::findNode(floor, row.node) : nullptr;
        if (!node) continue;
        const std::string name = row.skeleton;
        auto* skeleton = qe::Skeleton::create("spine/farm/" + name + "/" + name, 1.f);
        skeleton->setAnchor({0.5f, 0.5f});
        // The skeleton is a child of the floor, not of the node, so hiding the node below leaves
        // it drawable. The hidden node stays in use as the carrier of the delayed eating action.
        floor->addChild(skeleton);
        skeleton->setPosition(node->position() + row.offset);
        skeleton->setScale(row.scale);
        skeleton->setTimeScale(row.timeScale);
        node->setVisible(false);
        // Before the farm is complete a new skeleton starts hidden, even for a built animal: at
        // step 22 it is hidden, at step 23 shown.
        skeleton->setVisible(step_ >= farm::kAllBuilt);
        animal.node = node;
        animal.skeleton = skeleton;
    }
    for (int k = 0; k < farm::kAnimals; ++k) setAnimalState(k);
    // The first star stands for the whole set, so the ten are made once. They are children of the
    // page, above the farm's container.
    if (!stars_[0])
        for (qe::Sprite*& star : stars_) {
            star = qe::Sprite::create(kStarSprite);
            star->setPosition(kStarStart);
            star->setVisible(false);
            addChild(star, kStarZ);
        }
}

bool GameBuildFlood::slotFeeding(int slot) const {
    // A feedStart of -1 means not feeding. The existence test comes first, so an invalid slot is
    // never used as an index.
    return farm::slotExists(slot) && slots_[static_cast<std::size_t>(slot)].feedStart != -1;
}

void GameBuildFlood::setAnimalState(int k) {
    const Animal& animal = animals_[static_cast<std::size_t>(k)];
    qe::Skeleton* skeleton = animal.skeleton;
    if (!skeleton) return;
    const AnimalGroup group = farm::groupOfAnimal(k);
    // step_ counts the finished animals: at step 9, animals 0..8 are built and 9 is the one in
    // progress.
    const bool built = k < step_;
    const bool feeding = slotFeeding(farm::slotOfAnimal(k));
    // Cancels a delayed "4_eat" from an earlier call, which would otherwise replace the animation
    // chosen now.
    animal.node->stopAllActions();
    if (built && feeding && group != AnimalGroup::Flower) {
        skeleton->setAnimation(0, "3_idle", true);
        // Gives 0 to 4 seconds, so animals restored together do not all start eating at once.
        const int delay = qe::rand31() % kEatDelayChoices;
        animal.node->runAction(qe::act::sequence(
            {qe::act::delay(delay), qe::act::call([skeleton] { skeleton->setAnimation(0, "4_eat", true); })}));
        return;
    }
    switch (group) {
    case AnimalGroup::Cow:
    case AnimalGroup::Sheep: skeleton->setAnimation(0, built ? "6_sleep2" : "9_box_idle", true); return;
    case AnimalGroup::Chicken: skeleton->setAnimation(0, built ? "5_sleep" : "1_ready", true); return;
    case AnimalGroup::Flower: break;
    }
    if (built) {
        skeleton->setAnimation(0, feeding ? "7_standby" : "7_boring", true);
    } else if (k == step_) {
        // Animals up to 8 take the first bed's stage, later ones the second's. With stage2_ at 3,
        // flower 8 loops "4_"; at stage 0, "1_" plays once without looping.
        const int stage = k <= 8 ? stage2_ : stage4_;
        skeleton->setAnimation(0, flowerStageAnimation(stage), stage != 0);
    } else {
        // A flower whose turn has not come plays nothing.
        skeleton->clearTracks();
    }
}

// Plays the change of state, where setAnimalState restores a resting one. sleep wins when both
// flags are set; with neither, nothing happens.
void GameBuildFlood::setAnimalAntigo(int slot, bool eat, bool sleep) {
    const int k = farm::animalOfSlot(slot);
    if (k < 0) return;
    const Animal& animal = animals_[static_cast<std::size_t>(k)];
    qe::Skeleton* skeleton = animal.skeleton;
    if (!skeleton) return;
    const AnimalGroup group = farm::groupOfAnimal(k);
    if (sleep) {
        switch (group) {
        case AnimalGroup::Cow:
        case AnimalGroup::Sheep:
            // Stops a pending "4_eat" from setAnimalState, which would wake the animal again.
            animal.node->stopAllActions();
            skeleton->setAnimation(0, "5_sleep", false);
            // Falling asleep plays once, then leads into the same loop setAnimalState shows for a
            // built, unfed animal.
            skeleton->queueAnimation(0, "6_sleep2", true);
            break;
        case AnimalGroup::Flower:
            skeleton->clearTracks();
            skeleton->setToSetupPose();
            skeleton->setAnimation(0, "7_boring", true);
            break;
        case AnimalGroup::Chicken:
            animal.node->stopAllActions();
            skeleton->setAnimation(0, "5_sleep", true);
            break;
        }
        return;
    }
    if (!eat) return;
    // Clearing tracks does not undo the pose they left, so the setup pose is restored before the
    // next animation.
    skeleton->clearTracks();
    skeleton->setToSetupPose();
    switch (group) {
    case AnimalGroup::Cow:
    case AnimalGroup::Sheep:
        // The animal just built goes straight to its meal.
        if (newlyBuilt_ && k == step_ - 1) {
            // Used up by one meal; later feeds start with "7_standup". The step has already
            // advanced here: if animal 2 was just built, step_ is 3.
            newlyBuilt_ = false;
            skeleton->setAnimation(0, "4_eat", true);
        } else {
            skeleton->setAnimation(0, "7_standup", false);
            skeleton->queueAnimation(0, "4_eat", true);
        }
        break;
    case AnimalGroup::Flower:
        skeleton->setAnimation(0, "7_happy", false);
        skeleton->queueAnimation(0, "7_standby", true);
        break;
    case AnimalGroup::Chicken: skeleton->setAnimation(0, "4_eat", true); break;
    }
}

void GameBuildFlood::showAnimal(int k, bool shown) {
    if (qe::Skeleton* skeleton = animals_[static_cast<std::size_t>(k)].skeleton) skeleton->setVisible(shown);
}

// Also reveals the animal. Nothing is queued behind the animation, so the caller has to start
// whatever follows.
void GameBuildFlood::playOnce(int k, const char* name) {
    qe::Skeleton* skeleton = animals_[static_cast<std::size_t>(k)].skeleton;
    if (!skeleton) return;
    skeleton->setVisible(true);
    skeleton->clearTracks();
    skeleton->setAnimation(0, name, false);
}
