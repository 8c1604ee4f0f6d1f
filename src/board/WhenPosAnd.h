#pragma once

#include "engine/base/Object.h"

// One candidate cell collected by a search over the board (elf seats, cannon targets).
class WhenPosAnd : public qe::Object {
public:
    // Row and column zero, handed to reference counting.
    static WhenPosAnd* create() { return qe::create<WhenPosAnd>(); }
    bool init() { return true; }

    int row = 0;
    int col = 0;
};
