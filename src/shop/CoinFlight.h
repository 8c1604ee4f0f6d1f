#pragma once
// The coin flight of the scenes that credit coins on screen: twelve coins fly one after another
// along a curve from one point to another, each landing with a sound and a spark.

#include <array>

#include "engine/base/Geometry.h"

namespace qe {
class Node;
class Sprite;
}  // namespace qe

// The scene's coin sprites, made hidden on its first flight (drawing order 100); the last
// carries the scene's end-of-flight timer.
using CoinSprites = std::array<qe::Sprite*, 20>;

// Starts the flight in scene; returns the timer sprite, its actions stopped.
qe::Sprite* flyCoins(qe::Node* scene, CoinSprites& coins, qe::Vec2 from, qe::Vec2 to);
