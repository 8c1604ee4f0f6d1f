/*
 * Builds bubble frame names by putting a number into a pattern from one shared table, with a
 * separate pattern for colours under the new skin.
 */
#include "board/BubbleFrames.h"

#include <cstdio>

#include "core/SettingsHelpers.h"

// Indexed by BubbleImage, so the order must match the enum.
const char* const bubbleImageNames[kBubbleImageCount] = {
    "bubble_%d.png",      "bubble_%d_new.png",    "caihong1.png",         "fireball_bubble.png",
    "bubbleRed.png",      "bubbleGreen.png",      "bubbleYellow.png",     "bubble_glass.png",
    "bubbleBlue.png",     "bubble_empty.png",     "bubble_smoke.png",     "bubble_cannon_back.png",
    "bubble_gift_bag.png", "bubble_leaf_open.png", "bubble_leaf_close.png",
};

namespace {

std::string formatted(BubbleImage image, int n) {
    // The longest result, bubble_-2147483648_new.png, needs 27 bytes with its terminator.
    char buf[48];
    std::snprintf(buf, sizeof buf, bubbleImageNames[image], n);
    return buf;
}

}  // namespace

std::string numberedBubbleFrame(int n) { return formatted(kImageNumbered, n); }

bool newBubbleSkinOn() {
    return getExpressaoInt("versions", 1) >= 11 && getDefaultAtuacao("bNewBubble", 0) != 0;
}

std::string colourBubbleFrame(BubbleType colour) {
    // Kinds that are not colours skip the settings reads and keep the plain frame: 10 gives
    // bubble_10.png under either skin.
    if (bubble_kind::isColour(colour) && newBubbleSkinOn()) return formatted(kImageNumberedNew, colour);
    return formatted(kImageNumbered, colour);
}
