/*
 * Turns the command line's options into a RunSetup, or into a message on stderr and no setup. The
 * options are taken one after another and the first one found wrong ends the work. The file system
 * is only looked at here; SimRun::start creates folders and opens files later, from the values
 * stored in the setup.
 */
#include "RunOptions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "LanguageOption.h"

namespace sim {

std::optional<RunSetup> runSetupFromOptions(const Options& o) {
    RunSetup setup;
    // A run without a script has no last step to end it, so it gets 10 game seconds by default; a
    // script runs without a cap.
    if (o.has("max-time")) setup.maxTime = o.number("max-time");
    else setup.maxTime = o.has("script") ? std::nullopt : std::optional<double>(10.0);
    // The optional itself is tested, not the number in it, so a seed of 0 is accepted.
    if (o.has("seed") && !(setup.seed = o.integer("seed"))) {
        std::fprintf(stderr, "--seed needs an integer\n");
        return std::nullopt;
    }
    if (o.has("lang")) {
        auto index = languageFromOption(o.text("lang"));
        if (!index) {
            std::fprintf(stderr, "--lang takes a language code (%s) or an index from 0 to %d, not '%s'\n",
                         languageCodeList().c_str(), kLanguageCount - 1, o.text("lang").c_str());
            return std::nullopt;
        }
        setup.language = *index;
    }
    if (o.has("clock")) {
        auto parsed = parseLocalClock(o.text("clock"));
        if (!parsed) {
            std::fprintf(stderr, "--clock needs a local time YYYY-MM-DDTHH:MM:SS, not '%s'\n", o.text("clock").c_str());
            return std::nullopt;
        }
        setup.clockStart = *parsed;
    }
    for (const std::string& text : o.all("set")) {
        std::string why;
        auto setting = parseProfileSetting(text, why);
        if (!setting) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return std::nullopt;
        }
        setup.settings.push_back(*setting);
    }
    if (o.has("http-latency")) {
        auto latency = o.number("http-latency");
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!latency || !(*latency >= 0 && *latency <= 3600)) {
            std::fprintf(stderr, "--http-latency needs a number of game seconds from 0 to 3600\n");
            return std::nullopt;
        }
        setup.httpLatency = *latency;
    }
    if (o.has("serve")) {
        setup.serveFolder = o.text("serve");
        std::error_code ec;
        if (!std::filesystem::is_directory(setup.serveFolder, ec)) {
            std::fprintf(stderr, "--serve needs a folder, not '%s'\n", setup.serveFolder.c_str());
            return std::nullopt;
        }
    }
    if (o.has("profile")) {
        setup.profile = o.text("profile");
        std::error_code ec;
        // A folder that does not exist yet passes, as SimRun::start creates it. An empty name must
        // not pass: in the setup it stands for a temporary profile.
        if (setup.profile.empty() ||
            (std::filesystem::exists(setup.profile, ec) && !std::filesystem::is_directory(setup.profile, ec))) {
            std::fprintf(stderr, "--profile needs a folder, not '%s'\n", setup.profile.c_str());
            return std::nullopt;
        }
    }
    if (o.has("trace")) {
        setup.trace = o.text("trace");
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(setup.trace).parent_path();
        if (setup.trace.empty() || std::filesystem::is_directory(setup.trace, ec)) {
            std::fprintf(stderr, "--trace needs a file to write, not the folder '%s'\n", setup.trace.c_str());
            return std::nullopt;
        }
        // A bare file name such as "out.txt" has an empty parent path, meaning the current folder,
        // and needs no check.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "--trace: the folder of '%s' does not exist\n", setup.trace.c_str());
            return std::nullopt;
        }
    }
    if (o.has("hide")) {
        const std::string& kinds = o.text("hide");
        // The bound is <= so that a trailing comma is caught: for "a," the second pass starts at
        // 2, finds its end at 2 and refuses the empty kind. For "a,b" the second pass ends at 3,
        // at becomes 4 and the loop stops.
        for (std::size_t at = 0; at <= kinds.size();) {
            const std::size_t comma = std::min(kinds.find(',', at), kinds.size());
            if (comma == at) {
                std::fprintf(stderr, "--hide takes transcript kinds separated by commas, not '%s'\n", kinds.c_str());
                return std::nullopt;
            }
            setup.hide.push_back(kinds.substr(at, comma - at));
            at = comma + 1;
        }
    }
    setup.tall = o.flag("tall");
    return setup;
}

}  // namespace sim
