/*
 * Runs one game session at a time over process-wide services. start checks the folders, saves the
 * file settings it is about to change, installs the session's store and host, and only then
 * creates and runs the application. Frames and input are forwarded to the Director while the
 * running flag is set, and stop unwinds the setup in an order that keeps services available to
 * code that is still shutting down.
 */
#include "engine/host/EngineSession.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/DemoApplication.h"
#include "engine/host/RecordingHostChannel.h"
#include "engine/input/InputDispatcher.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"

namespace qe {
namespace {

struct Session {
    // Guards only the factory; the other fields have no lock and rely on the session calls staying
    // on one thread.
    std::mutex factoryMutex;
    ApplicationFactory factory;
    std::unique_ptr<Application> app;
    // Kept here as well as in the current settings, so the session closes the store it opened even
    // if another has been installed since.
    std::shared_ptr<SettingsStore> store;
    std::vector<std::string> savedRoots;
    std::string savedWritable;
    bool running = false;
};

Session& session() {
    // Built on first use, so a factory can be registered from a static initializer in another
    // source file.
    static Session s;
    return s;
}

void restoreServices(Session& s) {
    Director::instance().reset();
    HttpClient::shared().cancelAll();
    HttpClient::shared().setBaseUrl("");
    // Closing explicitly releases the store even if someone still holds a shared pointer to it.
    if (s.store) s.store->close();
    s.store.reset();
    setCurrentSettings(nullptr);
    setCurrentHost(nullptr);
    Files::shared().setResourceRoots(s.savedRoots);
    Files::shared().setWritablePath(s.savedWritable);
}

} // namespace

void setApplicationFactory(ApplicationFactory factory) {
    auto& s = session();
    std::lock_guard lock(s.factoryMutex);
    s.factory = std::move(factory);
}

ApplicationFactory applicationFactory() {
    auto& s = session();
    std::lock_guard lock(s.factoryMutex);
    // Returns a copy, so the caller runs the factory after the lock is released and the factory
    // may itself call setApplicationFactory without deadlocking.
    return s.factory;
}

std::unique_ptr<Application> makeDemoApplication() { return std::make_unique<DemoApplication>(); }

bool EngineSession::isRunning() { return session().running; }

bool EngineSession::start(const SessionOptions& options) {
    auto& s = session();
    if (s.running) {
        log("session: already started");
        return false;
    }
    if (options.profileDir.empty() || !Files::makeDirectories(options.profileDir)) {
        logf("session: cannot use the profile folder %s", options.profileDir.c_str());
        return false;
    }
    if (!options.resourceDir.empty() && !Files::isDirectory(options.resourceDir)) {
        logf("session: no resource folder %s", options.resourceDir.c_str());
        return false;
    }
    auto& files = Files::shared();
    // Saved before the first change below; restoreServices puts the whole root list back, which
    // also removes the root added in front.
    s.savedRoots = files.resourceRoots();
    s.savedWritable = files.writablePath();
    if (!options.resourceDir.empty()) files.addResourceRootFront(options.resourceDir);
    files.setWritablePath(options.profileDir);

    // Read back from Files rather than taken from the options, because the file name is appended
    // with no separator of its own.
    std::string profile = files.writablePath();
    s.store = std::make_shared<SqliteSettingsStore>(profile + "settings.db");
    setCurrentSettings(s.store);
    HttpClient::shared().configureFromEnvironment(profile);
    setCurrentHost(options.host);

    // Clears scenes, schedules and time left from before, so the application starts from a fresh
    // director.
    Director::instance().reset();
    ApplicationFactory factory = options.application ? options.application : applicationFactory();
    s.app = factory ? factory() : makeDemoApplication();
    // Set before run(), because stop() returns at once when the flag is clear and a failed launch
    // relies on it for the clean-up.
    s.running = true;
    if (!s.app || !s.app->run()) {
        log("session: the application did not launch");
        stop();
        return false;
    }
    return true;
}

void EngineSession::step(double dt) {
    // NaN compares false with 0, so the sign test alone would let it through; a dt of 0 is
    // accepted.
    if (!session().running || !std::isfinite(dt) || dt < 0) return;
    Director::instance().step(dt);
}

void EngineSession::touch(int phase, float x, float y) {
    if (!session().running) return;
    auto& input = Director::instance().input();
    Vec2 at{x, y};
    switch (phase) {
    case 0: input.touchBegan(at); break;
    case 1: input.touchMoved(at); break;
    case 2: input.touchEnded(at); break;
    case 3: input.touchCancelled(at); break;
    default: break;
    }
}

void EngineSession::keyReleased(int code) {
    if (!session().running) return;
    Director::instance().input().keyReleased(static_cast<KeyCode>(code));
}

void EngineSession::stop() {
    auto& s = session();
    if (!s.running) return;
    // Cleared first, so a nested stop, or a step or input call made from exit code, returns
    // without effect.
    s.running = false;
    // Scenes go first: their exit code may still use the application and the services.
    Director::instance().reset();
    s.app.reset();
    // Resets the director again, now that the application is gone, which also clears anything its
    // destructor scheduled.
    restoreServices(s);
}

} // namespace qe
