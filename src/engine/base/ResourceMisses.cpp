/*
 * Keeps failed resource lookups in one process-wide record and sorts them against declared
 * expectations. expect() must come before the report it covers, because report() checks the
 * expectations only once, as the miss arrives.
 */
#include "engine/base/ResourceMisses.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace qe {

ResourceMisses& ResourceMisses::instance() {
    static auto* misses = new ResourceMisses();
    return *misses;
}

void ResourceMisses::report(std::string_view kind, std::string_view name) {
    std::string line = "miss ";
    line.append(kind).append(" ").append(name);
    log(line);
    ResourceMiss miss{std::string(kind), std::string(name)};
    all_.push_back(miss);
    // Each report uses up at most one expectation: with one expected and two equal reports, the
    // first is matched and the second lands in unexpected_.
    auto it = std::find(expected_.begin(), expected_.end(), miss);
    if (it != expected_.end())
        expected_.erase(it);
    else
        unexpected_.push_back(std::move(miss));
}

void ResourceMisses::expect(std::string_view kind, std::string_view name) {
    expected_.push_back({std::string(kind), std::string(name)});
}

bool ResourceMisses::has(std::string_view kind, std::string_view name) const {
    return std::any_of(all_.begin(), all_.end(),
                       [&](const ResourceMiss& m) { return m.kind == kind && m.name == name; });
}

void ResourceMisses::clear() {
    all_.clear();
    unexpected_.clear();
    expected_.clear();
}

void reportMiss(std::string_view kind, std::string_view name) {
    ResourceMisses::instance().report(kind, name);
}

}  // namespace qe
