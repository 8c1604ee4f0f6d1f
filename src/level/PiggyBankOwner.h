#pragma once

// What the piggy-bank dialogs ask of the scene that attached them (the home scene, the level
// scene, the coin-drop scene). The scene hands itself to the dialogs with setOwner when it
// attaches them, and takes itself back when it goes.
class PiggyBankOwner {
public:
    virtual ~PiggyBankOwner() = default;

    // The piggy-bank dialog finished closing (the home screen sends the promotion block away
    // and opens a pre-level dialog it owes).
    virtual void onPiggyBankClosed() {}
    // The bought coins were collected: the scene's coin counters show the new total.
    virtual void refreshPiggyCoins() = 0;
};
