#pragma once

#include "core/ProcessState.h"
#include "engine/base/Object.h"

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
