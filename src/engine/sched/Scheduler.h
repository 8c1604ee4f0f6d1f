#pragma once
// Per-frame and interval callbacks on virtual time, keyed by (target, key).
//
// Catch-up: a callback with interval I accumulates frame time; each frame it runs once per
// whole interval elapsed (I passed as dt), keeping the remainder, so its rate does not depend
// on the frame rate. It first runs one interval (or its delay) after being scheduled. Interval
// 0 means every frame, passed the frame's dt. Within a frame callbacks run by priority (lower
// first), then in scheduling order. A callback scheduled during a frame starts counting with
// the next frame; one unscheduled during a frame does not run again, even in that frame.
//
// An every-frame callback given a FrameDebt is not called at all: the frames it would have
// been called in (by the rules above, pauses included) are owed to the debt, which its owner
// settles when its state is looked at. A callback that stops owing during a frame whose turn
// it had not had yet runs in that frame after the others.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sched/FrameDebt.h"

namespace qe {

class Object;

class Scheduler {
public:
    using Fn = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = ~0u;

    struct Options {
        double interval = 0.0;               // seconds; 0 = every frame
        unsigned repeat = kRepeatForever;    // runs after the first; 0 = once
        double delay = 0.0;                  // > 0 replaces the first wait
        int priority = 0;                    // lower runs first
        bool paused = false;
        FrameDebt* debt = nullptr;           // every frame, repeating forever: frames owed to it
    };

    // Scheduling an existing (target, key) replaces it: new callback, timing starts anew, and
    // it moves to the end of its priority.
    void schedule(Object* target, std::string_view key, Fn fn, const Options& options);
    void schedule(Object* target, std::string_view key, Fn fn, double interval = 0.0) {
        Options o;
        o.interval = interval;
        schedule(target, key, std::move(fn), o);
    }
    void scheduleOnce(Object* target, std::string_view key, Fn fn, double delay);

    void unschedule(Object* target, std::string_view key);
    void unscheduleAll(Object* target);
    // Every callback of every target.
    void clear();
    bool isScheduled(const Object* target, std::string_view key) const;
    std::size_t count(const Object* target) const;
    std::size_t size() const;

    // Paused callbacks keep their accumulated time and do not advance.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;
    // A scheduled every-frame callback from now on owes its frames to `debt`, or (nullptr)
    // is called every frame again; what it owed stays with the debt it owed to.
    void setDebt(const Object* target, std::string_view key, FrameDebt* debt);

    // Marks the start of a frame: what is added from now on first runs in the next frame.
    void beginFrame() { ++epoch_; }
    // Runs one frame. Called by the director after beginFrame().
    void update(double dt);

    // Targets are not retained; a target being destroyed must unschedule itself (nodes do).
private:
    struct Entry {
        Object* target = nullptr;
        std::string key;
        Fn fn;
        double interval = 0.0;
        double untilNext = 0.0;
        unsigned remaining = kRepeatForever;  // runs left after the next one
        int priority = 0;
        std::uint64_t order = 0;
        std::uint64_t epoch = 0;              // update pass in which it was added
        bool paused = false;
        bool dead = false;
        FrameDebt* debt = nullptr;
        std::uint64_t owedFrom = 0;  // with a debt: the first pass not yet accounted to it
    };
    // The frame time of every pass since the oldest one a debt may still be owed, in runs.
    struct ClockRun {
        float dt;
        std::uint64_t first;  // pass
        std::uint64_t count;
    };
    static constexpr std::size_t kNoIndex = ~std::size_t{0};

    // Accounts to an entry's debt the passes it would have run in, up to now.
    void account(Entry& e, std::size_t index);
    // The last pass in which the entry at index (kNoIndex: not in entries_) has had its turn.
    std::uint64_t lastPassHad(std::size_t index) const;
    std::size_t indexOf(const Entry& e) const;
    Entry* entryOwing(const FrameDebt& debt);
    // Gives the entry the debt (nullptr: none), first accounting to the one it had.
    void bindDebt(Entry& e, std::size_t index, FrameDebt* debt);
    void markDead(Entry& e);
    void flushDebts();
    friend class FrameDebt;
    void collect(FrameDebt& debt);
    bool owes(const FrameDebt& debt) const;
    void forget(FrameDebt& debt);

    Entry* findLive(const Object* target, std::string_view key);
    const Entry* findLive(const Object* target, std::string_view key) const;
    void compact();
    void mergeIncoming();

    std::vector<Entry> entries_;   // sorted by (priority, order)
    std::vector<Entry> incoming_;  // added while updating, merged afterwards
    std::uint64_t pass_ = 0;              // update passes run (the current one while updating)
    std::ptrdiff_t cursor_ = -1;          // while updating: the entry whose turn it is
    std::vector<ClockRun> clock_;
    std::vector<std::size_t> called_;     // the entries without a debt, in run order
    bool calledStale_ = true;
    std::vector<std::size_t> late_;       // stopped owing during a pass before their turn
    // Most nodes schedule nothing: their pauses and clean-ups need not look through the lists.
    static bool mayHave(const Object* target);
    std::uint64_t nextOrder_ = 0;
    std::uint64_t epoch_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace qe
