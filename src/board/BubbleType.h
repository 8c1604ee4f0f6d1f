#pragma once

// The kind of every bubble, board object and cell decoration. One value space serves as the
// bubble's type (its colour or special kind) and as its sub-type (a cover or decoration on a
// coloured bubble); the level table's three layers use the same numbers.
using BubbleType = int;

enum : BubbleType {
    BUBBLE_NONE = 0,
    BUBBLE_BLUE = 1,
    BUBBLE_RED = 2,
    BUBBLE_YELLOW = 3,
    BUBBLE_GREEN = 4,
    BUBBLE_FIRE_LANTERN = 6,
    BUBBLE_WATER_LANTERN = 7,
    BUBBLE_VINE_LANTERN = 8,
    BUBBLE_SUN_LANTERN = 9,
    BUBBLE_GLASS = 10,
    BUBBLE_STONE = 11,
    BUBBLE_SPIKE_ROCK = 12,
    BUBBLE_DIAMOND = 13,
    BUBBLE_DEATH = 14,
    BUBBLE_SUB_BADBOON = 15,
    BUBBLE_SUB_ADD_MOVES = 16,
    BUBBLE_QUESTION = 27,
    BUBBLE_SUB_ELF = 42,
    BUBBLE_SUB_PANDA = 52,
    BUBBLE_SUB_TOOL = 63,
    BUBBLE_CLOUD = 64,
    BUBBLE_DARK = 65,
    BUBBLE_GIFT_BAG_FIRST = 66,
    BUBBLE_GIFT_BAG_LAST = 69,
    BUBBLE_PURPLE = 70,
    BUBBLE_CYAN = 71,
    BUBBLE_SMOKE_LARGE = 73,
    BUBBLE_SMOKE_LARGE_HIDDEN = 74,
    BUBBLE_SMOKE_SMALL = 77,
    BUBBLE_SMOKE_SMALL_HIDDEN = 78,
    BUBBLE_CANNON_FIRST = 79,
    BUBBLE_CANNON_LAST = 84,
    BUBBLE_SPIKES = 85,
    BUBBLE_SPIKES_IN = 86,
    BUBBLE_SUB_MASK = 87,
    BUBBLE_SUB_MASK_OPEN = 88,
    BUBBLE_PANDA_FIGURE = 88,
    BUBBLE_SUB_LEAF = 89,
    BUBBLE_RAINBOW = 105,
    BUBBLE_RED_LANTERN = 106,
    BUBBLE_GREEN_LANTERN = 107,
    BUBBLE_YELLOW_LANTERN = 108,
    BUBBLE_BLUE_LANTERN = 109,
    BUBBLE_LEAF_HIDDEN = 116,
    BUBBLE_SUB_ROCK = 124,
    BUBBLE_COUNTDOWN_FIRST = 125,
    BUBBLE_COUNTDOWN_LAST = 130,
    BUBBLE_SUB_SHELL = 131,
    BUBBLE_SUB_GHOST = 132,
    BUBBLE_SUB_DICE = 133,
    BUBBLE_SUB_SKY_LANTERN = 134,
    BUBBLE_SUB_HALF_LEAF = 891,
};

// Families of several values, each named by its first value; the predicates below tell
// membership.
enum : BubbleType {
    BUBBLE_CHAIN_END = 17,      // 17-19, 36-41
    BUBBLE_CHAIN_LINK = 20,     // 20-22, 45-50
    BUBBLE_RANDOM = 23,         // 23, 24, 30, 31, 34, 35, 42-44, 51, 59
    BUBBLE_GROUP_RANDOM = 28,   // 28, 29, 53-58, 60-62
    BUBBLE_GIFT_BAG = BUBBLE_GIFT_BAG_FIRST,
    BUBBLE_CANNON = BUBBLE_CANNON_FIRST,
    BUBBLE_COUNTDOWN = BUBBLE_COUNTDOWN_FIRST,
};

namespace bubble_kind {

constexpr bool isColour(BubbleType t) { return (t >= 1 && t <= 4) || t == BUBBLE_PURPLE || t == BUBBLE_CYAN; }
constexpr bool isBoardLantern(BubbleType t) { return t >= BUBBLE_FIRE_LANTERN && t <= BUBBLE_SUN_LANTERN; }
constexpr bool isLanternShot(BubbleType t) { return t >= BUBBLE_RED_LANTERN && t <= BUBBLE_BLUE_LANTERN; }
constexpr bool isChainEnd(BubbleType t) { return (t >= 17 && t <= 19) || (t >= 36 && t <= 41); }
constexpr bool isChainLink(BubbleType t) { return (t >= 20 && t <= 22) || (t >= 45 && t <= 50); }
constexpr bool isChainPiece(BubbleType t) { return isChainEnd(t) || isChainLink(t); }
constexpr bool isGiftBag(BubbleType t) { return t >= BUBBLE_GIFT_BAG_FIRST && t <= BUBBLE_GIFT_BAG_LAST; }
constexpr bool isCannon(BubbleType t) { return t >= BUBBLE_CANNON_FIRST && t <= BUBBLE_CANNON_LAST; }
constexpr bool isCountdown(BubbleType t) { return t >= BUBBLE_COUNTDOWN_FIRST && t <= BUBBLE_COUNTDOWN_LAST; }
constexpr bool isSmoke(BubbleType t) {
    return t == BUBBLE_SMOKE_LARGE || t == BUBBLE_SMOKE_LARGE_HIDDEN || t == BUBBLE_SMOKE_SMALL ||
           t == BUBBLE_SMOKE_SMALL_HIDDEN;
}
constexpr bool isLargeSmoke(BubbleType t) { return t == BUBBLE_SMOKE_LARGE || t == BUBBLE_SMOKE_LARGE_HIDDEN; }
constexpr bool isSpikes(BubbleType t) { return t == BUBBLE_SPIKES || t == BUBBLE_SPIKES_IN; }
constexpr bool isMask(BubbleType t) { return t == BUBBLE_SUB_MASK || t == BUBBLE_SUB_MASK_OPEN; }
constexpr bool isShell(BubbleType t) { return t == BUBBLE_SUB_SHELL || t == BUBBLE_SUB_GHOST; }
constexpr bool isLeafSub(BubbleType t) { return t == BUBBLE_SUB_LEAF || t == BUBBLE_SUB_HALF_LEAF; }
// Layer-1 placeholders for a colour drawn from the level's list (the elf markers among them).
constexpr bool isRandomPlaceholder(BubbleType t) {
    return t == 23 || t == 24 || t == 30 || t == 31 || t == 34 || t == 35 || t == 42 || t == 43 ||
           t == 44 || t == 51 || t == 59;
}
// The random placeholders that can still be a bubble's own type (the set-up never leaves one).
constexpr bool isRandomType(BubbleType t) {
    return t == 23 || t == 24 || t == 30 || t == 31 || t == 34 || t == 35 || t == 42 || t == 43 || t == 44;
}
constexpr bool isGroupPlaceholder(BubbleType t) {
    return t == 28 || t == 29 || (t >= 53 && t <= 58) || (t >= 60 && t <= 62);
}
// Layer-2 values that stand for a drawn colour.
constexpr bool isCoverPlaceholder(BubbleType t) { return t == 28 || t == 29 || t == 51 || (t >= 53 && t <= 62); }
// Sub-types whose decoration the set-up builds from layer 3.
constexpr bool isDecoratedSubType(BubbleType t) {
    return t == BUBBLE_SUB_BADBOON || t == BUBBLE_SUB_ADD_MOVES || t == BUBBLE_SUB_TOOL || t == BUBBLE_SUB_PANDA ||
           isMask(t) || t == BUBBLE_SUB_LEAF || t == BUBBLE_SUB_ROCK;
}

// Kinds the same-colour fill never enters, whatever their colour.
constexpr bool fillStops(BubbleType type, BubbleType sub) {
    return type == BUBBLE_STONE || type == BUBBLE_SPIKE_ROCK || isSpikes(type) || type == BUBBLE_DIAMOND ||
           isGiftBag(type) || sub == BUBBLE_SUB_ROCK || sub == BUBBLE_SUB_LEAF || type == BUBBLE_LEAF_HIDDEN ||
           isChainEnd(sub) || sub == BUBBLE_SUB_MASK || isCannon(type) || isCountdown(type) || sub == BUBBLE_SUB_GHOST;
}

// A lantern colour's slot in the property list's "bombFill" order (red, blue, green, yellow).
constexpr int fillIndex(BubbleType colour) {
    switch (colour) {
        case BUBBLE_RED: return 0;
        case BUBBLE_BLUE: return 1;
        case BUBBLE_GREEN: return 2;
        case BUBBLE_YELLOW: return 3;
        default: return -1;
    }
}

// A lantern colour's slot in the order the charge notices go out in (red, green, blue, yellow).
constexpr int chargeIndex(BubbleType colour) {
    switch (colour) {
        case BUBBLE_RED: return 0;
        case BUBBLE_GREEN: return 1;
        case BUBBLE_BLUE: return 2;
        case BUBBLE_YELLOW: return 3;
        default: return -1;
    }
}

}  // namespace bubble_kind
