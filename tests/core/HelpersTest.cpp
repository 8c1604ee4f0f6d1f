/*
 * Checks helpers that build numbered animations, draw distinct random integers and place sprites
 * by frame name. The animation and sprite tests go through process-wide caches, so each takes back
 * what it put there before it ends. The random tests can't predict an order, so they sort the
 * result or check its range instead.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include "CoreFixture.h"
#include "core/FrameHelpers.h"
#include "core/RandomDraws.h"
#include "engine/action/Animation.h"
#include "engine/node/Sprite.h"
#include "engine/node/SpriteFrame.h"
#include "engine/node/SpriteFrameCache.h"
#include "engine/base/ResourceMisses.h"

namespace {

using core_test::CoreTest;
using Helpers = CoreTest;

std::vector<std::string> frameNames(const qe::Animation* a) {
    std::vector<std::string> names;
    for (const auto& f : a->frames())
        names.push_back(f.name);
    return names;
}

// Frame numbers run from 1 to the count and start at offset % count + 1. Offset 2 of 4 begins at
// leaf3 and wraps to leaf1 after leaf4; offset 7 of 3 gives 7 % 3 = 1 and begins at x2.
TEST_F(Helpers, NumberedAnimationsStartAtTheOffsetAndWrapRound) {
    qe::Animation* a = addAnimation("leaf", 4, 0.1f, "k", 2);
    EXPECT_EQ(frameNames(a), (std::vector<std::string>{"leaf3.png", "leaf4.png", "leaf1.png", "leaf2.png"}));
    EXPECT_EQ(qe::AnimationCache::instance().find("k"), a);
    EXPECT_NEAR(a->duration(), 0.4, 1e-6);
    EXPECT_EQ(a->loops(), 1u);
    EXPECT_EQ(frameNames(addAnimation("x", 3, 0.1f, "k0", 0)), (std::vector<std::string>{"x1.png", "x2.png", "x3.png"}));
    EXPECT_EQ(frameNames(addAnimation("x", 3, 0.1f, "k7", 7)), (std::vector<std::string>{"x2.png", "x3.png", "x1.png"}));
    EXPECT_EQ(frameNames(AulaReverseAnimation("x", 3, 0.05f, "r")), (std::vector<std::string>{"x3.png", "x2.png", "x1.png"}));
    // The cache outlives the test, so its entries are dropped to keep keys such as "k" from being
    // found later.
    qe::AnimationCache::instance().clear();
}

TEST_F(Helpers, DistinctDrawsAreARandomOrderOfTheRange) {
    int out[5] = {};
    // The upper bound is exclusive: bound 6 leaves 1 to 5, so five distinct draws must use each
    // value once.
    EXPECT_EQ(DeveArray(out, 5, 6), 5);
    std::vector<int> sorted(out, out + 5);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));

    int wide[3] = {};
    EXPECT_EQ(DeveArray(wide, 3, 100), 3);
    for (int v : wide)
        EXPECT_TRUE(v >= 1 && v <= 99);
    EXPECT_EQ(JogadorArray(wide[0], wide, 3), 0);
    // The result is 0 for a value in the array and 1 for one that is absent. Draws are distinct,
    // so wide[0] can't occur in the two elements after it.
    EXPECT_EQ(JogadorArray(wide[0], wide + 1, 2), 1);
}

// More values than the range holds, or an empty range, would never end or divide by zero.
TEST_F(Helpers, DistinctDrawsAreClampedToWhatTheRangeHolds) {
    int out[6] = {9, 9, 9, 9, 9, 9};
    // Bound 4 leaves three values for six slots. The count returned is 3, and the slots beyond it
    // change from 9 to 0.
    EXPECT_EQ(DeveArray(out, 6, 4), 3);
    std::vector<int> drawn(out, out + 3);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(out + 3, out + 6), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(DeveArray(out, 2, 0), 0);
    EXPECT_EQ(DeveArray(out, 2, 1), 0);
    EXPECT_EQ(DeveArray(out, 2, -3), 0);
    // The earlier draw left 1, 2 or 3 here, so a 0 shows that the output is cleared even when
    // nothing can be drawn.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(DeveArray(nullptr, 2, 5), 0);
}

TEST_F(Helpers, SpritesArePlacedByFrameName) {
    auto& frames = qe::SpriteFrameCache::instance();
    frames.add(qe::SpriteFrame::create("coin3.png", "sheet.png", {0, 0, 40, 30}));
    auto* parent = qe::Node::create();
    qe::Sprite* a = JornalChildByReclamarPoint(parent, "coin3.png", {10, 20});
    qe::Sprite* b = addFrameLibraGuardaPoint(parent, "coin3.png", {1, 2}, {0, 1});
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->position(), (qe::Vec2{10, 20}));
    EXPECT_EQ(a->anchor(), (qe::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(b->anchor(), (qe::Vec2{0, 1}));
    EXPECT_EQ(b->sourceName(), "coin3.png");
    // This overload joins prefix and number into "coin3.png", so it must find the same frame as
    // the full name.
    EXPECT_EQ(getDisplayCentenas("coin", 3), frames.find("coin3.png"));
    EXPECT_EQ(getDisplayCentenas(std::string("coin3.png")), frames.find("coin3.png"));
    qe::ResourceMisses::instance().expect("frame", "coin4.png");
    EXPECT_EQ(getDisplayCentenas("coin", 4), nullptr);
    frames.remove("coin3.png");
}

}  // namespace
