#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/EntryList.h"
#include "engine/node/Node.h"

namespace qe {

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action object runs on one node at a time: running it again restarts it.
    remove(action);
    Entry e;
    e.target = target;
    e.action = action;
    e.epoch = epoch_;
    e.paused = paused;
    action->start(target);
    if (updating_)
        incoming_.push_back(std::move(e));
    else
        entries_.push_back(std::move(e));
}

// Ending an action can free the last reference to a node whose clean-up comes back here:
// meanwhile the lists count as busy, so those nested calls only mark entries, and no action
// is freed inside its own stop() or targetDestroyed().
template <class Match, class End>
void ActionManager::endEntries(Match match, End end) {
    const bool wasUpdating = updating_;
    updating_ = true;
    for (auto* list : {&entries_, &incoming_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            Entry& e = (*list)[i];
            if (e.dead || !match(e)) continue;
            e.dead = true;
            dirty_ = true;
            Ref<Action> action = e.action;  // the entry may move while the action ends
            end(*action);
        }
    updating_ = wasUpdating;
    if (!updating_ && dirty_) compact();
}

void ActionManager::remove(Action* action) {
    endEntries([action](const Entry& e) { return e.action.get() == action; }, [](Action& a) { a.stop(); });
}

void ActionManager::removeAll(Node* target) {
    endEntries([target](const Entry& e) { return e.target == target; }, [](Action& a) { a.stop(); });
}

void ActionManager::forgetTarget(Node* target) {
    endEntries([target](const Entry& e) { return e.target == target; }, [](Action& a) { a.targetDestroyed(); });
}

void ActionManager::removeByTag(Node* target, int tag) {
    endEntries([target, tag](const Entry& e) { return e.target == target && e.action->tag() == tag; },
               [](Action& a) { a.stop(); });
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    std::size_t n = 0;
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target) ++n;
    return n;
}

std::size_t ActionManager::size() const {
    std::size_t n = 0;
    for (const auto* list : {&entries_, &incoming_})
        for (const Entry& e : *list)
            if (!e.dead) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (auto* list : {&entries_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target) e.paused = false;
}

void ActionManager::clear() {
    endEntries([](const Entry&) { return true; }, [](Action& a) { a.stop(); });
    dirty_ = true;
    if (!updating_) compact();
}

void ActionManager::compact() {
    dropDeadEntries(entries_, updating_, dirty_, [this] {
        for (Entry& e : incoming_)
            if (!e.dead) entries_.push_back(std::move(e));
        incoming_.clear();
    });
}

void ActionManager::update(double dt) {
    updating_ = true;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.paused || e.epoch >= epoch_) continue;
        // Keep the node and the action alive while the action runs: a removeSelf step may
        // drop the node's last other reference.
        Ref<Node> guard(e.target);
        Ref<Action> action = e.action;
        action->advance(dt);
        if (!e.dead && action->isDone()) {
            e.dead = true;
            dirty_ = true;
            action->stop();
        }
    }
    updating_ = false;
    if (dirty_) compact();
    for (Entry& e : incoming_)
        if (!e.dead) entries_.push_back(std::move(e));
    incoming_.clear();
}

}  // namespace qe
