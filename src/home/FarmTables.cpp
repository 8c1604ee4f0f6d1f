/*
 * Holds the farm's fixed tables and the conversions between its numberings. Animals are numbered
 * without gaps, while slots follow a grid whose first and last rows lack their fifth place, so the
 * two differ by one from the fifth animal on. The build step counts in animal order and selects
 * the target table, with the flower beds going by their own stage counters. Product counts are
 * read from and written to the profile, and order values grow each time the order table is run
 * through.
 */
#include "home/FarmTables.h"

#include <cstdint>

#include "core/UserData.h"

namespace farm {

namespace {
constexpr qe::Vec2 kCowOffset{0, -75};
constexpr qe::Vec2 kChickenOffset{-2, -78};
constexpr qe::Vec2 kSheepOffset{0, -15};
constexpr qe::Vec2 kFlowerOffset{0, 0};

constexpr FarmAnimal cow(const char* name) { return {AnimalGroup::Cow, name, name, "floor_1", kCowOffset, 1.f, 1.3f}; }
constexpr FarmAnimal flower(const char* node, const char* skeleton, const char* floor) {
    return {AnimalGroup::Flower, node, skeleton, floor, kFlowerOffset, 0.7f, 1.f};
}
constexpr FarmAnimal chicken(const char* node, const char* skeleton) {
    return {AnimalGroup::Chicken, node, skeleton, "floor_3", kChickenOffset, 1.f, 1.f};
}
// Every sheep wears the first sheep's skeleton.
constexpr FarmAnimal sheep(const char* node) { return {AnimalGroup::Sheep, node, "sheep1", "floor_5", kSheepOffset, 0.85f, 1.f}; }

// The flower beds are indexed by flower stage, the cow, chicken and sheep tables by the step's
// offset within its group.
constexpr std::array<int, 6> kFirstBedTargets{5000, 7000, 9000, 11000, 13000, 20000};
constexpr std::array<int, 6> kSecondBedTargets{12000, 14000, 16000, 16000, 21000, 30000};
constexpr std::array<int, 4> kCowTargets{7000, 12000, 14000, 20000};
constexpr std::array<int, 5> kChickenTargets{20000, 22000, 24000, 28000, 30000};
constexpr std::array<int, 4> kSheepTargets{30000, 32000, 36000, 38000};

constexpr int kFeedHourSeconds = 10800;
}  // namespace

// The position is the animal's number: cows 0-3, flowers 4-8, chickens 9-13, flowers 14-18, sheep
// 19-22. farmBuildExpTable cuts the steps at the same places, so reordering entries would break
// that match.
const std::array<FarmAnimal, kAnimals> farmAnimalTable{{
    cow("cattle1"), cow("cattle2"), cow("cattle3"), cow("cattle4"),
    flower("flower1", "flower1", "floor_2"), flower("flower2", "flower2", "floor_2"),
    flower("flower3", "flower3", "floor_2"), flower("flower4", "flower4", "floor_2"),
    flower("flower5", "flower5", "floor_2"),
    chicken("chicken1", "chicken01"), chicken("chicken2", "chicken02"), chicken("chicken3", "chicken03"),
    chicken("chicken4", "chicken04"), chicken("chicken5", "chicken05"),
    flower("flower6", "flower6", "floor_4"), flower("flower7", "flower3", "floor_4"),
    flower("flower8", "flower8", "floor_4"), flower("flower4", "flower9", "floor_4"),
    flower("flower5", "flower2", "floor_4"),
    sheep("sheep1"), sheep("sheep2"), sheep("sheep3"), sheep("sheep4"),
}};

// Runs parallel to farmAnimalTable, one position per animal in the same order.
const std::array<qe::Vec2, kAnimals> farmBuildPositions{{
    {235, 380}, {363, 380}, {490, 380}, {618, 380},
    {220, 610}, {318, 610}, {415, 610}, {512, 610}, {610, 610},
    {210, 850}, {312, 850}, {414, 850}, {516, 850}, {616, 850},
    {220, 1073}, {318, 1073}, {415, 1073}, {512, 1073}, {610, 1073},
    {226, 1312}, {356, 1312}, {484, 1312}, {613, 1312},
}};

const std::array<std::array<int, kOrderColumns>, kOrderRows> farmOrderTable{{
    {0, 2, 0, 0, 30, 25}, {0, 3, 0, 0, 12, 20}, {0, 5, 0, 0, 20, 20}, {2, 3, 0, 0, 20, 16},
    {0, 6, 0, 0, 17, 23}, {0, 7, 0, 0, 23, 30}, {3, 3, 0, 0, 19, 18}, {0, 5, 0, 0, 13, 15},
    {0, 6, 0, 0, 21, 25}, {2, 5, 0, 0, 20, 28}, {5, 0, 0, 0, 15, 21}, {0, 4, 0, 0, 19, 30},
    {3, 3, 0, 0, 15, 21}, {0, 8, 0, 0, 20, 17}, {4, 3, 0, 0, 23, 19}, {7, 0, 0, 0, 17, 23},
    {2, 8, 0, 0, 22, 19}, {0, 0, 2, 0, 15, 27}, {2, 0, 5, 0, 18, 25}, {0, 4, 3, 0, 19, 24},
    {3, 5, 5, 0, 23, 21}, {2, 2, 6, 0, 15, 19}, {5, 5, 5, 0, 21, 18}, {6, 7, 5, 0, 28, 22},
    {0, 0, 0, 2, 21, 29}, {0, 2, 5, 3, 22, 17}, {6, 0, 0, 2, 19, 18}, {3, 6, 0, 3, 27, 25},
    {4, 2, 5, 3, 23, 27}, {6, 6, 6, 2, 16, 19}, {8, 10, 0, 0, 30, 25}, {7, 7, 0, 0, 12, 20},
    {2, 9, 3, 0, 20, 20}, {7, 5, 2, 4, 20, 16}, {2, 6, 3, 3, 17, 23}, {8, 7, 4, 0, 23, 30},
    {5, 8, 9, 2, 19, 18}, {7, 9, 5, 8, 13, 15}, {8, 7, 6, 9, 21, 25},
}};

AnimalGroup groupOfAnimal(int animal) {
    if (animal < 0 || animal >= kAnimals) return AnimalGroup::Cow;
    return farmAnimalTable[static_cast<std::size_t>(animal)].group;
}

// Skips the missing slot 4: animal 3 stays at slot 3, animal 4 goes to slot 5 and animal 22 to
// slot 23. The number is not range-checked.
int slotOfAnimal(int animal) { return animal < 4 ? animal : animal + 1; }

// The inverse of slotOfAnimal; a missing slot gives -1, which callers must test before indexing a
// table.
int animalOfSlot(int slot) {
    if (!slotExists(slot)) return -1;
    return slot < 5 ? slot : slot - 1;
}

bool slotExists(int slot) {
    if (slot < 0 || slot >= kSlots) return false;
    const int row = slot / kSlotColumns;
    const int column = slot % kSlotColumns;
    return !((row == 0 || row == 4) && column == 4);
}

// The result counts the gap at slot 4 too, so it works as an upper bound on slot numbers: step 4
// gives 4, step 5 gives 6, covering slots 0 to 5.
int unlockedSlotCount(int step) { return step <= 4 ? step : step + 1; }

int feedingSeconds(int slot, bool firstFeed) {
    if (slot == 0 && firstFeed) return kFirstFeedSeconds;
    // Time depends on the column alone: the first takes 10800 s (3 hours), the second 21600 s, the
    // fifth 54000 s (15 hours).
    return kFeedHourSeconds * (slot % kSlotColumns + 1);
}

Product productOfRow(int row) {
    switch (row) {
    case 0: return PRODUCT_COW;
    case 2: return PRODUCT_CHICKEN;
    case 4: return PRODUCT_SHEEP;
    // Rows 1 and 3 are the flower beds; any other row number ends up here as well.
    default: return PRODUCT_FLOWER;
    }
}

int productCount(Product product) {
    UserData* profile = UserData::getInstance();
    switch (product) {
    case PRODUCT_FLOWER: return profile->getSoprarCount();
    case PRODUCT_COW: return profile->getPrimaveraCount();
    case PRODUCT_SHEEP: return profile->getTradicionalCount();
    case PRODUCT_CHICKEN: return profile->getFaxCount();
    }
    return 0;
}

void setProductCount(Product product, int count) {
    UserData* profile = UserData::getInstance();
    switch (product) {
    case PRODUCT_FLOWER: profile->setFlowerCama(count); break;
    case PRODUCT_COW: profile->setCowFita(count); break;
    case PRODUCT_SHEEP: profile->setPassarCount(count); break;
    case PRODUCT_CHICKEN: profile->setJanelaCount(count); break;
    }
}

const char* productFlightIcon(int row) {
    switch (productOfRow(row)) {
    case PRODUCT_COW: return "schedule/cursor/fourth/topi_cloudy.png";
    case PRODUCT_CHICKEN: return "schedule/cursor/fourth/topi_ice.png";
    case PRODUCT_SHEEP: return "schedule/cursor/fourth/topi_motion.png";
    // Leaves the switch for the shared return below, which also serves as the fallback icon.
    case PRODUCT_FLOWER: break;
    }
    return "schedule/cursor/fourth/topi_open.png";
}

int farmBuildExpTable(int step, int flowerStage) {
    // An index outside the table gives 0, which the experience code takes as no target; step 23,
    // one past the last sheep, ends this way.
    auto at = [](const auto& table, int i) { return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)] : 0; };
    if (step < 0) return 0;
    if (step <= 3) return at(kCowTargets, step);
    // Within a bed the step only picks the table: step 6 at stage 2 gives 9000. Chickens go by the
    // step itself, so step 10 is index 1 and gives 22000.
    if (step <= 8) return at(kFirstBedTargets, flowerStage);
    if (step <= 13) return at(kChickenTargets, step - 9);
    if (step <= 18) return at(kSecondBedTargets, flowerStage);
    return at(kSheepTargets, step - 19);
}

// Each bed has its own stage counter; other steps get 0, which farmBuildExpTable ignores for them.
int flowerStageFor(int step, int stage2, int stage4) {
    if (step >= 4 && step <= 8) return stage2;
    if (step >= 14 && step <= 18) return stage4;
    return 0;
}

int currentBuildTarget() {
    UserData* profile = UserData::getInstance();
    const int step = profile->getIngremeCount3();
    return farmBuildExpTable(step, flowerStageFor(step, profile->getIngremeCount3Buraco(), profile->getIngremeCount3Animal()));
}

int orderValue(int index, int column) {
    if (index < 0 || column < 0 || column >= kOrderColumns) return 0;
    // The index wraps around the table, so orders never run out; 64 bits leave room for the
    // product below.
    const std::int64_t value = farmOrderTable[static_cast<std::size_t>(index % kOrderRows)][static_cast<std::size_t>(column)];
    const std::int64_t passes = index / kOrderRows;
    // Each full pass adds 30% of the base value. Multiplying before dividing keeps the precision:
    // on the second pass 30 becomes 30 + 90 / 10 = 39, and 25 becomes 25 + 75 / 10 = 32, the
    // fraction dropped. A 0 stays 0.
    return static_cast<int>(value + 3 * passes * value / 10);
}

}  // namespace farm
