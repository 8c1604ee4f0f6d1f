#pragma once
// Runs every node's actions once per frame, in the order the actions were run.
//
// Entries sit in one run order and in a list per target (kept in the node itself), so
// starting, stopping, pausing and resuming cost O(1) or O(actions of that target), whatever
// else runs. An entry that ends is marked at once and its slot given back once no pass or
// stop() is under way, so callbacks (an action's stop, a node freed by a release) may start
// and stop actions freely.

#include <cstdint>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Object.h"
#include "engine/node/Node.h"

namespace qe {

class Action;
class FiniteAction;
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

    // What the frame's walk reads, kept small; the other links lie apart in Links.
    struct Slot {
        Ref<Action> action;
        FiniteAction* finite = nullptr;  // the action when finite: stepped without a virtual call
        Node* target = nullptr;
        Index next = kNone;      // run order
        std::uint32_t epoch = 0;  // the frame count when it was run
        bool paused = false;
        bool dead = false;
    };
    struct Links {
        Index prev = kNone;  // run order
        Index targetPrev = kNone;  // the target's live entries; after a stop, the stop chain
        Index targetNext = kNone;
    };
    using TargetList = Node::ActionList;

    Index allocate();
    // Takes the slot out of its target's list and marks it dead, to be freed by release().
    void retire(Index s, TargetList& list);
    // Retires every action of the target and tells each (stop() or targetDestroyed()).
    void stopTarget(Node* target, bool targetGone);
    // Calls stop() (or targetDestroyed()) on a chain of retired slots, then releases.
    void stopChain(Index head, bool targetGone);
    // Frees the retired slots and drops their actions, unless a pass or a stop is under way.
    void release();

    Index& targetNext(Index s) { return links_[s].targetNext; }
    Index targetNext(Index s) const { return links_[s].targetNext; }

    std::vector<Slot> slots_;
    std::vector<Links> links_;
    std::vector<Index> free_;
    std::vector<Index> retired_;
    std::vector<Index> batch_;
    std::vector<Ref<Action>> dropped_;
    Index head_ = kNone;
    Index tail_ = kNone;
    std::size_t live_ = 0;
    std::uint32_t epoch_ = 0;
    int holds_ = 0;
    bool updating_ = false;
};

}  // namespace qe
