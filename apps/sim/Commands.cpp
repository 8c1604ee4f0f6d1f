/*
 * Keeps the command list sorted by name as registrars insert into it, and looks commands up by
 * exact name.
 */
#include "Commands.h"

#include <algorithm>

namespace sim {
namespace {
// Built on first use, so registrars running during static initialisation in other files find it
// ready.
std::vector<CommandInfo>& registry() {
    static std::vector<CommandInfo> r;
    return r;
}
}  // namespace

const std::vector<CommandInfo>& commands() { return registry(); }

const CommandInfo* findCommand(const std::string& name) {
    for (const auto& c : registry())
        if (c.name == name) return &c;
    return nullptr;
}

CommandRegistrar::CommandRegistrar(const char* name, CommandFn run, const char* help) {
    auto& r = registry();
    CommandInfo info{name, run, help};
    auto pos = std::lower_bound(r.begin(), r.end(), info, [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
    r.insert(pos, std::move(info));
}

}  // namespace sim
