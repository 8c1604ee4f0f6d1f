/*
 * Keeps one maker per service in a map keyed by the enum's number, so creation follows that number
 * whatever order the registrations ran in.
 */
#include "core/LaunchServices.h"

#include <map>

namespace {

std::map<int, LaunchServiceMaker>& services() {
    static std::map<int, LaunchServiceMaker> m;
    return m;
}

}  // namespace

void registerLaunchService(LaunchService which, LaunchServiceMaker make) {
    if (make == nullptr)
        services().erase(static_cast<int>(which));
    else
        services()[static_cast<int>(which)] = make;
}

void createLaunchServices() {
    for (const auto& [order, make] : services())
        make();
}
