#include "engine/sched/Scheduler.h"

#include <algorithm>

#include "engine/base/EntryList.h"
#include "engine/base/Time.h"

namespace qe {
namespace {

bool runsBefore(int pa, std::uint64_t oa, int pb, std::uint64_t ob) {
    return pa != pb ? pa < pb : oa < ob;
}

}  // namespace

Scheduler::Entry* Scheduler::findLive(const Object* target, std::string_view key) {
    if (!mayHave(target)) return nullptr;
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (!e.dead && e.target == target && e.key == key) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::findLive(const Object* target, std::string_view key) const {
    return const_cast<Scheduler*>(this)->findLive(target, key);
}

void Scheduler::schedule(Object* target, std::string_view key, Fn fn, const Options& o) {
    if (Entry* old = findLive(target, key)) {
        old->dead = true;
        dirty_ = true;
    }
    targets_.insert(target);
    Entry e;
    e.target = target;
    e.key = key;
    e.fn = std::move(fn);
    e.interval = o.interval > 0.0 ? o.interval : 0.0;
    e.untilNext = o.delay > 0.0 ? o.delay : e.interval;
    e.remaining = o.repeat;
    e.priority = o.priority;
    e.order = nextOrder_++;
    e.epoch = epoch_;
    e.paused = o.paused;
    if (e.interval <= 0.0 && e.remaining == kRepeatForever) e.debt = o.debt;
    if (updating_) {
        incoming_.push_back(std::move(e));
        return;
    }
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
    });
    entries_.insert(pos, std::move(e));
}

void Scheduler::scheduleOnce(Object* target, std::string_view key, Fn fn, double delay) {
    Options o;
    o.interval = delay;
    o.repeat = 0;
    o.delay = delay;
    schedule(target, key, std::move(fn), o);
}

void Scheduler::unschedule(Object* target, std::string_view key) {
    if (Entry* e = findLive(target, key)) {
        e->dead = true;
        dirty_ = true;
        if (!updating_) compact();
    }
}

void Scheduler::unscheduleAll(Object* target) {
    if (!mayHave(target)) return;
    bool any = false;
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target && !e.dead) {
                e.dead = true;
                any = true;
            }
    if (any) {
        dirty_ = true;
        if (!updating_) compact();
    }
}

void Scheduler::clear() {
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list) e.dead = true;
    dirty_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Object* target, std::string_view key) const {
    return findLive(target, key) != nullptr;
}

std::size_t Scheduler::count(const Object* target) const {
    if (!mayHave(target)) return 0;
    std::size_t n = 0;
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target) ++n;
    return n;
}

std::size_t Scheduler::size() const {
    std::size_t n = 0;
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead) ++n;
    return n;
}

void Scheduler::pauseTarget(Object* target) {
    if (!mayHave(target)) return;
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    if (!mayHave(target)) return;
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target) e.paused = false;
}

void Scheduler::setDebt(const Object* target, std::string_view key, FrameDebt* debt) {
    Entry* e = findLive(target, key);
    if (e && e->interval <= 0.0 && e->remaining == kRepeatForever) e->debt = debt;
}

bool Scheduler::isTargetPaused(const Object* target) const {
    if (!mayHave(target)) return false;
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target) return e.paused;
    return false;
}

void Scheduler::compact() {
    dropDeadEntries(entries_, updating_, dirty_, [this] { mergeIncoming(); });
    // Targets whose entries are gone stay known until they are many.
    if (targets_.size() <= 2 * (entries_.size() + incoming_.size()) + 64) return;
    targets_.clear();
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list) targets_.insert(e.target);
}

void Scheduler::mergeIncoming() {
    if (incoming_.empty()) return;
    std::vector<Entry> in;
    in.swap(incoming_);
    for (Entry& e : in) {
        if (e.dead) continue;
        auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
            return runsBefore(a.priority, a.order, b.priority, b.order);
        });
        entries_.insert(pos, std::move(e));
    }
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Entries are never moved or destroyed during the pass (additions wait in incoming_), so
    // a reference stays valid across the callback it makes.
    auto fire = [this](Entry& e, double passed) {
        e.fn(static_cast<float>(passed));
        if (e.dead) return;
        if (e.remaining == 0) {
            e.dead = true;
            dirty_ = true;
        } else if (e.remaining != kRepeatForever) {
            --e.remaining;
        }
    };
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.paused || e.epoch >= epoch_) continue;
        if (e.untilNext <= 0.0) {  // every frame
            if (e.debt) {
                e.debt->add(static_cast<float>(dt));
                if (!e.debt->full()) continue;
            }
            fire(e, dt);
            continue;
        }
        e.untilNext -= dt;
        if (e.untilNext > kTimeEpsilon) continue;
        if (e.interval <= 0.0) {  // a delay before every-frame calls has run out
            e.untilNext = 0.0;
            fire(e, dt);
            continue;
        }
        while (e.untilNext <= kTimeEpsilon && !e.dead && !e.paused) {
            e.untilNext += e.interval;
            fire(e, e.interval);
        }
    }
    updating_ = false;
    if (dirty_) compact();
    mergeIncoming();
}

}  // namespace qe
