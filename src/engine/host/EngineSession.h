#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/director/Application.h"
#include "engine/host/HostChannel.h"

namespace qe {

// Makes the application a session starts. The game registers its own; without one a session
// runs the engine's demo application.
using ApplicationFactory = std::function<std::unique_ptr<Application>()>;
void setApplicationFactory(ApplicationFactory factory);
ApplicationFactory applicationFactory();
// Makes the engine's DemoApplication.
std::unique_ptr<Application> makeDemoApplication();

struct SessionOptions {
    std::string profileDir;   // created if missing; settings and written files live here
    std::string resourceDir;  // optional: a resource root searched before the built-in ones
    std::shared_ptr<HostChannel> host;  // nullptr: a fresh RecordingHostChannel
    ApplicationFactory application;     // overrides the registered factory when set
};

// One run of the game in this process, as the platform glue drives it: start, frames, input,
// stop. All calls belong to one thread, the main thread.
class EngineSession {
public:
    // Sets up the profile folder (writable path, settings file "settings.db", the server
    // setting), the resource root and the host channel, then launches the application.
    // False, with everything undone, when a session already runs, the profile folder cannot
    // be made, the resource folder does not exist or the application declines to launch.
    static bool start(const SessionOptions& options);
    static bool isRunning();
    // One frame of dt seconds; a negative or non-finite dt is ignored.
    static void step(double dt);
    // phase: 0 began, 1 moved, 2 ended, 3 cancelled; design coordinates.
    static void touch(int phase, float x, float y);
    static void keyReleased(int code);
    // Ends the application and the scenes, drops outstanding requests, closes the settings
    // file and restores the process-wide services.
    static void stop();
};

} // namespace qe
