/*
 * Builds animations and sprites from frame names. Both animation builders form their names with
 * numberedFrame and pass the result through cache, which stores it and returns the same pointer.
 */
#include "core/FrameHelpers.h"

#include "engine/action/Animation.h"
#include "engine/node/Sprite.h"
#include "engine/node/SpriteFrameCache.h"

namespace {

// A null name counts as empty, since building a std::string from a null pointer is undefined.
std::string numberedFrame(const char* name, int n) {
    return std::string(name != nullptr ? name : "") + std::to_string(n) + ".png";
}

qe::Animation* cache(qe::Animation* animation, const char* key) {
    qe::AnimationCache::instance().add(key != nullptr ? key : "", animation);
    return animation;
}

}  // namespace

qe::Animation* addAnimation(const char* name, int length, float delay, const char* key, int start) {
    auto* animation = qe::Animation::create();
    // With start 2 and length 4, i runs from 2 to 5 and the frames are 3, 4, 1, 2. A length of 0
    // skips the loop, so the remainder never divides by zero.
    for (int i = start; i < start + length; ++i) {
        int k = i % length;
        // The remainder takes the sign of i: for i = -1 and length 4 it is -1, which becomes 3 and
        // gives frame 4.
        if (k < 0)
            k += length;
        animation->addFrame(numberedFrame(name, k + 1), delay);
    }
    return cache(animation, key);
}

qe::Animation* AulaReverseAnimation(const char* name, int count, float delay, const char* key) {
    auto* animation = qe::Animation::create();
    for (int k = count; k >= 1; --k)
        animation->addFrame(numberedFrame(name, k), delay);
    return cache(animation, key);
}

qe::Sprite* addFrameLibraGuardaPoint(qe::Node* parent, const char* frame, qe::Vec2 position,
                                     qe::Vec2 anchor) {
    auto* sprite = qe::Sprite::createWithFrameName(frame != nullptr ? frame : "");
    sprite->setPosition(position);
    sprite->setAnchor(anchor);
    // Without a parent the sprite is returned unattached, and the caller has to add it to a node.
    if (parent != nullptr)
        parent->addChild(sprite);
    return sprite;
}

qe::Sprite* JornalChildByReclamarPoint(qe::Node* parent, const char* frame, qe::Vec2 position) {
    return addFrameLibraGuardaPoint(parent, frame, position, {0.5f, 0.5f});
}

qe::SpriteFrame* getDisplayCentenas(const char* name, int n) {
    return qe::SpriteFrameCache::instance().frame(numberedFrame(name, n));
}

qe::SpriteFrame* getDisplayCentenas(const std::string& name) {
    return qe::SpriteFrameCache::instance().frame(name);
}
