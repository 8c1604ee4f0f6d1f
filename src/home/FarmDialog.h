#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/layout/Timeline.h"
#include "engine/node/Node.h"

// A farm dialog in the home layer (orders, warehouse): its layout with the layout's timeline,
// 80 design pixels higher on a tall screen, opening with the dialog sound and frames 0..28 and
// closing with frames 182..204, gone a third of a second later.
class FarmDialog {
public:
    void open(qe::Node* parent, const char* file, int z);
    // Plays the closing frames; `gone` runs once they are over.
    void close(std::function<void()> gone);
    // Takes the dialog out of its parent at once.
    void remove();

    qe::Node* root() const { return root_.get(); }
    explicit operator bool() const { return static_cast<bool>(root_); }

private:
    qe::Ref<qe::Node> root_;
    qe::Ref<qe::Timeline> timeline_;
};
