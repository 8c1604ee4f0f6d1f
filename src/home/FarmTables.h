#pragma once
// The farm's fixed tables: the 23 animals and where they stand, the feed slots they own, the
// products, the build bar's places, the experience each build needs and the delivery orders.

#include <array>

#include "engine/base/Geometry.h"

namespace farm {

enum class AnimalGroup { Cow, Flower, Chicken, Sheep };

struct FarmAnimal {
    AnimalGroup group;
    const char* node;      // position node in its floor
    const char* skeleton;  // "spine/farm/<name>/<name>"
    const char* floor;
    qe::Vec2 offset;       // of the skeleton from the node
    float scale;
    float timeScale;
};

inline constexpr int kAnimals = 23;
// The build step once every animal stands: the progression is over.
inline constexpr int kAllBuilt = 23;
// A flower takes six builds, its growth stages 0..5.
inline constexpr int kFlowerStages = 6;
inline constexpr int kFloors = 6;

// Feed slots: row x 5 + column; rows 0 (cows) and 4 (sheep) have columns 0..3 only.
inline constexpr int kSlotRows = 5;
inline constexpr int kSlotColumns = 5;
inline constexpr int kSlots = kSlotRows * kSlotColumns;

extern const std::array<FarmAnimal, kAnimals> farmAnimalTable;
// The build bar's place for each step, in the scroll view's inner container.
extern const std::array<qe::Vec2, kAnimals> farmBuildPositions;

AnimalGroup groupOfAnimal(int animal);
int slotOfAnimal(int animal);
// -1 for a slot that does not exist.
int animalOfSlot(int slot);
bool slotExists(int slot);
// The slots whose animal is built at a build step: slot index < the count returned.
int unlockedSlotCount(int step);

// Seconds a slot feeds: 3 h per column step; the very first feed of the first slot 10 s.
inline constexpr int kFirstFeedSeconds = 10;
int feedingSeconds(int slot, bool firstFeed);

// Products, by slot row.
enum Product { PRODUCT_FLOWER = 0, PRODUCT_COW = 1, PRODUCT_SHEEP = 2, PRODUCT_CHICKEN = 3 };
inline constexpr int kProducts = 4;
Product productOfRow(int row);
// The profile's count of a product, and its setter (no floor: callers keep it at 0 or more).
int productCount(Product product);
void setProductCount(Product product, int count);
const char* productFlightIcon(int row);

// The experience the next build of a step needs (the flower beds by growth stage); 0 once all
// are built, or for a step or stage outside the table.
int farmBuildExpTable(int step, int flowerStage);
// The target for the profile's step and stages.
int currentBuildTarget();
// The growth stage of the bed a step belongs to (0 outside the beds).
int flowerStageFor(int step, int stage2, int stage4);

// Delivery orders: needs of the four products (flower, cow, sheep, chicken), the coin reward,
// and the rank figure shown on the card.
inline constexpr int kOrderColumns = 6;
inline constexpr int kOrderCoinsColumn = 4;
inline constexpr int kOrderRankColumn = 5;
inline constexpr int kOrderRows = 39;
extern const std::array<std::array<int, kOrderColumns>, kOrderRows> farmOrderTable;
// The value of column 0..5 of order `index`: the table row index mod 39, grown by 30 % for
// each completed pass through the table (rounded down). 0 for a column outside the table.
int orderValue(int index, int column);

}  // namespace farm
