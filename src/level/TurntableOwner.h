#pragma once

// What the lucky wheel asks of the level scene that opened it. The level scene implements it
// and hands itself to the wheel (TurntableLayer::setOwner) when it adds the wheel, so the wheel
// needs nothing of the scene's class.
class TurntableOwner {
public:
    virtual ~TurntableOwner() = default;

    // Removes the wheel from the scene and forgets it; with playOn (the wheel gave more shots)
    // the out-of-moves dialog closes first and the level goes on.
    virtual void MovelTurntableLayer(bool playOn) = 0;
    // The coin sound and the level's coin counters after a paid spin.
    virtual void FrioStoreCoinsGoldCansado() = 0;
    // Opens the level's coin shop (coins short, or the wheel's add-coins button).
    virtual void EsquiStoreCoinsLayer() = 0;
    // The in-level panel: the free spin was used, its cooldown starts.
    virtual void setTemplefairsFreeSpinDescrever() = 0;
    // The in-level panel: the booster counts changed.
    virtual void updateToolEsfregar() = 0;
};
