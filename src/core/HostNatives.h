#pragma once

#include <functional>

// What the host tells the game, as plain functions; the exported Java natives of
// org.tavro2dx.cpp.Game call these. Any thread may call them: each stores an atomic flag or
// value, and the two credits go to the settings store at once (see PendingCredits.h).

void sendVideoWatched();
void sendVideoStatus(int status);      // ready when exactly 1
void sendOfferwallStatus(int status);  // ready when exactly 1
// notifyItemBought and notifyOfferwallGotCoins: PendingCredits.h.
// notifyShowOurBigAd: HostBridge.h.

// The activity's life cycle, forwarded to the running application (nothing without one):
// the background stops the frame loop and tries once more the settings still waiting to be
// written; the foreground restarts the loop. Unlike the notifications above, these belong to
// the thread that steps the frames, like the session's calls.
void enteredBackground();
void enteringForeground();

// Command 0 commits and closes the settings store, then ends the process with status 0.
// Other commands do nothing.
void sendCommand(int command);

// Replaces how command 0 ends the process once the store is closed (the simulator and tests
// end their run instead); an empty function restores the process exit.
using ProcessExit = std::function<void(int status)>;
void setProcessExit(ProcessExit exit);
