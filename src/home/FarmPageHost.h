#pragma once

#include "engine/base/Geometry.h"

namespace qe {
class Node;
}

// What the farm page asks of the home scene that holds it. The home scene implements this
// and hands itself to the page with GameBuildFlood::setHost when it adopts the page.
class FarmPageHost {
public:
    virtual ~FarmPageHost() = default;

    // The home layer: the orders and warehouse dialogs are added to it at drawing order 21.
    virtual qe::Node* farmDialogParent() = 0;
    // While set (coins or stars flying) the farm's buttons ignore touches, as the home's do.
    virtual bool farmInputLocked() const = 0;
    // Opens the coin shop over the home screen.
    virtual void EsquiStoreCoinsLayer() = 0;
    // Credits the coins at once (capped) and flies twelve coins from `from` to `to`, both in
    // screen coordinates.
    virtual void collectGoldTrilho(qe::Vec2 from, qe::Vec2 to, int coins) = 0;
    // The build tab's red dot and progress bar (FarmBuildTab).
    virtual void updateBuildCarregar() = 0;
    virtual void updateBuildRedVencedora() = 0;
};
