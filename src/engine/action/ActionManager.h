#pragma once
// Runs every node's actions once per frame, in the order the actions were run.

#include <cstdint>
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
    std::size_t size() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Stops everything, for every target.
    void clear();

    // Marks the start of a frame: what is added from now on first runs in the next frame.
    void beginFrame() { ++epoch_; }
    // Runs one frame. Called by the director after beginFrame().
    void update(double dt);

private:
    struct Entry {
        Node* target = nullptr;
        Ref<Action> action;
        std::uint64_t epoch = 0;
        bool paused = false;
        bool dead = false;
    };
    void compact();
    // Marks the live entries that match dead and hands each one's action to end (stop or
    // forget its target).
    template <class Match, class End>
    void endEntries(Match match, End end);

    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;
    std::uint64_t epoch_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace qe
