#pragma once

// Process-wide scene state shared by the scenes and their dialogs.

// Which scene is the parent of shared layers: 0 before the first home scene, 1 home, 2 level.
extern int gameSceneType;
// Whose coin and purchase operations shared dialogs call: 1 home, 2 level, 6 coin drop.
extern int gameType;
// Why the home scene is entered, for its arrival scheduler: 0 start or nothing to report,
// 1 next level after a win, 2 closed after a loss, 3 left without a life, 5 left or replayed
// with a life, 7 closed after a win.
extern int gameBackType;

// The tall-screen flag: set once at launch from the host's answer, read by every layout.
unsigned is_18Aro();
// Stores whether flag is non-zero and returns that (0 or 1).
int set_18Fogosdeartificio(int flag);
