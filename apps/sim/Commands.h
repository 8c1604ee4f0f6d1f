#pragma once
// Subcommands of the simulator, chosen by the first positional argument. A command registers
// itself from its own file:
//
//   static sim::CommandRegistrar reg("level", runLevelCommand, "play one level");
//
// and receives the arguments that follow its name; the global options are in sim::options().

#include <string>
#include <vector>

namespace sim {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandInfo {
    std::string name;
    CommandFn run;
    std::string help;
};

const std::vector<CommandInfo>& commands();
const CommandInfo* findCommand(const std::string& name);

struct CommandRegistrar {
    CommandRegistrar(const char* name, CommandFn run, const char* help);
};

}  // namespace sim
