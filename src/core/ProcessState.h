#pragma once

// The game's process-wide state: the kept singletons and the globals that outlive a scene.
// An activity may be recreated while the library stays loaded, so the end of an engine
// session puts all of it back as the library's load left it, and the next session starts
// the game from nothing.

using ProcessReset = void (*)();

// Releases every kept singleton (the newest first), then runs every registered reset.
void resetGameProcessState();
// Only the first half: the kept singletons go, the globals stay (a test's new launch within
// one process that keeps the clock and the scene kinds it has set).
void releaseKeptInstances();

// A layer registers, at library load, how its globals go back to their load-time values:
//   const bool registered = (registerProcessReset([] { g_value = 0; }), true);
void registerProcessReset(ProcessReset reset);

// A kept singleton enters itself when it is made and leaves when it is released
// (KeptInstance does both); resetGameProcessState calls release once for each entry.
void keepUntilProcessReset(ProcessReset release);
void forgetKept(ProcessReset release);
