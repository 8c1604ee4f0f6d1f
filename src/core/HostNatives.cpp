#include "core/HostNatives.h"

#include <cstdio>
#include <mutex>
#include <unistd.h>

#include "core/BridgeState.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/services/SettingsStore.h"

namespace {

struct ExitHook {
    std::mutex mutex;
    ProcessExit exit;
};

ExitHook& exitHook() {
    static ExitHook h;
    return h;
}

}  // namespace

void sendVideoWatched() { g_bVideoWatched.store(true); }

void sendVideoStatus(int status) { g_bVideoReady.store(status == 1); }

void sendOfferwallStatus(int status) { g_bOfferwallReady.store(status == 1); }

void enteredBackground() {
    if (qe::Application* app = qe::Application::current())
        app->notifyBackground();
}

void enteringForeground() {
    if (qe::Application* app = qe::Application::current())
        app->notifyForeground();
}

void setProcessExit(ProcessExit exit) {
    std::lock_guard lock(exitHook().mutex);
    exitHook().exit = std::move(exit);
}

void sendCommand(int command) {
    if (command != 0)
        return;
    qe::log("host: command 0, ending");
    // The store first: a credit notified just before the command must reach the disk.
    qe::settings().close();
    ProcessExit exit;
    {
        std::lock_guard lock(exitHook().mutex);
        exit = exitHook().exit;
    }
    if (exit) {
        exit(0);
        return;
    }
    std::fflush(nullptr);
    // At once: the game may be running on another thread, so no static destructors.
    _exit(0);
}
