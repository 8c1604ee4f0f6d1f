/*
 * Calls scheduled functions once per pass, ordered by priority and then by age, with optional
 * delays, intervals and repeat counts. An entry bound to a FrameDebt isn't called: clock_ records
 * the frame times by pass number, owedFrom marks the entry's first pass not yet accounted for, and
 * account turns the gap into runs for the debt to play when its owner settles. During a pass, new
 * entries wait in incoming_ and removed ones are only marked dead, so that references and indices
 * into entries_ hold across callbacks. Whatever changes an entry's debt or pause state must
 * account for its frames first.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <bit>

#include "engine/base/EntryList.h"
#include "engine/base/Object.h"
#include "engine/base/Time.h"

namespace qe {
namespace {

bool runsBefore(int pa, std::uint64_t oa, int pb, std::uint64_t ob) {
    // A lower priority number runs first; among equals, the one scheduled earlier does.
    return pa != pb ? pa < pb : oa < ob;
}

}  // namespace

// ---- debts ----

FrameDebt::~FrameDebt() {
    // The entry holds a plain pointer to this debt, which has to go before the memory does.
    if (keeper_) keeper_->forget(*this);
}

void FrameDebt::add(float dt, std::uint64_t count) {
    if (count == 0) return;
    // Comparing bits merges only frame times that replay exactly alike. Three frames of 1/60 and
    // one of 1/30 make two runs, with counts 3 and 1.
    if (!runs_.empty() && std::bit_cast<std::uint32_t>(runs_.back().dt) == std::bit_cast<std::uint32_t>(dt))
        runs_.back().count += count;
    else
        runs_.push_back({dt, count});
}

// Frames may still sit with the keeper, not yet in runs_, so both places are asked.
bool FrameDebt::owed() const { return !runs_.empty() || (keeper_ && keeper_->owes(*this)); }

void FrameDebt::settle() {
    if (keeper_) keeper_->collect(*this);
    if (runs_.empty()) return;
    std::vector<Run> runs;
    // Emptied before playing, so that a settle called from inside play_ doesn't play the same
    // frames again.
    runs.swap(runs_);
    for (const Run& r : runs)
        for (std::uint64_t k = 0; k < r.count; ++k) play_(r.dt);
}

void FrameDebt::forgive() {
    // Collecting first moves the entry's owedFrom forward; clearing runs_ alone would let the
    // keeper hand over the same frames later.
    if (keeper_) keeper_->collect(*this);
    runs_.clear();
}

std::size_t Scheduler::indexOf(const Entry& e) const {
    if (!entries_.empty() && &e >= entries_.data() && &e < entries_.data() + entries_.size())
        return static_cast<std::size_t>(&e - entries_.data());
    // An entry outside entries_, such as one waiting in incoming_, has no turn in the current
    // pass.
    return kNoIndex;
}

// The last pass whose frame the entry at this index can owe. With pass 10 under way and the cursor
// at 4, index 3 answers 10 and index 6 answers 9; between passes both answer 10.
std::uint64_t Scheduler::lastPassHad(std::size_t index) const {
    // This pass too, once the entry's turn in it has come.
    const bool hadTurn = !updating_ || (index != kNoIndex && static_cast<std::ptrdiff_t>(index) <= cursor_);
    return hadTurn ? pass_ : pass_ - 1;
}

void Scheduler::account(Entry& e, std::size_t index) {
    // A paused entry owes nothing for its pause, so accounts must be made up before the flag is
    // set.
    if (!e.debt || e.dead || e.paused) return;
    const std::uint64_t upto = lastPassHad(index);
    if (e.owedFrom > upto) return;
    for (const ClockRun& r : clock_) {
        // Takes the overlap of the owed passes with this run. Owing passes 8 to 12, a run over 5
        // to 9 gives 2 frames and a run over 10 to 12 gives 3.
        const std::uint64_t from = std::max(e.owedFrom, r.first);
        const std::uint64_t to = std::min(upto, r.first + r.count - 1);
        if (from <= to) e.debt->add(r.dt, to - from + 1);
    }
    // Moved on before settling, since settle comes back here through collect and would add the
    // same frames twice.
    e.owedFrom = upto + 1;
    // Keeps the list of runs short when frame times vary, at the price of playing the frames now.
    if (e.debt->runs_.size() > FrameDebt::kMaxRuns) e.debt->settle();
}

Scheduler::Entry* Scheduler::entryOwing(const FrameDebt& debt) {
    // The debt carries a copy of its entry's priority and order, so the sorted list can be
    // searched by halves. An entry still in incoming_ is found by the scan below.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), debt, [](const Entry& e, const FrameDebt& d) {
        return runsBefore(e.priority, e.order, d.priority_, d.order_);
    });
    if (it != entries_.end() && !it->dead && it->debt == &debt) return &*it;
    for (auto* list : {&incoming_, &entries_})
        for (Entry& e : *list)
            if (!e.dead && e.debt == &debt) return &e;
    return nullptr;
}

void Scheduler::collect(FrameDebt& debt) {
    if (Entry* e = entryOwing(debt)) account(*e, indexOf(*e));
}

bool Scheduler::owes(const FrameDebt& debt) const {
    // The cast only reaches the non-const search; nothing is changed.
    auto* self = const_cast<Scheduler*>(this);
    const Entry* e = self->entryOwing(debt);
    return e && !e->paused && e->owedFrom <= lastPassHad(indexOf(*e));
}

void Scheduler::forget(FrameDebt& debt) {
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.debt == &debt) {
                // The frames are not accounted for, as the debt is being destroyed. The dead entry
                // stays until a later compact.
                e.debt = nullptr;
                e.dead = true;
                dirty_ = true;
            }
}

void Scheduler::bindDebt(Entry& e, std::size_t index, FrameDebt* debt) {
    if (e.debt) {
        // The outgoing debt gets its frames up to now while the entry still knows it, and can play
        // them after the parting.
        account(e, index);
        e.debt->keeper_ = nullptr;
    }
    e.debt = debt;
    if (debt) {
        debt->keeper_ = this;
        debt->priority_ = e.priority;
        debt->order_ = e.order;
    }
}

void Scheduler::markDead(Entry& e) {
    // Must come before the dead flag, because account passes over dead entries. The function
    // itself is kept, as it may be the one running.
    bindDebt(e, indexOf(e), nullptr);
    e.dead = true;
}

// ---- entries ----

bool Scheduler::mayHave(const Object* target) { return target == nullptr || target->scheduled_; }

Scheduler::Entry* Scheduler::findLive(const Object* target, std::string_view key) {
    // The flag is only a quick no: it can stay set after the target's last entry is gone.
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
    // The same target and key replace the old entry. The new one gets a fresh order, so it runs
    // after others of its priority.
    if (Entry* old = findLive(target, key)) {
        markDead(*old);
        dirty_ = true;
    }
    if (target) target->scheduled_ = true;
    Entry e;
    e.target = target;
    e.key = key;
    e.fn = std::move(fn);
    e.interval = o.interval > 0.0 ? o.interval : 0.0;
    // Without a delay the first call waits one interval: interval 0.5 calls at 0.5 s, while a
    // delay of 2 calls at 2 s and then every 0.5 s.
    e.untilNext = o.delay > 0.0 ? o.delay : e.interval;
    e.remaining = o.repeat;
    e.priority = o.priority;
    e.order = nextOrder_++;
    e.epoch = epoch_;
    e.paused = o.paused;
    // A debt replays nothing but frame times, so only an endless entry called every frame can have
    // one. For others the option is ignored and they are called as usual.
    if (o.debt && e.interval <= 0.0 && o.delay <= 0.0 && e.remaining == kRepeatForever) {
        bindDebt(e, kNoIndex, o.debt);
        // Scheduled now, it first runs in the next pass.
        e.owedFrom = pass_ + 1;
    }
    if (updating_) {
        incoming_.push_back(std::move(e));
        return;
    }
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return runsBefore(a.priority, a.order, b.priority, b.order);
    });
    entries_.insert(pos, std::move(e));
    // The insertion shifts the indices held in called_.
    calledStale_ = true;
}

void Scheduler::scheduleOnce(Object* target, std::string_view key, Fn fn, double delay) {
    Options o;
    o.interval = delay;
    // No repeats after the first call. With a positive delay the function receives that delay as
    // its time, not the frame's.
    o.repeat = 0;
    o.delay = delay;
    schedule(target, key, std::move(fn), o);
}

void Scheduler::unschedule(Object* target, std::string_view key) {
    if (Entry* e = findLive(target, key)) {
        markDead(*e);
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
                markDead(e);
                any = true;
            }
    if (any) {
        dirty_ = true;
        if (!updating_) compact();
    }
}

void Scheduler::clear() {
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (!e.dead) markDead(e);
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
            if (e.target == target && !e.paused) {
                // Frames before the pause are still owed, and account would skip them once the
                // flag is set.
                account(e, indexOf(e));
                e.paused = true;
            }
}

void Scheduler::resumeTarget(Object* target) {
    if (!mayHave(target)) return;
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target && e.paused) {
                e.paused = false;
                // Skips the passes spent paused: paused after pass 10 and resumed after pass 20,
                // the entry owes from 21.
                if (e.debt) e.owedFrom = std::max(e.owedFrom, lastPassHad(indexOf(e)) + 1);
            }
}

void Scheduler::setDebt(const Object* target, std::string_view key, FrameDebt* debt) {
    Entry* e = findLive(target, key);
    // Entries with an interval, a running delay or a repeat count keep being called, as in
    // schedule.
    if (!e || e->debt == debt || e->interval > 0.0 || e->untilNext > 0.0 || e->remaining != kRepeatForever) return;
    const std::size_t index = indexOf(*e);
    // Whether it is called in the passes is decided before each pass.
    if ((e->debt == nullptr) != (debt == nullptr)) calledStale_ = true;
    bindDebt(*e, index, debt);
    if (debt) {
        // Called earlier in this pass, it owes from the next one.
        e->owedFrom = std::max(e->epoch >= epoch_ ? pass_ + 1 : 0, lastPassHad(index) + 1);
    } else if (index != kNoIndex && lastPassHad(index) < pass_) {
        // called_ left the entry out while it had a debt, so update takes it from late_ once
        // called_ is done.
        late_.push_back(index);  // its turn in this pass is still to come
    }
}

bool Scheduler::isTargetPaused(const Object* target) const {
    if (!mayHave(target)) return false;
    // The first live entry answers for the target; one scheduled with the paused option may differ
    // from the others.
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target) return e.paused;
    return false;
}

void Scheduler::compact() {
    dropDeadEntries(entries_, updating_, dirty_, [this] { mergeIncoming(); });
    calledStale_ = true;
}

void Scheduler::mergeIncoming() {
    if (incoming_.empty()) return;
    std::vector<Entry> in;
    in.swap(incoming_);
    for (Entry& e : in) {
        // Cancelled in the same pass that added it.
        if (e.dead) continue;
        auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
            return runsBefore(a.priority, a.order, b.priority, b.order);
        });
        entries_.insert(pos, std::move(e));
    }
    calledStale_ = true;
}

void Scheduler::flushDebts() {
    // Frame times that keep changing: the debts take their frames so far and the clock
    // starts afresh.
    for (std::size_t i = 0; i < entries_.size(); ++i) account(entries_[i], i);
    for (Entry& e : incoming_) account(e, kNoIndex);
    // Passes before this one can't be looked up any more. Paused entries were not accounted for,
    // so the loop below moves their start past the cleared part too.
    clock_.clear();
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.debt && !e.dead) e.owedFrom = std::max(e.owedFrom, pass_ + 1);
}

void Scheduler::update(double dt) {
    ++pass_;
    const float frame = static_cast<float>(dt);
    if (!clock_.empty() && std::bit_cast<std::uint32_t>(clock_.back().dt) == std::bit_cast<std::uint32_t>(frame) &&
        clock_.back().first + clock_.back().count == pass_)
        ++clock_.back().count;
    else
        clock_.push_back({frame, pass_, 1});
    if (calledStale_) {
        // Entries with a debt are left out, so they cost the pass nothing.
        called_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].debt) called_.push_back(i);
        calledStale_ = false;
    }
    updating_ = true;
    cursor_ = -1;
    // Entries are never moved or destroyed during the pass (additions wait in incoming_), so
    // a reference stays valid across the callback it makes.
    auto fire = [this](Entry& e, double passed) {
        e.fn(static_cast<float>(passed));
        // The callback may have unscheduled or replaced its own entry.
        if (e.dead) return;
        // The count is of calls after the first: a repeat of 2 goes 2, 1, 0 and ends with the
        // third call.
        if (e.remaining == 0) {
            e.dead = true;
            dirty_ = true;
        } else if (e.remaining != kRepeatForever) {
            --e.remaining;
        }
    };
    auto turn = [&](std::size_t i) {
        Entry& e = entries_[i];
        // The debt is checked again because an earlier callback may have bound one since called_
        // was built.
        if (e.dead || e.paused || e.epoch >= epoch_ || e.debt) return;
        if (e.untilNext <= 0.0) {  // every frame
            fire(e, dt);
            return;
        }
        e.untilNext -= dt;
        // The tolerance keeps a rounding error from putting the call off by a whole frame.
        if (e.untilNext > kTimeEpsilon) return;
        if (e.interval <= 0.0) {  // a delay before every-frame calls has run out
            e.untilNext = 0.0;
            fire(e, dt);
            return;
        }
        // A long frame makes several calls. With interval 0.1 and 0.1 left, a frame of 0.25 leaves
        // -0.15, then -0.05 and 0.05 as two calls are made, each given 0.1. Pausing or
        // unscheduling in a callback stops the rest.
        while (e.untilNext <= kTimeEpsilon && !e.dead && !e.paused) {
            e.untilNext += e.interval;
            fire(e, e.interval);
        }
    };
    // called_ is rebuilt only before a pass.
    for (std::size_t i : called_) {
        // Set before the call, so the running entry counts as having had this pass.
        cursor_ = static_cast<std::ptrdiff_t>(i);
        turn(i);
    }
    // Past the end, all of entries_ has had its turn, so the calls below can't add to late_.
    cursor_ = static_cast<std::ptrdiff_t>(entries_.size());
    while (!late_.empty()) {
        const std::size_t i = late_.front();
        late_.erase(late_.begin());
        turn(i);
    }
    updating_ = false;
    cursor_ = -1;
    if (clock_.size() > FrameDebt::kMaxRuns) flushDebts();
    if (dirty_) compact();
    // Entries added during the pass join only now, so their first turn comes in a later pass.
    mergeIncoming();
}

}  // namespace qe
