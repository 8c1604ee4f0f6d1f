#pragma once
// What the scenes that take purchases share: the purchase poller, the coin shop they open and
// their coin credit.

namespace qe {
class Node;
}
class StoreCoinsData;
class StoreCoinsLayer;

// Takes the shared purchase poller from its former parent into the scene (drawing order 11);
// the scene's own tick then calls its poll. Returns the poller.
StoreCoinsData* adoptPurchasePoller(qe::Node* scene);
// Adopts the poller and polls it every interval seconds; the same tick runs the shop's offer
// countdown while the scene holds the shop.
void attachPurchasePoll(qe::Node* scene, float interval);
// Opens the coin shop in the scene. The first call (held null) adds the shared shop at the
// drawing order and reloads its timeline; returns the shop to hold.
StoreCoinsLayer* openCoinShop(qe::Node* scene, StoreCoinsLayer* held, int z);
// Credits coins to the profile (capped, durable) and keeps the held shop's rows and counter
// in step.
void creditSceneCoins(int coins, StoreCoinsLayer* held);
