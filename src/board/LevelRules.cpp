#include "board/LevelRules.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace levels {
namespace {

bool inRanges(int v, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [lo, hi] : ranges)
        if (v >= lo && v <= hi) return true;
    return false;
}

struct CannonException {
    int level;
    unsigned off;
};

constexpr unsigned bits(std::initializer_list<int> types) {
    unsigned m = 0;
    for (int t : types) m |= 1u << (t - 79);
    return m;
}

constexpr CannonException kCannonExceptions[] = {
    {360, bits({80, 83, 84})},         {361, bits({83})},
    {363, bits({79, 81})},             {365, bits({79})},
    {366, bits({80, 82})},             {383, bits({82})},
    {387, bits({79, 80, 81})},         {393, bits({79, 80, 82})},
    {396, bits({81})},                 {403, bits({79})},
    {412, bits({80, 83})},             {415, bits({80, 81})},
    {439, bits({79, 80, 81})},         {441, bits({79, 80, 81, 82, 83})},
    {477, bits({82})},                 {497, bits({80, 81})},
    {517, bits({82, 83})},             {527, bits({79, 83, 84})},
    {531, bits({79})},                 {555, bits({79, 81})},
    {627, bits({79, 80, 81, 82, 83})}, {711, bits({79, 80, 81, 82, 83})},
    {753, bits({79, 80, 81, 82})},     {838, bits({79, 80, 81, 82, 83, 84})},
};

constexpr int kCannonExceptionLevels[] = {360, 361, 363, 365, 366, 383, 387, 393,
                                          396, 403, 412, 415, 439, 441, 477, 497,
                                          517, 527, 531, 555, 627, 711, 753, 838};

// One letter per bag 66..69: '.' no reward, 'x' rewards without a charge, 'c' includes a
// charge of a random charged colour, 'R', 'B', 'Y' include a charge of red, blue, yellow.
struct GiftRow {
    int level;
    const char* bags;
};

constexpr GiftRow kGiftRows[] = {
    {230, "x..."}, {231, "..c."}, {232, "xxxx"}, {233, "xccc"}, {234, "xxxx"}, {235, "c..."},
    {236, "c..."}, {237, "c..."}, {238, "cxcc"}, {239, "x..."}, {252, "x..."}, {255, ".x.."},
    {283, "c..."}, {298, "RxYx"}, {299, "ccBc"}, {308, "xccc"}, {310, "cxxx"}, {321, "ccc."},
    {342, "xxx."}, {359, ".xx."}, {369, "xx.x"}, {380, "cxxc"}, {386, "cxc."}, {394, "xxx."},
    {419, "xcx."}, {425, ".xxx"}, {430, "cxxc"}, {447, "xxx."}, {451, "xx.."}, {477, "xxx."},
    {498, "xccx"}, {501, "x..."}, {510, "xxxx"}, {520, "xx.."}, {546, "xxx."}, {550, "x..."},
    {554, "xxx."}, {559, "xxx."}, {565, "xxx."}, {575, "xxx."}, {581, "xcx."}, {592, "xxx."},
    {597, "xxx."}, {598, "xxx."}, {602, "xx.."}, {610, "xcxc"}, {639, "xxxx"}, {645, "x..x"},
    {647, "xxx."}, {659, "xxxx"}, {668, "xxxx"}, {675, "xxxx"}, {678, "xx.."}, {682, "xxxx"},
    {683, "xxxx"}, {706, "cccc"}, {726, "xxxx"}, {736, "xxxx"}, {773, "xxxx"}, {788, "xxxx"},
    {803, "xx.."}, {808, "cccc"}, {812, "xxx."}, {818, "xxxx"}, {826, "xxxx"}, {835, "xx.."},
};
constexpr int kGiftCount = sizeof(kGiftRows) / sizeof(kGiftRows[0]);
static_assert(kGiftCount == 66);

struct GiftTable {
    GiftBagLevel rows[kGiftCount];
    constexpr GiftTable() : rows{} {
        for (int i = 0; i < kGiftCount; ++i) {
            GiftBagLevel g{kGiftRows[i].level, 0, false, 0};
            for (int k = 0; k < 4; ++k) {
                const char c = kGiftRows[i].bags[k];
                if (c != '.') g.kinds |= 1u << k;
                if (c == 'c') g.needsChargedColour = true;
                if (c == 'R') g.fixedChargeColours |= 1u << 2;
                if (c == 'B') g.fixedChargeColours |= 1u << 1;
                if (c == 'Y') g.fixedChargeColours |= 1u << 3;
            }
            rows[i] = g;
        }
    }
};
constexpr GiftTable kGiftTable{};

}  // namespace

bool isLayer1Value(int v) {
    return inRanges(v, {{0, 4}, {6, 9}, {11, 14}, {17, 24}, {27, 31}, {34, 51}, {53, 62},
                        {64, 71}, {73, 74}, {77, 86}, {116, 116}, {125, 130}});
}

bool isLayer2Value(int v) {
    return inRanges(v, {{0, 4}, {28, 29}, {51, 51}, {53, 62}, {70, 71}});
}

bool isLayer3Value(int v) {
    return inRanges(v, {{0, 3}, {15, 16}, {52, 52}, {63, 63}, {87, 89}, {124, 124}, {131, 134}});
}

bool isRandomPlaceholder(int v) {
    return inRanges(v, {{23, 24}, {30, 31}, {34, 35}, {42, 44}, {51, 51}, {59, 59}});
}

bool isGroupPlaceholder(int v) { return inRanges(v, {{28, 29}, {53, 58}, {60, 62}}); }

bool isCoverPlaceholder(int v) { return inRanges(v, {{28, 29}, {51, 51}, {53, 62}}); }

bool isColourCell(int v) { return isColour(v) || isRandomPlaceholder(v) || isGroupPlaceholder(v); }

bool isDecoratedSubType(int v) {
    return v == 15 || v == 16 || v == 63 || v == 52 || v == 87 || v == 88 || v == 89 || v == 124;
}

bool groupPlaceholderShares(int levelIndex, int v) {
    if (!isGroupPlaceholder(v)) return false;
    if (v == 28 || v == 29 || v == 53 || v == 56) return levelIndex < kGroupModeEndA;
    return levelIndex < kGroupModeEndB;
}

unsigned cannonTypesOff(int levelIndex) {
    for (const CannonException& e : kCannonExceptions)
        if (e.level == levelIndex) return e.off;
    return 0;
}

bool cannonEnabled(int levelIndex, int cannonType) {
    if (!isCannon(cannonType)) return false;
    return (cannonTypesOff(levelIndex) & (1u << (cannonType - 79))) == 0;
}

const int* cannonExceptionLevels(int& count) {
    count = static_cast<int>(sizeof(kCannonExceptionLevels) / sizeof(kCannonExceptionLevels[0]));
    return kCannonExceptionLevels;
}

const GiftBagLevel* giftBagLevel(int levelIndex) {
    for (const GiftBagLevel& g : kGiftTable.rows)
        if (g.level == levelIndex) return &g;
    return nullptr;
}

const GiftBagLevel* giftBagLevels(int& count) {
    count = kGiftCount;
    return kGiftTable.rows;
}

int lanternFirstLevel(int colour) {
    switch (colour) {
        case 2: return 4;
        case 4: return 7;
        case 1: return 14;
        case 3: return 17;
        default: return -1;
    }
}

unsigned lanternTutorialColours(int levelIndex) {
    switch (levelIndex) {
        case 4: return 1u << 2;
        case 7: return 1u << 4;
        case 9: return (1u << 2) | (1u << 4);
        case 14: return 1u << 1;
        case 16: return (1u << 2) | (1u << 4) | (1u << 1);
        case 17: return 1u << 3;
        default: return 0;
    }
}

}  // namespace levels
