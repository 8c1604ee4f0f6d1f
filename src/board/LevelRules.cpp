/*
 * Answers fixed questions about cell codes and level indexes: which codes a layer may hold, which
 * cannon types are off, what gift bags give and when lantern colours come in. The code tests are
 * inclusive range lists, and the level tests search constant tables from the front. The gift bag
 * texts are the single source for bags: summarise reduces each row to bit masks while compiling,
 * and giftBagLevel and giftBagRewards then look up the short and the full form of the same level.
 * Nothing here changes at run time, so calls may come in whatever order, and returned pointers
 * stay valid for the life of the process.
 */
#include "board/LevelRules.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace levels {
namespace {

// Both ends belong to a range, so a single code is written as a pair such as {51, 51}.
bool inRanges(int v, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [lo, hi] : ranges)
        if (v >= lo && v <= hi) return true;
    return false;
}

// A level with cannon types switched off; bit t - 79 of the mask stands for type t.
struct CannonException {
    int level;
    unsigned off;
};

// Types 80, 83 and 84 set bits 1, 4 and 5: 2 + 16 + 32 = 50. A type below 79 would be a negative
// shift, which a constant expression does not allow, so the table would fail to compile.
constexpr unsigned bits(std::initializer_list<int> types) {
    unsigned m = 0;
    for (int t : types) m |= 1u << (t - 79);
    return m;
}

// One row per level, because the search stops at the first match. A level without a row has no
// type off.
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

// The levels of kCannonExceptions again, in the same order. A row added to or removed from that
// table has to be repeated here.
constexpr int kCannonExceptionLevels[] = {360, 361, 363, 365, 366, 383, 387, 393,
                                          396, 403, 412, 415, 439, 441, 477, 497,
                                          517, 527, 531, 555, 627, 711, 753, 838};

// What an opened gift bag turns into, by level index and bag kind (66..69). Options are
// separated by '/' and equally likely unless one carries a weight ("c*4": four shares).
// 6..9 lanterns; c a lantern charge of a charged colour (cr, cb, cy of red, blue, yellow);
// m extra moves of a board colour; empty: the bag gives nothing.
constexpr GiftBagRewards kGiftRows[] = {
    {230, {"6", "", "", ""}},
    {231, {"", "", "c", ""}},
    {232, {"7/8", "m", "m", "m"}},
    {233, {"6/7/8/9", "c", "c", "c"}},
    {234, {"9", "6", "6", "6"}},
    {235, {"c*4/6/7/8/9", "", "", ""}},
    {236, {"c", "", "", ""}},
    {237, {"c", "", "", ""}},
    {238, {"c", "m", "c", "c"}},
    {239, {"6/7/8/9", "", "", ""}},
    {252, {"6/7", "", "", ""}},
    {255, {"", "7/m", "", ""}},
    {283, {"c", "", "", ""}},
    {298, {"cr/6", "m", "cy/m", "m"}},
    {299, {"c*4/6/7/8/9", "c*4/6/7/8/9", "cb", "c*4/6/7/8/9"}},
    {308, {"6", "c", "c", "c"}},
    {310, {"c/m", "6/7", "6/7", "6/7"}},
    {321, {"c/9", "c/9", "c/9", ""}},
    {342, {"6/7/8/9", "8/9", "6/7/9", ""}},
    {359, {"", "6/9", "6/9", ""}},
    {369, {"7", "6/9", "", "6/7"}},
    {380, {"c*2/8/9", "8/9", "8", "c/9"}},
    {386, {"c/9", "8/9", "c/9", ""}},
    {394, {"6/8/9", "6/8/9", "6/9", ""}},
    {419, {"6/9", "c", "6/7/9", ""}},
    {425, {"", "6/8/9", "6/7", "6/8"}},
    {430, {"c/6/m", "9/m", "7/m", "c/6/m"}},
    {447, {"6/7/8", "6/7/8", "6/7/8", ""}},
    {451, {"6/7/8", "6/8", "", ""}},
    {477, {"6/7", "6/8", "9", ""}},
    {498, {"6/7", "c/6", "c/6", "6/7"}},
    {501, {"6/9", "", "", ""}},
    {510, {"6/8", "6/8", "6/9", "6/9"}},
    {520, {"6/8", "6/8", "", ""}},
    {546, {"6/8", "6/7/8", "6/9", ""}},
    {550, {"6/8", "", "", ""}},
    {554, {"6/9", "6", "6/8", ""}},
    {559, {"7", "6", "6/7", ""}},
    {565, {"6/7/8", "6/7/9", "6/7/9", ""}},
    {575, {"6/7/9", "6/9", "6/8/9", ""}},
    {581, {"6/9", "c", "9", ""}},
    {592, {"6/7/8/9", "6/7/9", "6/7", ""}},
    {597, {"6/8", "7/8", "6/7", ""}},
    {598, {"6/7/8", "6/7/8", "6/8", ""}},
    {602, {"6/9", "6/7", "", ""}},
    {610, {"6/9", "c*2/6/9", "6/9", "c*2/6/9"}},
    {639, {"7/8/9", "6/8", "6/8/9", "7/9"}},
    {645, {"6/7/8", "", "", "6/9"}},
    {647, {"6/7", "6/9", "6/8", ""}},
    {659, {"6/8/9", "6/8", "6/7", "6/9"}},
    {668, {"6/9", "7", "6/8", "6/8/9"}},
    {675, {"6/7/8/9", "6/7/9", "6/7", "6/8"}},
    {678, {"6/7/8", "6/7/8", "", ""}},
    {682, {"7", "6/8", "6/9", "8/9"}},
    {683, {"6/8", "6/9", "9", "6/7"}},
    {706, {"c", "c/6", "c/6", "c"}},
    {726, {"7/8", "7", "6", "7/9"}},
    {736, {"6/7", "8/9", "6/9", "6/8"}},
    {773, {"6/9", "7/8/9", "6/7", "7/9"}},
    {788, {"8", "7", "6/9", "9"}},
    {803, {"6/8", "6/8", "", ""}},
    {808, {"c/9/m", "c/9/m", "c/9/m", "c/9/m"}},
    {812, {"6/7/9", "6/9", "9", ""}},
    {818, {"6/8/9", "6/7/8", "6/9", "8/9"}},
    {826, {"7", "6", "9", "8"}},
    {835, {"6/8", "6", "", ""}},
};
constexpr int kGiftCount = sizeof(kGiftRows) / sizeof(kGiftRows[0]);
// Has to be raised along with a new gift row.
static_assert(kGiftCount == 66);

// Compares a token of n characters inside a longer cell with a whole word. The final test demands
// that b ends there too, so "c" does not match "cr"; the other way round, the loop stops at b's
// terminator and does not read past it.
constexpr bool sameToken(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return b[n] == '\0';
}

// What the validator needs of a row: which bags give something and which charges they name.
constexpr GiftBagLevel summarise(const GiftBagRewards& row) {
    GiftBagLevel g{row.level, 0, false, 0};
    for (int k = 0; k < 4; ++k) {
        const char* cell = row.bags[k];
        // Bit k is bag kind 66 + k: a row with text in its second cell alone gives 2.
        if (cell[0] != '\0') g.kinds |= 1u << k;
        // In "c*4/6" the token is "c" with n = 1; the inner loop after the tests steps over "*4"
        // and the slash, and the next round starts at "6". Weights do not matter here, just which
        // options exist.
        for (const char* t = cell; *t != '\0';) {
            int n = 0;
            while (t[n] != '\0' && t[n] != '/' && t[n] != '*') ++n;
            // A plain "c" leaves the colour open, while the named charges set the bit of their
            // colour code. Level 298, with "cr/6" and "cy/m", gives bits 2 and 3, that is 12, and
            // leaves the flag false.
            if (sameToken(t, "c", n)) g.needsChargedColour = true;
            if (sameToken(t, "cr", n)) g.fixedChargeColours |= 1u << 2;
            if (sameToken(t, "cb", n)) g.fixedChargeColours |= 1u << 1;
            if (sameToken(t, "cy", n)) g.fixedChargeColours |= 1u << 3;
            t += n;
            while (*t != '\0' && *t != '/') ++t;
            if (*t == '/') ++t;
        }
    }
    return g;
}

// Row i summarises kGiftRows[i], so both tables share one order.
struct GiftTable {
    GiftBagLevel rows[kGiftCount];
    constexpr GiftTable() : rows{} {
        for (int i = 0; i < kGiftCount; ++i) rows[i] = summarise(kGiftRows[i]);
    }
};
constexpr GiftTable kGiftTable{};

}  // namespace

// The gaps matter: 15, 16, 52, 63, 87 to 89 and 124 are refused because they are layer-3 codes.
bool isLayer1Value(int v) {
    return inRanges(v, {{0, 4}, {6, 9}, {11, 14}, {17, 24}, {27, 31}, {34, 51}, {53, 62},
                        {64, 71}, {73, 74}, {77, 86}, {116, 116}, {125, 130}});
}

// The codes of isCoverPlaceholder plus 0 to 4, 70 and 71.
bool isLayer2Value(int v) {
    return inRanges(v, {{0, 4}, {28, 29}, {51, 51}, {53, 62}, {70, 71}});
}

bool isLayer3Value(int v) {
    return inRanges(v, {{0, 3}, {15, 16}, {52, 52}, {63, 63}, {87, 89}, {124, 124}, {131, 134}});
}

// Shares no code with isGroupPlaceholder: 59 falls in the gap that function leaves between 58 and
// 60.
bool isRandomPlaceholder(int v) {
    return inRanges(v, {{23, 24}, {30, 31}, {34, 35}, {42, 44}, {51, 51}, {59, 59}});
}

bool isGroupPlaceholder(int v) { return inRanges(v, {{28, 29}, {53, 58}, {60, 62}}); }

// The group placeholders plus two of the random ones, 51 and 59.
bool isCoverPlaceholder(int v) { return inRanges(v, {{28, 29}, {51, 51}, {53, 62}}); }

bool isColourCell(int v) { return isColour(v) || isRandomPlaceholder(v) || isGroupPlaceholder(v); }

// The layer-3 codes without 0 to 3 and 131 to 134; a new code in isLayer3Value needs a decision
// here too.
bool isDecoratedSubType(int v) {
    return v == 15 || v == 16 || v == 63 || v == 52 || v == 87 || v == 88 || v == 89 || v == 124;
}

// Two families with separate end levels, both exclusive: 28, 29, 53 and 56 share below
// kGroupModeEndA, the other group codes below kGroupModeEndB.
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

// A code that is no cannon counts as disabled, and testing that first keeps it out of the shift.
// At level 361 type 83 looks at bit 4, which is set, and is off; type 82 looks at bit 3, which is
// clear.
bool cannonEnabled(int levelIndex, int cannonType) {
    if (!isCannon(cannonType)) return false;
    return (cannonTypesOff(levelIndex) & (1u << (cannonType - 79))) == 0;
}

// The length comes back through count; the array has no end marker.
const int* cannonExceptionLevels(int& count) {
    count = static_cast<int>(sizeof(kCannonExceptionLevels) / sizeof(kCannonExceptionLevels[0]));
    return kCannonExceptionLevels;
}

// Null for a level without a gift row, so the result must be tested before use.
const GiftBagLevel* giftBagLevel(int levelIndex) {
    for (const GiftBagLevel& g : kGiftTable.rows)
        if (g.level == levelIndex) return &g;
    return nullptr;
}

const GiftBagLevel* giftBagLevels(int& count) {
    count = kGiftCount;
    return kGiftTable.rows;
}

const GiftBagRewards* giftBagRewards(int levelIndex) {
    for (const GiftBagRewards& row : kGiftRows)
        if (row.level == levelIndex) return &row;
    return nullptr;
}

// Colours come in the order 2, 4, 1, 3. The -1 for other codes lies below every level index, so a
// plain "level >= first" test would let them through; check for it first.
int lanternFirstLevel(int colour) {
    switch (colour) {
        case 2: return 4;
        case 4: return 7;
        case 1: return 14;
        case 3: return 17;
        default: return -1;
    }
}

// Bit c stands for colour c. Levels 4, 7, 14 and 17 name the colour that lanternFirstLevel starts
// there and must move with it; 9 and 16 combine the colours begun so far, so 16 gives 4 + 16 + 2 =
// 22.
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
