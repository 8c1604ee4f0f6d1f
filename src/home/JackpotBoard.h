#pragma once
// The coin-drop board's fixed geometry and prize rules: the outlines of its bodies, the nine
// pockets and what each gives. Pure data and pure functions, shared by the scene, its tests
// and the simulator.

#include <array>
#include <string>
#include <vector>

#include "core/BoosterStock.h"
#include "engine/base/Geometry.h"

namespace jackpot {

// Body tags: the ball, the 42 pegs, the two paddles, the spinning block, the top pieces, the
// side walls and the bucket.
inline constexpr int kBallTag = 0;
inline constexpr int kPegCount = 42;
inline constexpr int kPaddleLeftTag = 43;
inline constexpr int kPaddleRightTag = 44;
inline constexpr int kBlockTag = 45;
inline constexpr int kTopLeftTag = 46;
inline constexpr int kTopRightTag = 47;
inline constexpr int kSideLeftTag = 48;
inline constexpr int kSideRightTag = 49;
inline constexpr int kBucketTag = 50;

inline constexpr int kPockets = 9;
inline constexpr int kCentrePocket = 4;
inline constexpr int kDropPrice = 35;
inline constexpr int kFreeDropsAtStart = 2;
inline constexpr int kCoinPrize = 28;

// The free drops held ("dropFreeCount", 2 on a new profile), never below 0.
inline constexpr const char* kFreeDropsKey = "dropFreeCount";
int freeDrops();

// The ball's place at rest, in the board's node ("common").
inline constexpr qe::Vec2 kBallHome{65.f, 78.f};

const std::vector<qe::Vec2>& bucketChain();
const std::vector<qe::Vec2>& paddlePolygon();
const std::vector<qe::Vec2>& topLeftChain();
const std::vector<qe::Vec2>& sideChain();
// Pocket frames 1 to 9 (index 0 to 8): the outline and its offset.
const std::vector<qe::Vec2>& frameChain(int frame);
qe::Vec2 frameOffset(int frame);
// The points mirrored in x (a body on a mirrored node; the offset stays as it is).
std::vector<qe::Vec2> mirrored(const std::vector<qe::Vec2>& points);

// Pocket rectangles in scene coordinates.
const std::array<qe::Rect, kPockets>& pocketRects();
// The first pocket whose rectangle holds the point, skipping the centre (which only the centre
// rule awards), or -1.
int pocketAt(qe::Vec2 scenePoint);

// The centre rule: the ball's position in the board's node has come down into the centre tube.
bool inCentreTube(qe::Vec2 ballInBoard);
// The time the ball takes from the tube to the bucket: longer while the bucket comes towards
// the centre and is near it (x and the previous frame's x in the board's node).
double centreFallSeconds(float bucketX, float bucketPrevX);

// What a pocket gives.
enum class PrizeKind { FreeDrop, Life, Coins, Booster };
struct Prize {
    PrizeKind kind = PrizeKind::Coins;
    StockBooster booster = StockBooster::ColourBubble;
    int icon = 0;  // the prize icon "success_%d", 1 to 17
};
// The prize of a pocket; draw is the random value of pockets 3 and 5, whose value mod 10 picks
// the booster in the order of StockBooster; the centre gives a colour bubble.
Prize prizeOf(int pocket, int draw);
// "free_drop", "life", "coins:28", "booster:parrot", ...
std::string prizeName(const Prize& prize);
// Adds the prize to the profile: one free drop, one stored life, 28 coins, one booster.
void grantPrize(const Prize& prize);

}  // namespace jackpot
