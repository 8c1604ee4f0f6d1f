// Frame animation on a sprite.
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Time.h"
#include "engine/node/Sprite.h"
#include "engine/node/SpriteFrameCache.h"

namespace qe {
namespace {

class Animate final : public FiniteAction {
public:
    // The length is fixed when the action is made: two frames of 0.1 s with 2 loops give 0.4 s.
    // Frames added to the animation later do not lengthen it.
    explicit Animate(Animation* a) : FiniteAction(a->duration() * a->loops()), anim_(a) { changesOnlyItsNode(); }

    void start(Node* target) override {
        FiniteAction::start(target);
        // On a target that is not a Sprite this is null, and update() and stop() then do nothing.
        sprite_ = dynamic_cast<Sprite*>(target);
        original_ = sprite_ ? sprite_->frame() : nullptr;
        shown_ = -1;
        // Names are looked up at the first start only; later runs of the same action reuse frames_
        // and starts_, which stay index for index in step.
        if (resolved_) return;
        resolved_ = true;
        double at = 0.0;
        auto& cache = SpriteFrameCache::instance();
        frames_.reserve(anim_->frames().size());
        starts_.reserve(anim_->frames().size());
        for (const auto& f : anim_->frames()) {
            frames_.emplace_back(cache.frame(f.name));  // a missing frame is reported once here
            starts_.push_back(at);
            at += f.delay;
        }
    }

    void update(double t) override {
        if (!sprite_ || frames_.empty()) return;
        const double loop = anim_->duration();
        int index = static_cast<int>(frames_.size()) - 1;
        // At t = 1 the remainder would wrap to 0 and show the first frame again, so the end keeps
        // the last index, as does an animation of zero length. With frames starting at 0 and 0.1
        // and 2 loops, t = 0.75 is 0.3 s, 0.1 s into the second loop, so index 1.
        if (t < 1.0 && loop > 0.0) {
            double e = std::fmod(t * duration(), loop);
            index = 0;
            while (index + 1 < static_cast<int>(starts_.size()) && starts_[index + 1] <= e + kTimeEpsilon) ++index;
        }
        if (index != shown_) {
            shown_ = index;
            // A frame that was not found leaves the previous picture on the sprite for its delay.
            if (frames_[static_cast<std::size_t>(index)]) sprite_->setFrame(frames_[static_cast<std::size_t>(index)].get());
        }
    }

    void stop() override {
        if (sprite_ && anim_->restoresOriginalFrame() && original_) sprite_->setFrame(original_.get());
        sprite_ = nullptr;
    }

private:
    Ref<Animation> anim_;
    Sprite* sprite_ = nullptr;
    Ref<SpriteFrame> original_;
    std::vector<Ref<SpriteFrame>> frames_;
    std::vector<double> starts_;
    int shown_ = -1;
    bool resolved_ = false;
};

}  // namespace

namespace act {

FiniteAction* animate(Animation* animation) { return animation ? make<Animate>(animation) : nullptr; }

}  // namespace act
}  // namespace qe
