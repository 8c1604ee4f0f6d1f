#pragma once

#include <cstdint>

// Facts about level content that the board's rules fix: which values a layer may hold, what
// each value family is, and the per-level tables the board applies (cannon exceptions,
// gift-bag levels). Shared by the validator, the generator and the board.
namespace levels {

inline constexpr int kLevelCount = 840;
inline constexpr int kMinTarget = 2;
inline constexpr int kMaxTarget = 34;  // the freed-panda pile has 35 places, place 0 unused
inline constexpr int kMinShots = 7;
inline constexpr int kMaxShots = 86;
inline constexpr int kMaxQuestionMarks = 200;  // rows of the question-mark colour table
inline constexpr float kMaxFill = 0.75f;
inline constexpr int kFirstElfLevel = 40;
inline constexpr int kLastElfLevel = 49;
inline constexpr int kGroupModeEndA = 100;  // 28, 29, 53, 56 turn random from here
inline constexpr int kGroupModeEndB = 200;  // the other group values from here

// The values each layer may hold.
bool isLayer1Value(int v);
bool isLayer2Value(int v);
bool isLayer3Value(int v);

constexpr bool isColour(int v) { return (v >= 1 && v <= 4) || v == 70 || v == 71; }
constexpr bool isLanternColour(int v) { return v >= 1 && v <= 4; }
bool isRandomPlaceholder(int v);   // layer 1: a colour drawn from the level's list
bool isGroupPlaceholder(int v);    // layer 1: touching equal cells share a drawn colour
bool isCoverPlaceholder(int v);    // layer 2: a drawn colour
constexpr bool isChainEnd(int v) { return (v >= 17 && v <= 19) || (v >= 36 && v <= 41); }
constexpr bool isChainLink(int v) { return (v >= 20 && v <= 22) || (v >= 45 && v <= 50); }
constexpr bool isChainPiece(int v) { return isChainEnd(v) || isChainLink(v); }
constexpr bool isCannon(int v) { return v >= 79 && v <= 84; }
constexpr bool isGiftBag(int v) { return v >= 66 && v <= 69; }
constexpr bool isCountdown(int v) { return v >= 125 && v <= 130; }
constexpr bool isSmoke(int v) { return v == 73 || v == 74 || v == 77 || v == 78; }
constexpr bool isBoardLantern(int v) { return v >= 6 && v <= 9; }
constexpr bool isElfMarker(int v) { return v >= 42 && v <= 44; }
// A layer-1 value that gives a colour bubble at set-up (literal or placeholder).
bool isColourCell(int v);
// Sub-types the set-up decorates (elf seats avoid them).
bool isDecoratedSubType(int v);
// Whether a group placeholder still shares its colour with its group at this level index.
bool groupPlaceholderShares(int levelIndex, int v);

// Cannon types (79 + bit) that are off at a level index: bit k stands for type 79 + k.
unsigned cannonTypesOff(int levelIndex);
bool cannonEnabled(int levelIndex, int cannonType);
// Level indexes with cannon exceptions, rising; `count` receives their number.
const int* cannonExceptionLevels(int& count);

// Gift bags: the reward table's levels, and per level which bag kinds (66 + bit) have a reward.
struct GiftBagLevel {
    int level;
    unsigned kinds;             // bit k: bag 66 + k has a reward
    bool needsChargedColour;    // some reward is a charge of a random charged colour
    unsigned fixedChargeColours;  // bit per colour type 1..4 named by a fixed-colour charge
};
const GiftBagLevel* giftBagLevel(int levelIndex);  // null when the level has no row
const GiftBagLevel* giftBagLevels(int& count);
// The rewards of a level's bags 66..69: options separated by '/', weighted by "*N"; 6..9
// lanterns, c a charge of a charged colour (cr, cb, cy: red, blue, yellow), m extra moves; an
// empty cell gives nothing.
struct GiftBagRewards {
    int level;
    const char* bags[4];
};
const GiftBagRewards* giftBagRewards(int levelIndex);  // null when the level has no row

// Panel lanterns: the level index from which each lantern colour takes a charge. Colour
// types: red 2 from 4, green 4 from 7, blue 1 from 14, yellow 3 from 17.
int lanternFirstLevel(int colour);
// Colours the panel's lantern tutorial charges at a level index (bit per colour type 1..4).
unsigned lanternTutorialColours(int levelIndex);

// bombFill order: red, blue, green, yellow.
inline constexpr int kFillColours[4] = {2, 1, 4, 3};

// Header ready/wait code of a launcher colour: blue 0, red 1, yellow 2, green 3, purple 69,
// cyan 70.
constexpr int colourCode(int colour) { return colour - 1; }

}  // namespace levels
