#include "board/BoardMoveScout.h"

#include "board/BankLayerWalnut.h"

// A look two shots ahead: the copy as the first shot leaves it, scouted like the board.

BoardMoveScout BoardMoveScout::after(board::Cell landing, BubbleType colour) const {
    BoardMoveScout next(*this);
    next.kept_.clear();
    next.landings_.clear();
    if (!board::inGrid(landing)) return next;
    resolve(landing, colour, &next.cells_);
    next.contactLast_ = 0;
    for (int r = lastRow_; r > 0 && next.contactLast_ == 0; --r)
        for (int c = 0; c < board::kCols; ++c)
            if (next.cells_[static_cast<std::size_t>(index(r, c))].occupied) {
                next.contactLast_ = r;
                break;
            }
    next.stops_.assign(static_cast<std::size_t>(next.contactLast_ + 1), 0);
    for (int r = 0; r <= next.contactLast_; ++r)
        for (int c = 0; c < board::kCols; ++c)
            if (next.cells_[static_cast<std::size_t>(index(r, c))].occupied)
                next.stops_[static_cast<std::size_t>(r)] |= static_cast<std::uint16_t>(1u << c);
    next.indexCopy();
    return next;
}
