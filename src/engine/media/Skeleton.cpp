/*
 * Plays a skeleton's animations on a fixed set of tracks, each with a current entry and a queue of
 * entries to follow. A scheduled callback moves the busy tracks on, and completed passes are told
 * to a handler, which may change the tracks in turn. Without a handler, frames may be left owing
 * in owed_, so code that reads or changes track state calls settle() first. busy_ has one bit per
 * track with something to play, and a track's generation number shows when it was replaced or
 * cleared.
 */
#include "engine/media/Skeleton.h"

#include <limits>

#include "engine/base/ResourceMisses.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"

namespace qe {
namespace {

constexpr std::string_view kScheduleKey = "\x01skeleton";
// Later than any time a track can reach, so an event set to it does not happen.
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

Skeleton* Skeleton::create(std::string_view skeletonFile, std::string_view atlasFile, float scale) {
    return qe::create<Skeleton>(skeletonFile, atlasFile, scale);
}

Skeleton* Skeleton::create(std::string_view basePath, float scale) {
    return qe::create<Skeleton>(basePath, basePath, scale);
}

bool Skeleton::init() { return Node::init(); }

bool Skeleton::init(std::string_view skeletonFile, std::string_view atlasFile, float scale) {
    if (!Node::init()) return false;
    // Set before loading, because the report of a miss names it.
    file_ = skeletonFileName(skeletonFile);
    data_ = loadSkeletonData(skeletonFile, atlasFile);
    if (!data_) {
        reportMiss("skeleton", file_);
        // A missing skeleton still makes a usable node: data_ stays null and the animation and
        // skin lookups test for that.
        return true;
    }
    setContentSize(data_->size.width * scale, data_->size.height * scale);
    return true;
}

void Skeleton::onEnter() {
    Node::onEnter();
    // A node that enters again keeps the schedule it has.
    if (isScheduled(kScheduleKey)) return;
    Scheduler::Options o;
    o.paused = !isActive();
    // With a handler no debt is given, so that passes are told as they complete and not when
    // someone next asks.
    o.debt = onComplete_ ? nullptr : &owed_;
    Director::instance().scheduler().schedule(this, kScheduleKey, [this](float dt) { advance(dt); }, o);
}

void Skeleton::setCompletionHandler(CompletionHandler h) {
    // Frames owed so far are played under the old setting, so the new handler is not told of
    // passes that ended before it was set.
    settle();
    onComplete_ = std::move(h);
    Director::instance().scheduler().setDebt(this, kScheduleKey, onComplete_ ? nullptr : &owed_);
}

void Skeleton::settle() const {
    // Only the lazily kept state changes: what the skeleton answers stays what it would be.
    auto* self = const_cast<Skeleton*>(this);
    // With nothing on any track the frames owed change nothing.
    if (busy_ == 0) self->owed_.forgive();
    else self->owed_.settle();
}

// Nothing, with a miss reported, for an unknown animation or a track out of range. The track is
// added to the report only when the animation exists, which shows which of the two was wrong. A
// negative delay becomes 0.
std::optional<Skeleton::Entry> Skeleton::entryFor(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationInfo* info = data_ ? data_->animation(name) : nullptr;
    if (!info || track < 0 || track >= kTrackCount) {
        std::string what = file_ + ":" + std::string(name);
        if (info) what += " (track " + std::to_string(track) + ")";
        reportMiss("animation", what);
        return std::nullopt;
    }
    return Entry{info->name, info->duration, loop, delay < 0.f ? 0.0 : double(delay)};
}

bool Skeleton::setAnimation(int track, std::string_view name, bool loop) {
    // Made before anything is touched, so a failed call leaves the track playing as it was.
    std::optional<Entry> e = entryFor(track, name, loop, 0.f);
    if (!e) return false;
    // Replacing the only track that plays: the frames owed would only have moved it on, and
    // left the set-up pose once it had an entry.
    if ((busy_ & ~(1u << track)) == 0 && tracks_[track].current && owed_.owed()) {
        owed_.forgive();
        setupPose_ = false;
    }
    settle();
    Track& t = tracks_[track];
    t.current = std::move(e);
    t.time = 0.0;
    t.passes = 0;
    t.idle = 0.0;
    t.queue.clear();
    // Tells an advanceTrack now waiting on a handler that its entry was replaced, so it does not
    // spend the rest of the frame on the new one.
    ++t.generation;
    busy_ = static_cast<std::uint8_t>(busy_ | 1u << track);
    return true;
}

bool Skeleton::queueAnimation(int track, std::string_view name, bool loop, float delay) {
    settle();
    std::optional<Entry> e = entryFor(track, name, loop, delay);
    if (!e) return false;
    tracks_[track].queue.push_back(std::move(*e));
    busy_ = static_cast<std::uint8_t>(busy_ | 1u << track);
    return true;
}

void Skeleton::clearTrack(int track) {
    settle();
    if (track < 0 || track >= kTrackCount) return;
    Track& t = tracks_[track];
    // Carried over the reset: a plain new Track would lose the count by which a running
    // advanceTrack sees the change.
    unsigned generation = t.generation + 1;
    t = Track{};
    t.generation = generation;
    busy_ = static_cast<std::uint8_t>(busy_ & ~(1u << track));
}

void Skeleton::clearTracks() {
    for (int i = 0; i < kTrackCount; ++i) clearTrack(i);
}

void Skeleton::setToSetupPose() {
    settle();
    // Lasts until a track with a current entry is next advanced, which clears the flag.
    setupPose_ = true;
}

bool Skeleton::setSkin(std::string_view name) {
    if (!data_ || !data_->hasSkin(name)) {
        reportMiss("skin", file_ + ":" + std::string(name));
        return false;
    }
    skin_ = name;
    return true;
}

std::string Skeleton::animationOn(int track) const {
    settle();
    if (track < 0 || track >= kTrackCount || !tracks_[track].current) return {};
    return tracks_[track].current->name;
}

double Skeleton::trackTime(int track) const {
    settle();
    if (track < 0 || track >= kTrackCount || !tracks_[track].current) return 0.0;
    const Track& t = tracks_[track];
    // A single entry holds its last pose once played through.
    if (!t.current->loop && t.time > t.current->duration) return t.current->duration;
    // A loop's time is not wrapped: 2.5 seconds into a 1 second loop reads 2.5.
    return t.time;
}

bool Skeleton::isLooping(int track) const {
    settle();
    return track >= 0 && track < kTrackCount && tracks_[track].current && tracks_[track].current->loop;
}

std::size_t Skeleton::queuedCount(int track) const {
    settle();
    if (track < 0 || track >= kTrackCount) return 0;
    return tracks_[track].queue.size();
}

bool Skeleton::isTrackComplete(int track) const {
    settle();
    if (track < 0 || track >= kTrackCount || !tracks_[track].current) return false;
    const Track& t = tracks_[track];
    // A looping entry never counts as complete, however many passes it has made.
    return !t.current->loop && t.passes > 0;
}

bool Skeleton::hasAnimation(std::string_view name) const { return data_ && data_->animation(name); }

double Skeleton::animationDuration(std::string_view name) const {
    const SkeletonAnimationInfo* info = data_ ? data_->animation(name) : nullptr;
    // -1 marks an unknown animation, as 0 can be a real duration.
    return info ? info->duration : -1.0;
}

void Skeleton::advance(double dt) {
    // Earlier frames come first, so that time is played in order.
    settle();
    play(dt);
}

void Skeleton::play(double dt) {
    // Empty until a handler is about to be called. From then on it keeps this skeleton alive to
    // the end of the loop, even if the handler lets go of it.
    Ref<Skeleton> keep;
    // A handler may fill or clear a later track: each track's bit is read at its turn.
    for (int i = 0; i < kTrackCount; ++i)
        if (busy_ >> i & 1u) advanceTrack(i, dt * timeScale_, keep);
}

void Skeleton::complete(int track, const std::string& name) {
    if (onComplete_) {
        // Called through a copy, because the handler may set another one and so replace
        // onComplete_ while it runs.
        CompletionHandler handler = onComplete_;
        handler(track, name);
    }
}

void Skeleton::advanceTrack(int index, double left, Ref<Skeleton>& keep) {
    Track& t = tracks_[index];
    // Each turn reaches the next event (a pass completed, a queued entry started) or the
    // end of the time; a handler may change the track, which the next turn then sees.
    for (int guard = 0; guard < 100000; ++guard) {
        if (!t.current) {
            if (t.queue.empty()) return;
            // Waiting on an empty track: with a delay of 0.5, 0.3 already idle and 0.3 left, the
            // need is 0.2, so the entry starts now with 0.1 still to play.
            double need = t.queue.front().delay - t.idle;
            if (left + kTimeEpsilon < need) {
                t.idle += left;
                return;
            }
            if (need > 0.0) left = left > need ? left - need : 0.0;
            t.current = std::move(t.queue.front());
            t.queue.pop_front();
            t.time = 0.0;
            t.passes = 0;
            t.idle = 0.0;
            continue;
        }
        setupPose_ = false;
        const Entry& e = *t.current;
        // Both events are on the current entry's clock. The queued entry is due at the duration
        // plus its delay, whether the current one loops or not.
        double nextStart = t.queue.empty() ? kNever : e.duration + t.queue.front().delay;
        double nextPass = kNever;
        if (e.loop) {
            // A loop of zero length gets no next pass, which would otherwise fall due again at
            // once without end.
            if (e.duration > 0.0) nextPass = (t.passes + 1) * e.duration;
        } else if (t.passes == 0) {
            nextPass = e.duration;
        }
        double target = t.time + left;
        double event = nextStart < nextPass ? nextStart : nextPass;
        if (event > target + kTimeEpsilon) {
            t.time = target;
            return;
        }
        // The time beyond the event is kept for the next turn. A 1 second loop at 0.8 with 0.5
        // left has its target at 1.3: it stops at 1.0, completes a pass, and goes on with 0.3.
        left = target - event > 0.0 ? target - event : 0.0;
        t.time = event;
        // On a tie the pass goes first, so an entry's completion is told before the queued one
        // takes its place.
        if (nextPass <= nextStart) {
            ++t.passes;
            unsigned generation = t.generation;
            // Copied, since the handler may replace the entry that `e` refers to.
            std::string name = e.name;
            if (!keep) keep = this;
            complete(index, name);
            if (t.generation != generation) left = 0.0;  // replaced from the handler: it starts now
        } else {
            // The remaining time goes on into the new entry, so a sequence does not lose part of a
            // frame at each change.
            t.current = std::move(t.queue.front());
            t.queue.pop_front();
            t.time = 0.0;
            t.passes = 0;
        }
    }
}

}  // namespace qe
