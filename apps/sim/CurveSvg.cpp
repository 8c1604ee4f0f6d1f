/*
 * Draws the curve by appending SVG elements to one string stream: grid, level labels, marks, then
 * the two lines, so that later elements lie on top. Two lambdas, x and y, map a level and a share
 * to picture coordinates, and everything plotted goes through them. The marks come from a schedule
 * text read by a separate parser.
 */
#include "CurveSvg.h"

#include <cstdio>
#include <sstream>

namespace sim {
namespace {

// The margins leave a plot of 1130 by 270; the high top margin makes room for the title and the
// slanted mark names.
constexpr double kWidth = 1200.0;
constexpr double kHeight = 420.0;
constexpr double kLeft = 50.0;
constexpr double kRight = 20.0;
constexpr double kTop = 110.0;
constexpr double kBottom = 40.0;

std::string fixed(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

// Points must be in ascending level order, since the range is taken from the first and last of
// them. No points gives an empty chart for level 0.
std::string curveSvg(const std::vector<CurvePoint>& points, const std::vector<CurveMark>& marks, int seeds) {
    const int first = points.empty() ? 0 : points.front().level;
    const int last = points.empty() ? 0 : points.back().level;
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    // A single level would divide by zero, so it is put in the middle of the plot, at 615.
    auto x = [&](int level) { return kLeft + (last > first ? plotW * (level - first) / (last - first) : plotW / 2); };
    // SVG's y grows downwards: a share of 1 lands at 110 and 0 at 380.
    auto y = [&](double v) { return kTop + plotH * (1.0 - v); };

    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << fixed(kWidth) << "\" height=\"" << fixed(kHeight)
      << "\" viewBox=\"0 0 " << fixed(kWidth) << ' ' << fixed(kHeight) << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    o << "<text x=\"" << fixed(kLeft) << "\" y=\"18\" font-size=\"14\">Levels " << first << "-" << last
      << ": greedy win rate over " << seeds << " seed(s) (blue) and share of shots used by won tries (orange)</text>\n";
    for (int i = 0; i <= 4; ++i) {
        const double v = i / 4.0;
        o << "<line x1=\"" << fixed(kLeft) << "\" y1=\"" << fixed(y(v)) << "\" x2=\"" << fixed(kWidth - kRight) << "\" y2=\""
          << fixed(y(v)) << "\" stroke=\"#ddd\"/>\n";
        o << "<text x=\"" << fixed(kLeft - 6) << "\" y=\"" << fixed(y(v) + 4) << "\" text-anchor=\"end\">" << i * 25
          << "%</text>\n";
    }
    // Labels fall on multiples of the step. For levels 15 to 60 the step is 10 and the loop starts
    // at 10, which is skipped, so the labels run from 20 to 60.
    const int step = last - first >= 400 ? 100 : last - first >= 40 ? 10 : 1;
    for (int level = first - first % step; level <= last; level += step) {
        if (level < first) continue;
        o << "<text x=\"" << fixed(x(level)) << "\" y=\"" << fixed(kHeight - kBottom + 16) << "\" text-anchor=\"middle\">"
          << level << "</text>\n";
    }
    for (const CurveMark& m : marks) {
        // A mark outside the range would be drawn beyond the plot.
        if (m.level < first || m.level > last) continue;
        const double mx = x(m.level);
        o << "<line x1=\"" << fixed(mx) << "\" y1=\"" << fixed(kTop) << "\" x2=\"" << fixed(mx) << "\" y2=\""
          << fixed(kHeight - kBottom) << "\" stroke=\"#9a9\" stroke-dasharray=\"2,2\"/>\n";
        o << "<text transform=\"translate(" << fixed(mx + 3) << ',' << fixed(kTop - 4)
          << ") rotate(-60)\" font-size=\"9\" fill=\"#464\">" << escaped(m.name) << "</text>\n";
    }
    auto polyline = [&](const char* colour, auto value) {
        o << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1\" points=\"";
        bool any = false;
        for (const CurvePoint& p : points) {
            const double v = value(p);
            // A level without a value adds no point, so the line joins its neighbours directly.
            if (v < 0) continue;
            o << (any ? " " : "") << fixed(x(p.level)) << ',' << fixed(y(v));
            any = true;
        }
        o << "\"/>\n";
    };
    polyline("#27c", [](const CurvePoint& p) { return p.winRate; });
    polyline("#e80", [](const CurvePoint& p) { return p.shotShare; });
    o << "</svg>\n";
    return o.str();
}

std::vector<CurveMark> scheduleMarks(const std::string& scheduleText) {
    std::vector<CurveMark> marks;
    std::istringstream in(scheduleText);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name, key;
        int level = 0;
        // The extraction fails on short lines or a non-numeric level; words after the level are
        // ignored.
        if (words >> kind >> name >> key >> level && kind == "special" && key == "first") marks.push_back({level, name});
    }
    return marks;
}

}  // namespace sim
