#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/node/Node.h"

namespace qe {

ActionManager::Index ActionManager::allocate() {
    if (!free_.empty()) {
        Index s = free_.back();
        free_.pop_back();
        return s;
    }
    slots_.emplace_back();
    links_.emplace_back();
    return static_cast<Index>(slots_.size() - 1);
}

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action object runs on one node at a time: running it again restarts it.
    if (action->runSlot_ != kNone) remove(action);
    action->start(target);
    const Index s = allocate();
    Slot& e = slots_[s];
    e.action = action;
    e.finite = action->asFinite();
    e.target = target;
    e.epoch = epoch_;
    e.paused = paused;
    e.dead = false;
    e.next = kNone;
    Links& l = links_[s];
    l.prev = tail_;
    (tail_ == kNone ? head_ : slots_[tail_].next) = s;
    tail_ = s;
    TargetList& list = target->actions_;
    l.targetPrev = list.tail;
    l.targetNext = kNone;
    (list.tail == kNone ? list.head : targetNext(list.tail)) = s;
    list.tail = s;
    ++list.count;
    ++live_;
    action->runSlot_ = s;
}

void ActionManager::retire(Index s, TargetList& list) {
    Links& l = links_[s];
    (l.targetPrev == kNone ? list.head : targetNext(l.targetPrev)) = l.targetNext;
    (l.targetNext == kNone ? list.tail : links_[l.targetNext].targetPrev) = l.targetPrev;
    --list.count;
    --live_;
    slots_[s].dead = true;
    l.targetPrev = l.targetNext = kNone;
    retired_.push_back(s);
}

void ActionManager::stopChain(Index head, bool targetGone) {
    // The chain's slots stay allocated while holds_ is up, so its links hold even when a
    // stop() starts or stops other actions.
    ++holds_;
    for (Index s = head; s != kNone; s = targetNext(s)) {
        Action* a = slots_[s].action.get();
        if (targetGone)
            a->targetDestroyed();
        else
            a->stop();
    }
    --holds_;
    release();
}

void ActionManager::remove(Action* action) {
    if (!action || action->runSlot_ == kNone) return;
    const Index s = action->runSlot_;
    if (slots_[s].dead) return;
    retire(s, slots_[s].target->actions_);
    stopChain(s, false);
}

void ActionManager::stopTarget(Node* target, bool targetGone) {
    if (!target || target->actions_.count == 0) return;
    const Index head = target->actions_.head;
    for (Index s = head; s != kNone; s = targetNext(s)) {
        slots_[s].dead = true;
        --live_;
        retired_.push_back(s);
    }
    // The list itself becomes the stop chain.
    target->actions_ = {};
    stopChain(head, targetGone);
}

void ActionManager::removeAll(Node* target) { stopTarget(target, false); }

void ActionManager::forgetTarget(Node* target) { stopTarget(target, true); }

void ActionManager::removeByTag(Node* target, int tag) {
    if (!target) return;
    TargetList& list = target->actions_;
    Index chain = kNone;
    Index chainTail = kNone;
    for (Index s = list.head; s != kNone;) {
        const Index next = targetNext(s);
        if (slots_[s].action->tag() == tag) {
            retire(s, list);
            (chainTail == kNone ? chain : targetNext(chainTail)) = s;
            chainTail = s;
        }
        s = next;
    }
    if (chain != kNone) stopChain(chain, false);
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    if (!target) return nullptr;
    for (Index s = target->actions_.head; s != kNone; s = targetNext(s))
        if (slots_[s].action->tag() == tag) return slots_[s].action.get();
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    return target ? target->actions_.count : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    for (Index s = target->actions_.head; s != kNone; s = targetNext(s)) slots_[s].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (!target) return;
    for (Index s = target->actions_.head; s != kNone; s = targetNext(s)) slots_[s].paused = false;
}

void ActionManager::clear() {
    // Stopped in run order, chained through their target links.
    Index chain = kNone;
    Index chainTail = kNone;
    for (Index s = head_; s != kNone; s = slots_[s].next) {
        Slot& e = slots_[s];
        if (e.dead) continue;
        e.target->actions_ = {};
        e.dead = true;
        retired_.push_back(s);
        targetNext(s) = kNone;
        (chainTail == kNone ? chain : targetNext(chainTail)) = s;
        chainTail = s;
    }
    live_ = 0;
    stopChain(chain, false);
}

void ActionManager::release() {
    if (updating_ || holds_ > 0) return;
    ++holds_;
    while (!retired_.empty()) {
        batch_.swap(retired_);
        for (Index s : batch_) {
            Slot& e = slots_[s];
            Links& l = links_[s];
            (l.prev == kNone ? head_ : slots_[l.prev].next) = e.next;
            (e.next == kNone ? tail_ : links_[e.next].prev) = l.prev;
            l.prev = e.next = kNone;
            l.targetNext = kNone;
            e.target = nullptr;
            if (e.action->runSlot_ == s) e.action->runSlot_ = kNone;
            dropped_.push_back(std::move(e.action));
            free_.push_back(s);
        }
        batch_.clear();
        // Dropping the last reference to an action can free nodes, whose actions are retired
        // meanwhile and freed in the next round.
        for (Ref<Action>& a : dropped_) a = nullptr;
        dropped_.clear();
    }
    --holds_;
    // Once nothing runs, slots start again from the first, so the next actions lie in run
    // order in memory (a scene's set-up runs hundreds of them in a row).
    if (head_ == kNone && !slots_.empty()) {
        slots_.clear();
        links_.clear();
        free_.clear();
    }
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Entries added during the pass go after `last`; dead ones keep their links until the
    // pass ends, so the walk stays on the run order.
    const Index last = tail_;
    for (Index s = head_; s != kNone;) {
        const Slot& e = slots_[s];
        // Run before this frame began (the count may wrap around).
        if (!e.dead && !e.paused && static_cast<std::int32_t>(e.epoch - epoch_) < 0) {
            // Keep the node alive while the action runs code: a call or a removeSelf step may
            // drop the node's last other reference. The slot keeps the action: slots are let go
            // only after the pass. A quiet frame of a finite action runs nothing.
            Action* action = e.action.get();
            FiniteAction* finite = e.finite;
            if (!finite || !finite->tick(dt)) {
                Ref<Node> guard(action->runsCode() ? e.target : nullptr);
                bool ended = false;
                if (finite) finite->finish(dt, ended);
                else action->advance(dt);
                if (!slots_[s].dead && (finite ? ended : action->isDone())) {
                    retire(s, slots_[s].target->actions_);
                    stopChain(s, false);
                }
            }
        }
        if (s == last) break;
        s = slots_[s].next;
    }
    updating_ = false;
    release();
}

}  // namespace qe
