#pragma once

#include "board/LevelGrid.h"
#include "board/LevelRules.h"
#include "Rng.h"

#include <functional>
#include <vector>

namespace levelgen {

using levels::Cell;

// A level while it is being made: the three layers and what the steps decided so far.
struct Draft {
    static constexpr int R = LevelBoardData::kRows;
    static constexpr int C = LevelBoardData::kCols;

    int level = 0;   // the level index whose rules apply
    int record = 0;  // the table record being made
    bool parity = true;
    int l1[R][C] = {};
    int l2[R][C] = {};
    int l3[R][C] = {};
    std::vector<int> colours;  // the colours in play

    bool usable(int r, int c) const { return levels::cellUsable(r, c, parity); }
    bool filled(int r, int c) const { return usable(r, c) && l1[r][c] != 0; }
    bool unshifted(int r) const { return levels::rowUnshifted(r, parity); }
    int mirrorCol(int r, int c) const { return (unshifted(r) ? C - 1 : C - 2) - c; }
    // A colour bubble with nothing on it: free for a special, a sub-type or a panda.
    bool plain(int r, int c) const {
        return filled(r, c) && (levels::isColour(l1[r][c]) || levels::isRandomPlaceholder(l1[r][c])) &&
               !levels::isElfMarker(l1[r][c]) && l2[r][c] == 0 && l3[r][c] == 0;
    }
    int lowestRow() const;
    int filledCount() const;
    std::vector<Cell> cells(const std::function<bool(int, int)>& keep) const;
    std::vector<Cell> neighbours(Cell c) const;  // usable neighbour cells
};

// Where in the board a kind goes.
enum class Zone { Any, Upper, Middle, Lower, Bottom };
bool inZone(int row, Zone zone, int lowestRow);

// Shapes.cpp
void buildShape(Draft& d, int rows, Rng& rng);
void keepAnchored(Draft& d);

// Colouring.cpp
void chooseColours(Draft& d, int count, const std::vector<int>& required, bool prefixSet, Rng& rng);
void colourCells(Draft& d, int cohesion, int patch, Rng& rng);
void placeRandomPlaceholders(Draft& d, const std::vector<int>& values, int count, Rng& rng);
void placeGroups(Draft& d, const std::vector<int>& values, int count, Rng& rng);
void ensureColours(Draft& d, Rng& rng);

// Specials.cpp
void placeObjects(Draft& d, const std::vector<int>& values, int count, Zone zone, Rng& rng);
void placeChains(Draft& d, const std::vector<int>& kinds, int count, Rng& rng);
void placeSubTypes(Draft& d, const std::vector<int>& values, int count, Zone zone, Rng& rng,
                   const std::function<bool(int, int)>& extra = {});
void placeLeafPlants(Draft& d, int count, Rng& rng);
void placePandas(Draft& d, int count, Rng& rng);
void placeCannons(Draft& d, unsigned types, Rng& rng);
void placeGiftBags(Draft& d, unsigned kinds, int count, Rng& rng);
void placeElfMarkers(Draft& d, const std::vector<int>& values, int count, Rng& rng);

}  // namespace levelgen
