/*
 * Joins the fields of a ShotReport into one line of text without a line break; spent and total
 * shots share a field, as in "shots=3/40".
 */
#include "ShotLine.h"

#include "board/ShotReport.h"

namespace sim {

std::string shotLine(const ShotReport& r) {
    return "shot " + std::to_string(r.number) + " kind=" + r.kind + " popped=" + std::to_string(r.popped) +
           " dropped=" + std::to_string(r.dropped) + " pandas=" + std::to_string(r.pandas) +
           " score=" + std::to_string(r.score) + " shots=" + std::to_string(r.shotsUsed) + "/" +
           std::to_string(r.shotsTotal);
}


}  // namespace sim
