/*
 * A drop is settled in steps: pocketAt gives the index of a side pocket and inCentreTube decides
 * the centre, prizeOf turns the index and a random draw into a Prize, and prizeName or grantPrize
 * then branch on its kind. Only grantPrize changes the profile, and freeDrops reads a setting back
 * from it. The shapes are built once as function statics and handed out by reference, so callers
 * may keep the references but have to copy before changing points, as mirrored does. A frame or
 * pocket index outside the board gets a default instead of an error.
 */
#include "home/JackpotBoard.h"

#include <algorithm>

#include "core/SettingsHelpers.h"
#include "shop/CoinCredit.h"

namespace jackpot {
namespace {

using Points = std::vector<qe::Vec2>;

// Five outlines serve nine frames. The last one, index 4, belongs to the centre frame alone.
const std::array<Points, 5>& frameOutlines() {
    static const std::array<Points, 5> outlines{{
        {{2.8f, 191.82f}, {2.8f, 66.82f}, {44.5f, 1.82f}, {44.5f, 118.82f}, {47.5f, 123.82f}, {50.5f, 118.82f}},
        {{3.22f, 158.5f}, {3.22f, 32.5f}, {44.22f, 0.5f}, {44.22f, 119.5f}, {47.22f, 124.5f}, {50.22f, 119.5f}},
        {{2.63f, 141.27f}, {2.63f, 18.27f}, {43.63f, 1.27f}, {43.63f, 120.27f}, {47.f, 125.27f}, {50.5f, 120.27f}},
        {{2.49f, 133.05f}, {2.f, 12.04f}, {44.f, 2.04f}, {44.f, 122.04f}, {46.2f, 127.04f}, {48.5f, 122.04f}},
        {{0.94f, 204.29f}, {0.94f, -19.f}, {42.94f, -19.f}, {42.94f, 204.3f}, {45.94f, 209.3f}, {48.94f, 204.3f}},
    }};
    return outlines;
}

// The frames pair off about the centre: 1 and 9, 2 and 8, 3 and 7, 4 and 6 share an outline.
int outlineOf(int frame) { return frame <= 4 ? frame : 8 - frame; }

// Unlike the outlines, the offsets are stored for all nine frames. Paired frames differ only in
// the sign of x, so a change to one side needs the same change on the other.
constexpr std::array<qe::Vec2, kPockets> kFrameOffsets{{{-23.65f, -91.21f},
                                                         {-24.65f, -76.21f},
                                                         {-23.65f, -68.21f},
                                                         {-23.65f, -65.21f},
                                                         {-22.62f, -134.04f},
                                                         {23.65f, -65.21f},
                                                         {23.65f, -68.21f},
                                                         {24.65f, -76.21f},
                                                         {23.65f, -91.21f}}};

// The fallback is the count a profile without the key starts from, so it has to match the one used
// when reading: a first free drop won on a new profile stores 2 + 1 = 3, not 1.
void addSetting(const char* key, int fallback) {
    FormatoDefaultInt(key, cappedCoinSum(getExpressaoInt(key, fallback), 1), qe::Durability::Durable);
}

// The icons of the boosters, in the order of StockBooster.
constexpr std::array<int, 10> kBoosterIcons{5, 4, 6, 11, 12, 13, 14, 15, 16, 17};

}  // namespace

// A negative stored count reads as 0.
int freeDrops() { return std::max(getExpressaoInt(kFreeDropsKey, kFreeDropsAtStart), 0); }

const Points& bucketChain() {
    static const Points p{{-23.97f, 27}, {-21, 15}, {-14, 7}, {0, 2}, {13, 7}, {20, 15}, {22.5f, 27}};
    return p;
}

const Points& paddlePolygon() {
    static const Points p{{-16.26f, 32.14f}, {-10.85f, 31.14f}, {18.99f, 0.7f},   {19.99f, -2.3f},  {19.59f, -5.1f},
                          {-11.26f, -34.74f}, {-16.27f, -34.94f}, {-19.07f, -31.73f}, {-19.07f, 27.96f}};
    return p;
}

// The last segment runs back along y 21, past the starting point at x -94, and ends at x -174.
const Points& topLeftChain() {
    static const Points p{{-94, 21}, {-94, -21}, {92, -21}, {92, 21}, {-174, 21}};
    return p;
}

// The wall is a zigzag: every second point lies at x 188.4 and the ones between them further out.
const Points& sideChain() {
    static const Points p{{212.58f, 160.65f}, {188.4f, 120.12f}, {205.47f, 83.5f}, {188.4f, 49.02f}, {205.47f, 12.4f},
                          {188.4f, -27.06f},  {205.47f, -60.83f}, {188.4f, -97.45f}, {207, -133.71f}};
    return p;
}

// An index outside 0 to 8 takes outline 0, so the array access stays in range. Frame 6 gives 8 -
// 6, outline 2.
const Points& frameChain(int frame) {
    return frameOutlines()[static_cast<std::size_t>(outlineOf(frame < 0 || frame >= kPockets ? 0 : frame))];
}

qe::Vec2 frameOffset(int frame) {
    return frame < 0 || frame >= kPockets ? qe::Vec2{} : kFrameOffsets[static_cast<std::size_t>(frame)];
}

// The order of the points is kept, so a mirrored polygon winds the other way round.
Points mirrored(const Points& points) {
    Points out = points;
    for (qe::Vec2& p : out) p.x = -p.x;
    return out;
}

const std::array<qe::Rect, kPockets>& pocketRects() {
    static const std::array<qe::Rect, kPockets> rects{{{154, 495, 40, 40},
                                                       {202, 432, 40, 40},
                                                       {249, 400, 40, 40},
                                                       {296, 385, 40, 40},
                                                       {342, 280, 40, 50},
                                                       {392, 385, 40, 40},
                                                       {439, 400, 40, 40},
                                                       {486, 432, 40, 40},
                                                       {533, 495, 40, 40}}};
    return rects;
}

// The side rectangles do not overlap, so the order of the search does not affect the result.
int pocketAt(qe::Vec2 p) {
    for (int i = 0; i < kPockets; ++i)
        if (i != kCentrePocket && pocketRects()[static_cast<std::size_t>(i)].contains(p)) return i;
    return -1;
}

// Both x limits are exclusive and the y limit is inclusive: (65, -395) is inside, (53, -400) is
// not.
bool inCentreTube(qe::Vec2 ball) { return ball.x > 53 && ball.x < 78 && ball.y <= -395; }

// A bucket that stands still counts as coming, since both comparisons with prevX allow equality.
// On the left, x 40 after 38 gives 0.64 and x 40 after 42 gives 0.3; on the right, x 100 after 102
// gives 0.64.
double centreFallSeconds(float x, float prevX) {
    const bool coming = x < 65 ? x >= prevX && x > -20 && x < 46 : x <= prevX && x < 130;
    return coming ? 0.64 : 0.3;
}

// For prizes that are not boosters the booster field is only a filler, so read kind first. Their
// icon is the pocket's number counted from 1.
Prize prizeOf(int pocket, int draw) {
    switch (pocket) {
    case 0:
    case 8:
        return {PrizeKind::FreeDrop, StockBooster::ColourBubble, pocket + 1};
    case 1:
    case 7:
        return {PrizeKind::Life, StockBooster::ColourBubble, pocket + 1};
    case 2:
    case 6:
        return {PrizeKind::Coins, StockBooster::ColourBubble, pocket + 1};
    case 3:
    case 5: {
        // The remainder of a negative number is negative in C++, so 10 is added before the second
        // modulo. A draw of -3 becomes 7 and takes icon 15; a draw of 23 becomes 3 and takes icon
        // 11.
        const int r = ((draw % 10) + 10) % 10;
        return {PrizeKind::Booster, static_cast<StockBooster>(r), kBoosterIcons[static_cast<std::size_t>(r)]};
    }
    // Takes the centre pocket and also any index outside the board.
    default:
        return {PrizeKind::Booster, StockBooster::ColourBubble, 5};
    }
}

std::string prizeName(const Prize& prize) {
    switch (prize.kind) {
    case PrizeKind::FreeDrop:
        return "free_drop";
    case PrizeKind::Life:
        return "life";
    case PrizeKind::Coins:
        return "coins:" + std::to_string(kCoinPrize);
    case PrizeKind::Booster:
        break;
    }
    return std::string("booster:") + boosterStockName(prize.booster);
}

// Each call adds the prize again, so call it once per drop.
void grantPrize(const Prize& prize) {
    switch (prize.kind) {
    case PrizeKind::FreeDrop:
        addSetting(kFreeDropsKey, kFreeDropsAtStart);
        return;
    case PrizeKind::Life:
        addSetting("jackpotLives", 0);
        return;
    case PrizeKind::Coins:
        creditProfileCoins(kCoinPrize);
        return;
    case PrizeKind::Booster:
        break;
    }
    addBoosterStock(prize.booster, 1);
}

}  // namespace jackpot
