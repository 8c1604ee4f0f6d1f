#pragma once

// A booster or offer in the level's buy and use calls, with the price table of the booster
// purchase dialog.
enum ShowBuyToolType : int {
    BUY_TOOL_COLOR_BUBBLE = 0,
    BUY_TOOL_SUPER_SIGHT = 1,
    BUY_TOOL_SUPER_SWAP = 2,
    BUY_TOOL_ANTI_BADBOON = 3,
    BUY_TOOL_ANTI_DEATH = 4,
    BUY_TOOL_PARROT_BUBBLE = 5,
    BUY_TOOL_RED_LANTERN = 6,
    BUY_TOOL_GREEN_LANTERN = 7,
    BUY_TOOL_YELLOW_LANTERN = 8,
    BUY_TOOL_BLUE_LANTERN = 9,
    BUY_TOOL_ADD_BUBBLES = 10,
    BUY_TOOL_ANTI_DARK_POWERS = 11,
    BUY_TOOL_DELETE_FIVE_BUBBLES = 12,
    BUY_TOOL_SPARKLING_BLAST = 13,
    BUY_TOOL_FIREBALL = 14,
    BUY_TOOL_PLAY_ADD_BUBBLES = 15,
    BUY_TOOL_PLAY_LIGHTNING = 16,
};

// The three coin offers of the lives purchase dialog; the value is the offer button's tag.
enum BuyLivesType : int {
    BUY_LIVES_REFILL = 0,         // 99 coins: lives refilled to the cap
    BUY_LIVES_EXTRA_SLOT = 1,     // 199 coins: cap + 1 and refill
    BUY_LIVES_UNLIMITED_DAY = 2,  // 299 coins: unlimited lives for 24 hours
};

// What operateAllEducadoAndEducadamente does to a node tree.
enum OperateFlag : int {
    OPERATE_PAUSE = 0,
    OPERATE_RESUME = 1,
};

// The number of a one-time level tip of the tips guide (0 to 21), and of a play guide opened at
// the start of a level (0 to 4).
using ShowTipsGuideType = int;
using ShowPlayGuideType = int;
