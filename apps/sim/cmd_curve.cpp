// `curve LEVELS [--seeds N] [--jobs N] [--schedule FILE] [--out FILE]`: plays each level once
// with the greedy player under seeds 1 to N (default 5) and writes the difficulty curve as an
// SVG picture (CurveSvg.h) to FILE (default: standard output), the specials that the design
// schedule FILE introduces marked.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "CurveSvg.h"
#include "LevelRange.h"
#include "SolveRun.h"
#include "core/UserData.h"
#include "engine/services/Files.h"
#include "engine/services/SettingsStore.h"

namespace {

// Prints to stderr, so the message can't mix with an SVG on standard output, and returns 2 so that
// callers can write `return usage()`.
int usage() {
    std::fprintf(stderr,
                 "curve: usage: curve LEVELS [--seeds N] [--jobs N] [--schedule FILE] [--out FILE] (LEVELS: N or A-B within 0-839)\n");
    return 2;
}

// Exits with 2 for bad arguments or an unreadable schedule, 1 when the solving is cut short or the
// picture can't be written, and 0 otherwise.
int runCurve(const std::vector<std::string>& args) {
    sim::SolveRequest request;
    // A negative last means no range has been taken yet. The argument loop relies on it to refuse
    // a second range, and the check after the loop to notice a missing one.
    request.last = -1;
    // sysconf returns -1 when it can't tell the number of cores; one job is the fallback.
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    request.jobs = n > 0 ? static_cast<int>(n) : 1;
    long long seeds = 5;
    std::string schedule;
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--seeds" || a == "--jobs") && i + 1 < args.size()) {
            long long v = 0;
            const std::string& s = args[++i];
            const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            // Comparing r.ptr with the end refuses trailing characters, so "5x" is an error rather
            // than 5. The upper bound of 1024 also keeps the later casts to int lossless.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 1 || v > 1024) return usage();
            if (a == "--seeds") seeds = v;
            else request.jobs = static_cast<int>(v);
        } else if ((a == "--schedule" || a == "--out") && i + 1 < args.size()) {
            (a == "--schedule" ? schedule : out) = args[++i];
        } else if (request.last < 0 && sim::parseLevelRange(a, request.first, request.last)) {
        } else {
            return usage();
        }
    }
    if (request.last < 0) return usage();
    std::vector<sim::CurveMark> marks;
    // The schedule is read before any level is played, so a wrong path fails at once instead of
    // after a long run.
    if (!schedule.empty()) {
        std::ifstream in(schedule);
        if (!in) {
            std::fprintf(stderr, "curve: cannot read %s\n", schedule.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        marks = sim::scheduleMarks(text.str());
    }
    qe::Files::shared().addSearchPath("res");
    const int count = request.last - request.first + 1;
    std::vector<int> won(static_cast<std::size_t>(count), 0);
    std::vector<double> share(static_cast<std::size_t>(count), 0.0);
    bool finished = true;
    // Each pass plays the whole range under one seed and adds to the same two totals; a pass that
    // returns false ends the loop.
    for (long long seed = 1; seed <= seeds && finished; ++seed) {
        request.seed = seed;
        finished = sim::solveLevels(request, [&](const sim::SolvedLevel& level) {
            // Slots count from the start of the range: with levels 10-14, level 12 adds to slot 2.
            // Results therefore land correctly in whatever order they arrive.
            const auto i = static_cast<std::size_t>(level.level - request.first);
            won[i] += level.solved;
            share[i] += level.shotShare;
        });
    }
    // Done before the test of finished, so that a run cut short also drops its settings store and
    // reloads the profile.
    qe::setCurrentSettings(nullptr);
    UserData::getInstance()->reload();
    if (!finished) return 1;
    std::vector<sim::CurvePoint> points;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int w = won[k];
        // The win rate divides by the seeds, the shot share by the wins. With 5 seeds, 2 wins and
        // shares adding up to 1.2, the point gets 0.4 and 0.6. Without a win the share is -1,
        // which also avoids dividing by zero.
        points.push_back({request.first + i, static_cast<double>(w) / static_cast<double>(seeds), w > 0 ? share[k] / w : -1.0});
    }
    const std::string svg = sim::curveSvg(points, marks, static_cast<int>(seeds));
    if (out.empty()) {
        std::fputs(svg.c_str(), stdout);
        return 0;
    }
    std::ofstream file(out, std::ios::binary);
    file << svg;
    // The flush pushes out buffered data, so a full disk shows up here. A failed open is caught
    // too, since the stream stays in its failed state.
    if (!file.flush()) {
        std::fprintf(stderr, "curve: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

const sim::CommandRegistrar registerCurve(
    "curve", runCurve,
    "the difficulty curve as an SVG, played by the greedy player without boosters: curve LEVELS [--seeds N] [--jobs N] "
    "[--schedule FILE] [--out FILE]");

}  // namespace
