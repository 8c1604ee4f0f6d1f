/*
 * Keeps two lists of plain function pointers: resets, which stay registered for every session, and
 * releases, which are used up as they run. Singletons go first, while the globals still hold their
 * session values.
 */
#include "core/ProcessState.h"

#include <algorithm>
#include <vector>

namespace {

// Built on first use, because other files register during static initialization, in no guaranteed
// order.
std::vector<ProcessReset>& resets() {
    static std::vector<ProcessReset> list;
    return list;
}

std::vector<ProcessReset>& kept() {
    static std::vector<ProcessReset> list;
    return list;
}

}  // namespace

void registerProcessReset(ProcessReset reset) {
    if (reset) resets().push_back(reset);
}

void keepUntilProcessReset(ProcessReset release) {
    auto& list = kept();
    // A duplicate is ignored, so one release never runs twice for one entry.
    if (release && std::find(list.begin(), list.end(), release) == list.end()) list.push_back(release);
}

void forgetKept(ProcessReset release) { std::erase(kept(), release); }

void releaseKeptInstances() {
    // A release may make or release another singleton: take one entry at a time.
    while (!kept().empty()) {
        ProcessReset release = kept().back();
        kept().pop_back();
        release();
    }
}

void resetGameProcessState() {
    releaseKeptInstances();
    for (ProcessReset reset : resets()) reset();
}
