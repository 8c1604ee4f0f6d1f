/*
 * Gives a bubble the look that belongs to its type: frame, tilt and, for some types, an endless
 * animation. initWithType creates the sprite, asks EmbreveStringByType for the frame name and
 * looks in kLoops for a loop to run. GetActionByPoucosaudavel hands out the same kind of loop for
 * board lanterns, started from the first frame. The shadow methods keep one hidden child sprite
 * that can be found again later.
 */
#include "board/BlackboardBlack.h"

#include "board/BoardConstants.h"
#include "board/BoardRandom.h"
#include "board/BubbleFrames.h"
#include "core/FrameHelpers.h"
#include "engine/action/Actions.h"

namespace {

struct LanternLoop {
    BubbleType kind;
    const char* base;
    int frames;
    float seconds;
    int startSpan;  // the start frame is int(r x startSpan), wrapped by the frame count
};

// A startSpan above the frame count still gives a valid start after wrapping: for the vine
// lantern, r = 0.5 gives int(9.5) = 9, which wraps to 4 of its 5 frames.
constexpr LanternLoop kLoops[] = {
    {BUBBLE_FIRE_LANTERN, "InHandFireEffect_Atlas", 7, 0.08f, 7},
    {BUBBLE_WATER_LANTERN, "InHandWaterEffect_", 7, 0.1f, 7},
    {BUBBLE_VINE_LANTERN, "InHandVineEffect_Atlas", 5, 0.15f, 19},
    {BUBBLE_SUN_LANTERN, "yellowAni_", 5, 0.15f, 5},
    {BUBBLE_CLOUD, "StationaryIdleEffect_Atlas", 12, 0.13f, 12},
};

const LanternLoop* loopOf(BubbleType t) {
    for (const LanternLoop& l : kLoops)
        if (l.kind == t) return &l;
    return nullptr;
}

qe::Action* loopAction(const LanternLoop& l, int start) {
    // The key holds both type and start, so loops that begin on different frames do not share a
    // name. The start is not wrapped here, so 4 and 9 give separate keys.
    const std::string key = std::string("bubble_loop_") + std::to_string(l.kind) + "_" + std::to_string(start);
    return qe::act::repeatForever(qe::act::animate(addAnimation(l.base, l.frames, l.seconds, key.c_str(), start)));
}

bool hasOwnNumberedFrame(BubbleType t) {
    return (t >= 1 && t <= 4) || t == 6 || t == 7 || t == 8 || (t >= 11 && t <= 14) || t == 23 || t == 24 ||
           t == 30 || t == 31 || t == 34 || t == 35 || (t >= 42 && t <= 44) || t == 64 || t == 65 || t == 70 ||
           t == 71 || t == 85 || t == 86 || bubble_kind::isCountdown(t);
}

}  // namespace

BlackboardBlack* BlackboardBlack::create() { return qe::create<BlackboardBlack>(); }

bool BlackboardBlack::init() { return qe::Sprite::init(); }

std::string BlackboardBlack::EmbreveStringByType(BubbleType t) {
    if (t == BUBBLE_NONE || t == BUBBLE_PANDA_FIGURE) return bubbleImageNames[kImageEmpty];
    // Tested before the picture groups below, so a type listed in hasOwnNumberedFrame gets its
    // numbered or colour frame even if it also belongs to one of them.
    if (hasOwnNumberedFrame(t)) return bubble_kind::isColour(t) ? colourBubbleFrame(t) : numberedBubbleFrame(t);
    if (t == BUBBLE_SUN_LANTERN || t == BUBBLE_YELLOW_LANTERN) return bubbleImageNames[kImageYellow];
    if (t == BUBBLE_GLASS) return bubbleImageNames[kImageGlass];
    if (bubble_kind::isGiftBag(t)) return bubbleImageNames[kImageGiftBag];
    if (bubble_kind::isSmoke(t)) return bubbleImageNames[kImageSmoke];
    if (bubble_kind::isCannon(t)) return bubbleImageNames[kImageCannonBack];
    if (t == BUBBLE_RAINBOW) return bubbleImageNames[kImageRainbow];
    if (t == BUBBLE_LEAF_HIDDEN) return bubbleImageNames[kImageLeafOpen];
    // An empty name means no frame is known for the type; initWithType then leaves the sprite's
    // frame unset.
    return {};
}

BlackboardBlack* BlackboardBlack::initWithType(BubbleType t) {
    BlackboardBlack* b = create();
    if (b == nullptr) return nullptr;
    b->setType(t);
    const std::string frame = EmbreveStringByType(t);
    if (!frame.empty()) b->setFrame(frame);
    // The two lists mirror each other: 30, 34 and 43 tilt one way, and 31, 35 and 44 by the same
    // angle the other way.
    if (t == 30 || t == 34 || t == 43) b->setRotation(61.f);
    if (t == 31 || t == 35 || t == 44) b->setRotation(-61.f);
    if (const LanternLoop* l = loopOf(t)) {
        // Neighbouring lanterns start out of step.
        board_random::reseedFromClock();
        const double r = board_random::unit();
        b->runAction(loopAction(*l, static_cast<int>(r * l->startSpan)));
    }
    return b;
}

qe::Action* BlackboardBlack::GetActionByPoucosaudavel(BubbleType t) {
    if (!bubble_kind::isBoardLantern(t)) return nullptr;
    // loopOf is used without a null check, so each type that isBoardLantern accepts needs an entry
    // in kLoops.
    return loopAction(*loopOf(t), 0);
}

qe::Sprite* BlackboardBlack::addShadow(const char* frame, qe::Vec2 at) {
    qe::Sprite* s = qe::Sprite::createWithFrameName(frame);
    s->setPosition(at);
    // Starts hidden, so the caller has to show it when it is wanted.
    s->setVisible(false);
    addChild(s, 99, board::kShadowTag);
    shadow_ = s;
    return s;
}

qe::Node* BlackboardBlack::shadow() const {
    // The stored pointer counts only while the sprite is still a child of this bubble. After
    // removeAllChildren, for example, the search by tag decides instead.
    if (shadow_ && shadow_->parent() == this) return shadow_.get();
    return childByTag(board::kShadowTag);
}
