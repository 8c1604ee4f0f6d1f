#pragma once

#include "core/ProcessState.h"
#include "engine/base/Object.h"
#include "engine/node/Node.h"

// A node kept for the process by one extra reference, made on first use: the shared dialogs,
// panels and data layers that scenes re-parent at will. A class names its own static pointer
// and forwards to this:
//   static T* getInstance()     { return KeptInstance<T, T::instance_>::get(); }
//   static void releaseInstance() { KeptInstance<T, T::instance_>::release(); }
// The instance enters the process state when it is made, so resetGameProcessState releases
// it with everything else.
template <class T, T*& instance>
struct KeptInstance {
    // The instance, made on the first call; null when its initialisation fails.
    static T* get() {
        if (!instance) {
            T* made = qe::create<T>();
            if (!made) return nullptr;
            made->retain();
            instance = made;
            keepUntilProcessReset(&release);
        }
        return instance;
    }

    // Detaches the instance (with clean-up) and drops the extra reference; the next get()
    // makes a new one.
    static void release() {
        T* held = instance;
        instance = nullptr;
        forgetKept(&release);
        if (!held) return;
        held->removeFromParent();
        // A detached instance still runs its timelines: end them before it goes.
        held->cleanup();
        held->release();
    }
};

// Whether a node moved by moveInto keeps its actions and schedules (paused while it is out of
// the tree, resumed where it is added) or has them stopped for good.
enum class Cleanup { KeepActions, StopActions };

// Moves a node that outlives its parent (a kept singleton, a node taken out of a layout) under
// `parent` at drawing order z, its tag kept. The node is held across the move, so one whose
// old parent was its only owner is not freed between the detach and the add.
// `whileDetached(node)` runs between the two, for steps a caller makes out of any tree.
template <class T, class Step>
T* moveInto(T* node, qe::Node* parent, int z, Cleanup cleanup, Step&& whileDetached) {
    qe::Ref<T> keep(node);
    node->removeFromParent(cleanup == Cleanup::StopActions);
    whileDetached(node);
    parent->addChild(node, z);
    return node;
}

template <class T>
T* moveInto(T* node, qe::Node* parent, int z, Cleanup cleanup = Cleanup::KeepActions) {
    return moveInto(node, parent, z, cleanup, [](T*) {});
}
