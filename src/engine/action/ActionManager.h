#pragma once
// Runs every node's actions once per frame, in the order the actions were run.
//
// Entries sit in one run order and in a list per target, so starting, stopping, pausing and
// resuming cost O(1) or O(actions of that target), whatever else runs. An entry that ends is
// marked at once and its slot given back once no pass or stop() is under way, so callbacks
// (an action's stop, a node freed by a release) may start and stop actions freely.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Object.h"

namespace qe {

class Action;
class Node;

class ActionManager {
public:
    // Starts the action on the target (the action is retained until it ends or is stopped).
    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeAll(Node* target);
    // Drops the target's actions without calling their stop() (the target is being destroyed).
    void forgetTarget(Node* target);
    void removeByTag(Node* target, int tag);
    Action* byTag(const Node* target, int tag) const;
    std::size_t count(const Node* target) const;
    std::size_t size() const { return live_; }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Stops everything, for every target.
    void clear();

    // Marks the start of a frame: what is added from now on first runs in the next frame.
    void beginFrame() { ++epoch_; }
    // Runs one frame. Called by the director after beginFrame().
    void update(double dt);

private:
    using Index = std::uint32_t;
    static constexpr Index kNone = ~Index{0};

    struct Slot {
        Ref<Action> action;
        Node* target = nullptr;
        std::uint64_t epoch = 0;
        Index prev = kNone;  // run order
        Index next = kNone;
        Index targetPrev = kNone;  // the target's live entries; after a stop, the stop chain
        Index targetNext = kNone;
        bool paused = false;
        bool dead = false;
    };
    struct TargetList {
        Index head = kNone;
        Index tail = kNone;
        std::size_t count = 0;
    };

    Index allocate();
    // Takes the slot out of its target's list and marks it dead, to be freed by release().
    void retire(Index s, TargetList& list);
    // Calls stop() (or targetDestroyed()) on a chain of retired slots, then releases.
    void stopChain(Index head, bool targetGone);
    // Frees the retired slots and drops their actions, unless a pass or a stop is under way.
    void release();

    std::vector<Slot> slots_;
    std::vector<Index> free_;
    std::vector<Index> retired_;
    std::vector<Index> batch_;
    std::vector<Ref<Action>> dropped_;
    std::unordered_map<const Node*, TargetList> targets_;
    Index head_ = kNone;
    Index tail_ = kNone;
    std::size_t live_ = 0;
    std::uint64_t epoch_ = 0;
    int holds_ = 0;
    bool updating_ = false;
};

}  // namespace qe
