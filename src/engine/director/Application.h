#pragma once
// The application base. The platform glue creates one subclass instance, calls run() once,
// and forwards the life-cycle events.

#include "engine/base/Object.h"

namespace qe {

// Surface attributes the application asks for (kept as data; nothing draws).
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    bool operator==(const ContextAttributes&) const = default;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application created last and still alive, or nullptr.
    static Application* current();

    // Asks for the context attributes, then launches. Returns launch()'s answer.
    bool run();
    const ContextAttributes& contextAttributes() const { return attributes_; }

    // Fills in the surface attributes wanted; the defaults are 8/8/8/8, depth 24, stencil 8.
    virtual void initContextAttributes(ContextAttributes& attributes);
    // Builds the first scene. Returning false aborts the start.
    virtual bool launch() = 0;
    // The host went to the background: the default stops the frame loop.
    virtual void enteredBackground();
    // The host comes back: the default restarts the frame loop.
    virtual void enteringForeground();

    // Forwarders for the platform glue.
    void notifyBackground() { enteredBackground(); }
    void notifyForeground() { enteringForeground(); }

private:
    ContextAttributes attributes_;
    bool launched_ = false;
};

}  // namespace qe
