/*
 * Plays the keys and events of a LayoutDocument on a node tree. start finds the node of each track
 * and registers the timeline for its target, displacing an earlier one; play or showFrame picks
 * the frames, and advance turns elapsed time into frames, entering each in turn. applyKeys then
 * writes the values for current_ to the nodes. Handlers may call back into the timeline, so
 * generation_ changes with each play or showFrame and tells a running advance that its work is out
 * of date.
 */
#include "engine/layout/Timeline.h"

#include <cmath>
#include <map>

#include "engine/base/ResourceMisses.h"
#include "engine/layout/Layout.h"
#include "engine/layout/NodeLookup.h"

namespace qe {
namespace {

// Which timeline drives which node, so that a new one replaces the old.
std::map<const Node*, Timeline*>& attached() {
    // Never deleted, so a timeline destroyed during program exit can still detach itself.
    static auto* m = new std::map<const Node*, Timeline*>();
    return *m;
}

// Its default frame count of 1 makes frame 0 valid, so a timeline whose file failed to load still
// runs, moving nothing.
std::shared_ptr<const LayoutDocument> emptyDocument(std::string_view file) {
    auto doc = std::make_shared<LayoutDocument>();
    doc->file = file;
    return doc;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Timeline* Timeline::load(std::string_view file) {
    std::shared_ptr<const LayoutDocument> doc = Layout::documentOrMiss(file);
    if (!doc) doc = emptyDocument(file);
    return create(std::move(doc));
}

Timeline* Timeline::create(std::shared_ptr<const LayoutDocument> document) {
    return qe::create<Timeline>(std::move(document));
}

bool Timeline::init(std::shared_ptr<const LayoutDocument> document) {
    if (!document) return false;
    document_ = std::move(document);
    file_ = document_->file;
    return true;
}

Timeline::~Timeline() { detach(); }

Timeline* Timeline::of(const Node* node) {
    auto it = attached().find(node);
    return it == attached().end() ? nullptr : it->second;
}

int Timeline::frameCount() const { return document_->timeline.frameCount; }

// Reports an outside frame and uses the nearest valid one: with 60 frames, 75 becomes 59 and -3
// becomes 0.
int Timeline::checked(int frame) {
    int last = frameCount() - 1;
    if (frame >= 0 && frame <= last) return frame;
    reportMiss("timeline-frame", file_ + ":" + std::to_string(frame));
    return frame < 0 ? 0 : last;
}

void Timeline::showFrame(int frame) {
    ++generation_;
    current_ = start_ = end_ = checked(frame);
    playing_ = false;
    paused_ = false;
    // Clearing paused_ as well keeps a later resume from setting a shown frame in motion.
    loop_ = false;
    applyKeys();
}

void Timeline::play(int start, int end, bool loop) {
    ++generation_;
    start_ = checked(start);
    end_ = checked(end);
    if (end_ < start_) end_ = start_;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    // No frame counts as entered yet, so the first advance enters the start frame and fires its
    // events, even with a dt of 0.
    entered_ = -1;
    current_ = start_;
    applyKeys();
}

// time_ and entered_ are kept, so resume goes on from the same point. A timeline that has finished
// or was never played cannot be paused.
void Timeline::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void Timeline::resume() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

// Maps steps since play to a frame. For frames 10 to 19, step 23 gives 13 when looping and holds
// at 19 when not.
int Timeline::frameAt(long long step) const {
    if (loop_) return start_ + int(step % (end_ - start_ + 1));
    long long f = start_ + step;
    return f > end_ ? end_ : int(f);
}

void Timeline::enter(int frame, unsigned generation) {
    current_ = frame;
    // Events first, then the last-frame handler; either may start something new.
    for (const TimelineEvent& e : document_->timeline.events) {
        if (e.frame < frame) continue;
        if (e.frame > frame) break;
        if (onEvent_) {
            // Called through a copy, since the handler may replace onEvent_ while it runs.
            EventHandler handler = onEvent_;
            handler(e.name, frame);
            if (generation_ != generation) return;
        }
    }
    if (frame != end_) return;
    // Cleared before the handler runs, so that a play() made inside it is not undone.
    if (!loop_) playing_ = false;
    if (onLastFrame_) {
        std::function<void()> handler = onLastFrame_;
        handler();
    }
}

double Timeline::advance(double dt) {
    if (replaced_) return dt;
    if (!playing_) return 0.0;
    Ref<Timeline> keep(this);  // a handler may stop it
    time_ += dt;
    // The small addition keeps rounding from losing a frame: 5.9999999 counts as 6. The loop below
    // visits every frame passed, so a long dt skips no events.
    auto reached = static_cast<long long>(std::floor(time_ * kFramesPerSecond + 1e-6));
    unsigned generation = generation_;
    while (entered_ < reached && playing_ && generation_ == generation && !replaced_) {
        ++entered_;
        enter(frameAt(entered_), generation);
    }
    // Skipped after a restart from a handler, as play and showFrame have already applied their own
    // frame.
    if (generation_ == generation && !replaced_) applyKeys();
    return 0.0;
}

void Timeline::start(Node* target) {
    Action::start(target);
    replaced_ = false;
    auto& map = attached();
    auto it = map.find(target);
    // The displaced timeline learns of it through this flag and hands back its whole dt at the
    // next advance.
    if (it != map.end() && it->second != this) it->second->replaced_ = true;
    map[target] = this;

    const auto& tracks = document_->timeline.tracks;
    trackNodes_.assign(tracks.size(), nullptr);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Node* n = searchNode(target, tracks[i].path);
        if (!n) {
            bool reported = false;
            // Several tracks may share a path; only the first of them reports the miss. The null
            // entry stays, keeping trackNodes_ in step with tracks.
            for (std::size_t k = 0; k < i && !reported; ++k) reported = tracks[k].path == tracks[i].path;
            if (!reported) reportNodeMiss(file_ + ":" + tracks[i].path);
        }
        trackNodes_[i] = n;
    }
    applyKeys();
}

void Timeline::stop() {
    // detach looks itself up by target_, so it goes before the base call.
    detach();
    trackNodes_.clear();
    Action::stop();
}

void Timeline::targetDestroyed() {
    // A timeline kept alive elsewhere must not stay registered under a freed node's address.
    detach();
    trackNodes_.clear();
    playing_ = false;
    Action::targetDestroyed();
}

void Timeline::detach() {
    auto& map = attached();
    if (!target_) return;
    auto it = map.find(target_);
    // A displaced timeline must leave its successor's entry alone.
    if (it != map.end() && it->second == this) map.erase(it);
}

void Timeline::applyKeys() {
    const auto& tracks = document_->timeline.tracks;
    for (std::size_t i = 0; i < trackNodes_.size() && i < tracks.size(); ++i) {
        Node* n = trackNodes_[i].get();
        const TimelineTrack& track = tracks[i];
        if (!n || track.keys.empty()) continue;
        // The keys around the current frame; before the first and after the last they hold.
        const TimelineKey* a = &track.keys.front();
        const TimelineKey* b = a;
        for (const TimelineKey& k : track.keys) {
            if (k.frame <= current_) a = b = &k;
            else {
                b = &k;
                break;
            }
        }
        if (current_ < track.keys.front().frame) b = a;
        // Keys at 10 and 20 with values 0 and 100 give t = 0.5 and 50 at frame 15. A single
        // holding key gives 0 and avoids dividing by zero.
        float t = (b->frame == a->frame) ? 0.f : float(current_ - a->frame) / float(b->frame - a->frame);
        auto v = [&](int i) { return lerp(a->value[i], b->value[i], t); };
        switch (track.property) {
        case TimelineProperty::Position: n->setPosition(v(0), v(1)); break;
        case TimelineProperty::Scale: n->setScale(v(0), v(1)); break;
        case TimelineProperty::Rotation: n->setRotation(v(0)); break;
        case TimelineProperty::Opacity: n->setOpacity(static_cast<std::uint8_t>(std::lround(v(0)))); break;
        // Visibility does not blend; the earlier key holds until the next is reached.
        case TimelineProperty::Visible: n->setVisible(a->value[0] != 0.f); break;
        case TimelineProperty::Color:
            n->setColor(Color3(static_cast<std::uint8_t>(std::lround(v(0))), static_cast<std::uint8_t>(std::lround(v(1))),
                               static_cast<std::uint8_t>(std::lround(v(2)))));
            break;
        }
    }
}

}  // namespace qe
