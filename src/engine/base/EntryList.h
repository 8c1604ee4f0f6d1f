#pragma once

#include <utility>
#include <vector>

namespace qe {

// Drops the entries marked dead from a list of schedule or action entries. Releasing an
// entry can free the last reference to a node whose clean-up marks more entries dead: by
// then the list is whole again, and the busy flag makes those nested calls only mark
// entries, as during an update. When the list was not busy, `settle` runs afterwards (the
// owner merges its waiting entries); the whole pass repeats while entries were marked.
template <class Entry, class Settle>
void dropDeadEntries(std::vector<Entry>& entries, bool& busy, bool& dirty, Settle&& settle) {
    for (;;) {
        std::vector<Entry> dropped;
        auto out = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->dead) {
                dropped.push_back(std::move(*it));
            } else {
                if (out != it) *out = std::move(*it);
                ++out;
            }
        }
        entries.erase(out, entries.end());
        dirty = false;
        if (dropped.empty()) return;
        const bool wasBusy = busy;
        busy = true;
        dropped.clear();
        busy = wasBusy;
        if (wasBusy) return;
        settle();
        if (!dirty) return;
    }
}

}  // namespace qe
