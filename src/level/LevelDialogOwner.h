#pragma once

// What the level's result dialogs (level complete, level failed) ask of the level scene that
// opened them. The level scene implements it and hands itself to the dialog when it attaches
// the dialog, so the dialogs need nothing of the scene's class.
class LevelDialogOwner {
public:
    virtual ~LevelDialogOwner() = default;

    // Next after a win: towards the home scene through the loading scene.
    virtual void onBtnNext() = 0;
    // Stops the level tick (and the promotion block's refresh the scene borrowed).
    virtual void stopSchedule() = 0;
    // Leaves the level for the home scene (gameBackType 5 or 3).
    virtual void gameProSinoZeroBtn() = 0;
    // Opens the piggy-bank dialog in its full state.
    virtual void showPolicialBankFull() = 0;
    // The no-video notice.
    virtual void showLimitAdsLayer() = 0;
};
