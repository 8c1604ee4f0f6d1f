#pragma once
// Command-line options of the simulator: one table row per option (Options.cpp), values kept
// as text and read with typed getters. A new option is a new row.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct OptionSpec {
    const char* name;          // without the leading "--"
    const char* valueName;     // nullptr for a switch
    const char* defaultValue;  // nullptr for none
    const char* help;
};

const std::vector<OptionSpec>& optionTable();

class Options {
public:
    // Parses "--name value", "--name=value" and "--switch" before the first positional
    // argument; the first positional argument is the command and everything after it is
    // left to the command. Returns false with a message in error() on a bad option.
    bool parse(int argc, char** argv);

    bool has(std::string_view name) const;
    std::string text(std::string_view name) const;
    std::optional<double> number(std::string_view name) const;
    std::optional<long long> integer(std::string_view name) const;
    bool flag(std::string_view name) const { return has(name); }
    // Every value given to an option that may be repeated (--set), in order.
    std::vector<std::string> all(std::string_view name) const;

    const std::string& command() const { return command_; }
    const std::vector<std::string>& commandArgs() const { return commandArgs_; }
    const std::string& error() const { return error_; }

    // Usage text: the option table and the registered commands.
    static std::string usage(std::string_view program);

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::vector<std::string>, std::less<>> repeated_;
    std::string command_;
    std::vector<std::string> commandArgs_;
    std::string error_;
};

// The options of this run, for commands.
const Options& options();
void setOptions(const Options& o);

}  // namespace sim
