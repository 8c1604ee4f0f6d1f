/*
 * Reads the command line against one table and keeps what it finds as text. parse fills in the
 * defaults, then walks the arguments until the first positional one, which becomes the command
 * with all that follows as its arguments. The number getters convert on each call and answer an
 * absent or malformed value with nullopt, so a bad number shows up where it is read and not in
 * parse. The run's options are shared through options(), which holds an empty set until setOptions
 * copies one in.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>

#include "Commands.h"

namespace sim {

// A row with no valueName is a switch. usage prints the rows in this order.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = {
        {"profile", "DIR", nullptr, "profile folder: settings and written files (default: a fresh temporary one)"},
        {"seed", "N", nullptr, "seed the random generators; run's clock then starts at a fixed date"},
        {"tall", nullptr, nullptr, "a tall screen: the host answers 1 to value 1"},
        {"lang", "L", nullptr, "start in language L (written to the profile first)"},
        {"clock", "YYYY-MM-DDTHH:MM:SS", nullptr, "local wall-clock time at the start (default: the machine's)"},
        {"set", "KEY=VALUE", nullptr, "write a setting before the launch (repeatable; VALUE an integer, true, false or now)"},
        {"max-time", "S", nullptr, "stop after S seconds of game time (default 10; a script runs to its end unless given)"},
        {"http-latency", "S", "0.1", "every server reply arrives S seconds of game time after its request"},
        {"serve", "DIR", nullptr, "answer the game's server requests from the files of DIR (on 127.0.0.1)"},
        {"script", "FILE", nullptr, "run the scenario script FILE"},
        {"trace", "FILE", nullptr, "write the transcript with the engine log to FILE"},
        {"hide", "KINDS", nullptr, "leave transcript kinds out of the output (comma list, e.g. sound,music)"},
        {"dump-settings", nullptr, nullptr, "at exit print every stored setting as settings KEY=VALUE"},
        {"help", nullptr, nullptr, "show this help (also -h; COMMAND --help: that command's)"},
        {"version", nullptr, nullptr, "print the version"},
    };
    return table;
}

namespace {

// The pointer is into the static table and stays valid; null means no row has exactly this name.
const OptionSpec* findSpec(std::string_view name) {
    for (const auto& s : optionTable())
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

bool Options::parse(int argc, char** argv) {
    // Defaults go in first so that arguments overwrite them. They are not added to repeated_, so
    // all("http-latency") is empty while text gives 0.1.
    for (const auto& s : optionTable())
        if (s.defaultValue) values_[s.name] = s.defaultValue;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Tested before the length check below, which would take the two characters for a command.
        if (arg == "-h") {
            values_["help"] = "1";
            continue;
        }
        // A single-dash word and a bare "--" count as positional too. In `--seed 5 solve
        // --strong`, solve is the command and --strong is left for it unchecked.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            command_ = arg;
            for (int k = i + 1; k < argc; ++k) commandArgs_.emplace_back(argv[k]);
            return true;
        }
        arg.remove_prefix(2);
        std::string_view name = arg, value;
        bool inlineValue = false;
        // Split at the first '=', so --set=levelId=5 gives the name set and the value levelId=5.
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const OptionSpec* spec = findSpec(name);
        if (!spec) {
            error_ = "unknown option --" + std::string(name);
            return false;
        }
        if (!spec->valueName) {
            if (inlineValue) {
                error_ = "option --" + std::string(name) + " takes no value";
                return false;
            }
            values_[spec->name] = "1";
            continue;
        }
        if (!inlineValue) {
            // The next argument is taken whatever it looks like: `--seed --tall` stores "--tall"
            // as the seed.
            if (i + 1 >= argc) {
                error_ = "option --" + std::string(name) + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        // The last value given wins here, while repeated_ keeps them all in order.
        values_[spec->name] = std::string(value);
        repeated_[spec->name].emplace_back(value);
    }
    return true;
}

bool Options::has(std::string_view name) const { return values_.find(name) != values_.end(); }

std::vector<std::string> Options::all(std::string_view name) const {
    auto it = repeated_.find(name);
    return it == repeated_.end() ? std::vector<std::string>{} : it->second;
}

std::string Options::text(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

std::optional<double> Options::number(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The whole text must be used up: "1.5" is read, "1.5x" is not.
    if (end == it->second.c_str() || *end != '\0') return std::nullopt;
    return v;
}

std::optional<long long> Options::integer(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    long long v = 0;
    const std::string& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars takes no leading space or '+', so "+5" fails, as do "12x", an empty text and a
    // number beyond long long.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string Options::usage(std::string_view program) {
    std::string out = "usage: " + std::string(program) + " [options] [command [args...]]\n\noptions:\n";
    for (const auto& s : optionTable()) {
        std::string left = "  --" + std::string(s.name);
        if (s.valueName) left += " " + std::string(s.valueName);
        // Help starts in one column: "--max-time S" fits in the 22 characters and is padded, while
        // "--clock YYYY-MM-DDTHH:MM:SS" takes 29 with its indent and puts its help on the next
        // line.
        if (left.size() <= 22) left.resize(22, ' ');
        else left += "\n" + std::string(22, ' ');
        out += left + " " + s.help;
        if (s.defaultValue) out += " (default " + std::string(s.defaultValue) + ")";
        out += "\n";
    }
    out += "\ncommands:\n";
    for (const auto& c : commands()) {
        std::string left = "  " + c.name;
        // resize would cut a longer name, so it is applied only to shorter ones.
        if (left.size() < 22) left.resize(22, ' ');
        out += left + " " + c.help + "\n";
    }
    out += R"(
script lines (--script FILE, one a line, # comments):
  wait S | tap NAME | tap X Y | down/move/up X Y | back | clock +S
  wait-for NAME [MAX] | autoplay [win|lose] [MAX] | dump settings | dump tree
  board LEVEL | arm KIND | booster KIND      (a bare board and its boosters)
  host value ID N | host video-status N | host video-watched | host item-bought N
  host offerwall-status N | host offerwall-coins N | host command N | host big-ad

transcript lines ("t=<game seconds> <kind> ..."):
  scene NAME   host.message|value|level|event|stats|url ...   http GET URL -> STATUS|failed
  sound FILE   sound-stop ID   music FILE   music-stop   miss KIND NAME   result level=N ...
  shot N kind=...   grant WHAT +N|-N SOURCE   wheel sector=N prize=P   daily day=N   language N
  booster glass=N   autoplay blocked REASON   fault WHAT   store WHAT   exit STATUS
  end max-time|script end|exit STATUS|max-time (script line N of M not reached)

exit status: 0 done (a level lost is done too), 1 the game could not start, or a level of
play/solve never reached a result or missed a resource, 2 bad arguments (nothing is run or
written), 3 settings of the run could not be kept in the profile (see the store lines)

Every option, command, script line and transcript kind, with examples: docs/simulator.md
)";
    return out;
}

namespace {
// Made on first use, so it is ready whenever it is asked for. setOptions assigns into the same
// object, so references from options() stay valid and see the new values.
Options& current() {
    static Options o;
    return o;
}
}  // namespace

const Options& options() { return current(); }
void setOptions(const Options& o) { current() = o; }

}  // namespace sim
