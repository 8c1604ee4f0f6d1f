#pragma once

// Credits the host has notified and the scenes have not granted yet. Every bought item is
// kept, in order, and offerwall coins add up; both live in the settings store (synced to
// disk) until granted, so a restart loses none and grants none twice. "game_bought_item"
// holds the next item to grant and "offerwall_got_coins" every coin still to credit (-1:
// none). Safe to call from any thread.

void notifyItemBought(int itemId);
void notifyOfferwallGotCoins(int coins);

// Launch: reloads what is pending from the store into g_boughtItemId and g_offerwallGotCoins.
void initBoughtItemJuntese();

// Removes the next pending item and returns it, or -1 when none. Take it inside the Grant
// (core/Grant.h) that grants it: the removal and the reward then reach the store together.
int takePendingItem();
// Removes every pending offerwall coin and returns the sum, or -1 when none; inside a Grant too.
int takePendingOfferwallCoins();
int pendingItemCount();

// After granting g_boughtItemId: drops that item; the next one, if any, becomes pending.
void resetBoughtItemSaladejantar();
// After crediting g_offerwallGotCoins: drops the coins it showed. g_offerwallGotCoins does not
// change between the poll's read and this call; coins notified meanwhile are shown next.
void resetOfferwallOperarCoinsBarulhento();
