#pragma once

#include <string>

#include "board/BubbleType.h"

// The bubble frame names every board file shares.
enum BubbleImage {
    kImageNumbered,       // "bubble_%d.png"
    kImageNumberedNew,    // "bubble_%d_new.png"
    kImageRainbow,        // "caihong1.png"
    kImageFireball,       // "fireball_bubble.png"
    kImageRed,            // "bubbleRed.png"
    kImageGreen,          // "bubbleGreen.png"
    kImageYellow,         // "bubbleYellow.png"
    kImageGlass,          // "bubble_glass.png"
    kImageBlue,           // "bubbleBlue.png"
    kImageEmpty,          // "bubble_empty.png"
    kImageSmoke,          // "bubble_smoke.png"
    kImageCannonBack,     // "bubble_cannon_back.png"
    kImageGiftBag,        // "bubble_gift_bag.png"
    kImageLeafOpen,       // "bubble_leaf_open.png"
    kImageLeafClose,      // "bubble_leaf_close.png"
    kBubbleImageCount
};

extern const char* const bubbleImageNames[kBubbleImageCount];

// "bubble_%d.png" with n.
std::string numberedBubbleFrame(int n);
// The colour's frame in the skin of the profile: the new skin needs "versions" 11 or more
// and "bNewBubble" on (both read at each call).
std::string colourBubbleFrame(BubbleType colour);
bool newBubbleSkinOn();
