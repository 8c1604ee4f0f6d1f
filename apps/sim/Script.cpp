/*
 * Turns script text into ScriptStep values without touching the game. parseScript cuts the text
 * into lines and words, parseLine picks the command by the first word and checks its arguments,
 * and words it does not know go on to parseBoardLine. The first bad line ends the parse with its
 * number and a reason, so no step of a wrong script is run. SimRun::execute later carries the
 * steps out.
 */
#include "Script.h"

#include "BoardScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace sim {
namespace {

// The whole word must be used up, so "1.5s" fails. from_chars also reads "inf" and "nan", which
// the isfinite test keeps out of times and coordinates.
bool number(const std::string& s, double& out) {
    if (s.empty() || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A number too large for int fails as well, since from_chars then reports an error.
bool integer(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Refuses paths with an empty part: "a" and "a/b" pass, "/a", "a/" and "a//b" do not.
bool isNodePath(const std::string& s) {
    return !s.empty() && s.front() != '/' && s.back() != '/' && s.find("//") == std::string::npos;
}

// One row for a `host` word that takes one integer or nothing. `host value` needs two integers and
// is handled apart from the table.
struct HostCall {
    const char* name;
    ScriptStep::Kind kind;
    bool takesNumber;
};

constexpr HostCall kHostCalls[] = {
    {"video-status", ScriptStep::Kind::HostVideoStatus, true},
    {"video-watched", ScriptStep::Kind::HostVideoWatched, false},
    {"item-bought", ScriptStep::Kind::HostItemBought, true},
    {"offerwall-status", ScriptStep::Kind::HostOfferwallStatus, true},
    {"offerwall-coins", ScriptStep::Kind::HostOfferwallCoins, true},
    {"command", ScriptStep::Kind::HostCommand, true},
    {"big-ad", ScriptStep::Kind::HostBigAd, false},
};

// The step of one line, or a message saying what is wrong with it.
std::optional<ScriptStep> parseLine(const std::vector<std::string>& w, std::string& why) {
    ScriptStep step;
    const std::string& cmd = w[0];
    auto args = w.size() - 1;
    if (cmd == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        if (args != 1 || !number(w[1], step.seconds)) {
            why = "'wait' takes one number of seconds" + (args == 1 ? ", not '" + w[1] + "'" : std::string());
            return std::nullopt;
        }
        if (step.seconds < 0) {
            why = "'wait' takes seconds from 0, not " + w[1];
            return std::nullopt;
        }
        return step;
    }
    double ignored = 0;
    // One argument that is no number is a node name. `tap 5` falls through to the coordinate form
    // below and is refused there for its missing Y.
    if (cmd == "tap" && args == 1 && !number(w[1], ignored)) {
        step.kind = ScriptStep::Kind::TapNode;
        step.name = w[1];
        if (!isNodePath(step.name)) {
            why = "'tap' takes a node name or a path a/b/c";
            return std::nullopt;
        }
        return step;
    }
    if (cmd == "wait-for") {
        step.kind = ScriptStep::Kind::WaitFor;
        // Set before the arguments are read, so that a given MAX replaces it.
        step.seconds = kWaitForDefault;
        if (args < 1 || args > 2 || !isNodePath(w[1]) ||
            (args == 2 && (!number(w[2], step.seconds) || step.seconds < 0))) {
            why = "'wait-for' takes a node name or a path a/b/c and at most seconds, not negative";
            return std::nullopt;
        }
        step.name = w[1];
        return step;
    }
    if (cmd == "autoplay") {
        step.kind = ScriptStep::Kind::Autoplay;
        // next is the index of the first word not yet used, and the line is right only if it ends
        // at args + 1. `autoplay lose 5` moves it from 1 to 2 to 3, with args 2. `autoplay 5 win`
        // stops at 2 and is refused. Plain `autoplay` leaves the value 0, which means no limit.
        std::size_t next = 1;
        if (next <= args && (w[next] == "win" || w[next] == "lose")) step.lose = w[next++] == "lose";
        // A bad MAX sets next to args + 2, which can never equal args + 1, so the check below
        // reports it.
        if (next <= args && (!integer(w[next++], step.value) || step.value < 1)) next = args + 2;
        if (next != args + 1) {
            why = "'autoplay' takes [win|lose] [MAX], MAX a number of shots from 1";
            return std::nullopt;
        }
        return step;
    }
    if (cmd == "clock") {
        step.kind = ScriptStep::Kind::Clock;
        // The plus sign is required and cut off before the number is read; `clock +-5` then gives
        // -5 and is refused, so the clock is never moved back.
        if (args != 1 || w[1].size() < 2 || w[1][0] != '+' || !number(w[1].substr(1), step.seconds) ||
            step.seconds < 0) {
            why = "'clock' takes +SECONDS";
            return std::nullopt;
        }
        return step;
    }
    if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
        step.kind = cmd == "tap" ? ScriptStep::Kind::Tap
                    : cmd == "down" ? ScriptStep::Kind::Down
                    : cmd == "move" ? ScriptStep::Kind::Move
                                    : ScriptStep::Kind::Up;
        double x = 0, y = 0;
        if (args != 2 || !number(w[1], x) || !number(w[2], y)) {
            why = "'" + cmd + "' takes two numbers X Y" + (cmd == "tap" ? " or a node name" : "");
            return std::nullopt;
        }
        step.x = static_cast<float>(x);
        step.y = static_cast<float>(y);
        return step;
    }
    if (cmd == "back") {
        step.kind = ScriptStep::Kind::Back;
        if (args != 0) {
            why = "'back' takes nothing";
            return std::nullopt;
        }
        return step;
    }
    if (cmd == "dump") {
        if (args == 1 && w[1] == "settings") step.kind = ScriptStep::Kind::DumpSettings;
        else if (args == 1 && w[1] == "tree") step.kind = ScriptStep::Kind::DumpTree;
        else {
            why = "'dump' takes 'settings' or 'tree'";
            return std::nullopt;
        }
        return step;
    }
    if (cmd == "host") {
        if (args >= 1 && w[1] == "value") {
            step.kind = ScriptStep::Kind::HostValue;
            if (args != 3 || !integer(w[2], step.id) || !integer(w[3], step.value)) {
                why = "'host value' takes two integers ID N";
                return std::nullopt;
            }
            return step;
        }
        for (const HostCall& h : kHostCalls) {
            // With `host` alone args is 0: each row is skipped before w[1] is read, and the line
            // ends as an unknown host call.
            if (args < 1 || w[1] != h.name) continue;
            step.kind = h.kind;
            // The count is tested before w[2] is read.
            bool ok = h.takesNumber ? args == 2 && integer(w[2], step.value) : args == 1;
            if (!ok) {
                why = std::string("'host ") + h.name + "' takes " + (h.takesNumber ? "one integer" : "nothing");
                return std::nullopt;
            }
            return step;
        }
        why = "unknown host call '" + (args >= 1 ? w[1] : std::string()) + "'";
        return std::nullopt;
    }
    // There are three outcomes: a step, no step with a reason in why for a wrong board line, or
    // neither, which means the word is no board command and is reported as unknown.
    if (auto board = parseBoardLine(w, why); board || !why.empty()) return board;
    why = "unknown command '" + cmd + "'";
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseScript(std::string_view text, ScriptError* error) {
    std::vector<ScriptStep> steps;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that messages and steps carry
        // the line number an editor shows.
        ++number;
        // For files with CRLF line ends: the carriage return would otherwise stay in step->text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Only a first word that starts with '#' makes a comment; a '#' later in the line is an
        // ordinary argument.
        if (w.empty() || w[0][0] == '#') continue;
        std::string why;
        std::optional<ScriptStep> step = parseLine(w, why);
        if (!step) {
            if (error) *error = {number, why};
            return std::nullopt;
        }
        step->line = number;
        step->text = line;
        steps.push_back(std::move(*step));
    }
    // A script of blank lines and comments gives an empty list, which is a success, not an error.
    return steps;
}

}  // namespace sim
