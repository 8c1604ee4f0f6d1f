#pragma once
// Delivers touches and keys to the listeners of running, unpaused nodes, topmost first: higher
// global drawing order first, then later in drawing order (tree order with local orders) first.
// The injection calls below are how the platform glue, the simulator and tests feed input;
// positions are design coordinates. Input is ignored while a scene fade is in progress.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"

namespace qe {

class Node;

class InputDispatcher {
public:
    // Each returns whether some listener claimed (began) or was handling the touch.
    bool touchBegan(Vec2 location, int id = 0);
    bool touchMoved(Vec2 location, int id = 0);
    bool touchEnded(Vec2 location, int id = 0);
    bool touchCancelled(Vec2 location, int id = 0);
    // Began then ended at the same point.
    bool tap(Vec2 location, int id = 0);
    // Began at `from`, `steps` moves to `to`, ended there.
    bool swipe(Vec2 from, Vec2 to, int steps = 4, int id = 0);

    // Returns whether an enabled listener received the key.
    bool keyPressed(KeyCode key);
    bool keyReleased(KeyCode key);

    // Touches in progress.
    std::size_t activeTouches() const { return touches_.size(); }
    // Cancels every touch in progress (its claimers get cancelled).
    void cancelAll();

    // Registry, used by Node.
    void add(TouchListener* listener);
    void remove(TouchListener* listener);
    void add(KeyListener* listener);
    void remove(KeyListener* listener);
    void removeAllOf(const Node* node);
    // Forgets touches in progress and every listener.
    void clear();

    // The listeners that would be asked, in order (for tests and the tree dump).
    std::vector<TouchListener*> touchOrder() const;
    // The listeners a touch beginning here would be given to now, in order: those whose
    // `covers` takes the point, down to the first that swallows. No handler is called; a
    // listener with no `covers` is taken to claim every point, as its onBegan may.
    std::vector<TouchListener*> claimersAt(Vec2 location) const;

private:
    struct Active {
        Ref<Touch> touch;
        std::vector<Ref<TouchListener>> claimers;
    };
    // The listeners whose nodes are in the running scene's tree, topmost first; rebuilt only
    // when the tree, the running scene or the listeners changed since it was made.
    template <class L>
    struct Order {
        std::vector<L*> listeners;
        std::uint64_t treeRevision = 0;
        const Node* scene = nullptr;
        bool valid = false;
    };
    template <class L>
    const std::vector<L*>& ordered(const std::vector<Ref<L>>& listeners, Order<L>& order) const;
    bool finish(Vec2 location, int id, bool cancelled);
    bool dispatchKey(KeyCode key, KeyListener::Fn KeyListener::*handler);
    bool acceptsInput() const;

    std::vector<Ref<TouchListener>> touchListeners_;
    std::vector<Ref<KeyListener>> keyListeners_;
    mutable Order<TouchListener> touchOrder_;
    mutable Order<KeyListener> keyOrder_;
    std::map<int, Active> touches_;
};

}  // namespace qe
