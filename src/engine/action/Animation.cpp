/*
 * Builds lists of named, timed frames and keeps finished animations under string keys. Only names
 * and delays are held here; turning a name into a sprite frame is left to the action that plays
 * the list. The cache holds a reference to each animation, so an entry lives at least until it is
 * removed, replaced or cleared.
 */
#include "engine/action/Animation.h"

#include "engine/base/ResourceMisses.h"

namespace qe {

Animation* Animation::create() { return qe::create<Animation>(); }

Animation* Animation::create(const std::vector<std::string>& frameNames, double delayPerFrame) {
    Animation* a = create();
    for (const auto& n : frameNames) a->addFrame(n, delayPerFrame);
    return a;
}

Animation* Animation::fromPattern(std::string_view pattern, int first, int last, double delayPerFrame) {
    Animation* a = create();
    // Without a "%d" the name is added unchanged once per number.
    const std::size_t at = pattern.find("%d");
    const int step = last < first ? -1 : 1;
    // The end test follows the add, so both ends are included: "f%d" from 3 to 1 gives f3, f2, f1,
    // and first == last gives one frame.
    for (int i = first;; i += step) {
        std::string name(pattern);
        if (at != std::string_view::npos) name.replace(at, 2, std::to_string(i));
        a->addFrame(name, delayPerFrame);
        if (i == last) break;
    }
    return a;
}

void Animation::addFrame(std::string_view frameName, double delay) {
    // A negative delay counts as 0, so it can't shorten the total.
    frames_.push_back({std::string(frameName), delay < 0.0 ? 0.0 : delay});
}

double Animation::duration() const {
    double d = 0.0;
    for (const auto& f : frames_) d += f.delay;
    return d;
}

Animation* Animation::reversed() const {
    Animation* a = create();
    a->frames_.assign(frames_.rbegin(), frames_.rend());
    a->restore_ = restore_;
    a->loops_ = loops_;
    return a;
}

AnimationCache& AnimationCache::instance() {
    // Allocated and never deleted, so it stays usable while other statics are destroyed at exit.
    static auto* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::add(std::string_view key, Animation* animation) {
    // A null animation is ignored and leaves an existing entry in place; otherwise the new one
    // replaces it.
    if (animation) animations_.insert_or_assign(std::string(key), Ref<Animation>(animation));
}

Animation* AnimationCache::find(std::string_view key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : it->second.get();
}

Animation* AnimationCache::get(std::string_view key) const {
    Animation* a = find(key);
    if (!a) reportMiss("animation", key);
    return a;
}

void AnimationCache::remove(std::string_view key) {
    auto it = animations_.find(key);
    if (it != animations_.end()) animations_.erase(it);
}

void AnimationCache::clear() { animations_.clear(); }

}  // namespace qe
