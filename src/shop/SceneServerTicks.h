#pragma once
// What the home and level scenes share of the server features: they adopt the small promotion
// block and drive the one-second tick of the server clock and of the settings-panel promotion
// icon.

namespace qe {
class Node;
}

// Moves the small promotion block into the scene at the drawing order (placement mode -1,
// hidden, at (0, -480), scale 1, its one-second refresh restarted) and schedules the scene's
// one-second server tick.
void attachServerTicks(qe::Node* scene, int promotionBlockZ);
