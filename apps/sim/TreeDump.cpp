/*
 * Turns a node tree into text, one line per node, each parent before its children and two spaces
 * further left. dumpTree makes one TapCheck for the whole walk, and dump passes depth and
 * visibility down as it recurses. A null root gives an empty list.
 */
#include "TreeDump.h"

#include <cmath>
#include <cstdio>

#include "NodeTap.h"
#include "Transcript.h"
#include "engine/node/Node.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"

namespace sim {
namespace {

const std::string* labelText(const qe::Node* n) {
    if (auto* l = dynamic_cast<const qe::ui::Label*>(n)) return &l->text();
    if (auto* l = dynamic_cast<const qe::ui::AtlasLabel*>(n)) return &l->text();
    if (auto* l = dynamic_cast<const qe::ui::BitmapLabel*>(n)) return &l->text();
    return nullptr;
}

void dump(const qe::Node* n, int depth, bool shownAbove, const TapCheck& taps, std::vector<std::string>& out) {
    // A node under a hidden parent prints visible=0 even if its own flag is on.
    const bool shown = shownAbove && n->isVisible();
    const qe::Rect box = n->worldBoundingBox();
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += n->typeName() + " name=" + n->name() + " tag=" + std::to_string(n->tag()) +
            " visible=" + (shown ? "1" : "0") + " pos=" + formatNumber(n->positionX()) + "," +
            formatNumber(n->positionY()) + " world=" + formatNumber(box.origin.x) + "," + formatNumber(box.origin.y) +
            " size=" + formatNumber(box.size.width) + "," + formatNumber(box.size.height);
    // Needs both: the node takes touches, and the check finds nothing that makes a tap on it miss.
    if (taps.isTouchNode(n) && taps.miss(n) == TapMiss::None) line += " touch=1";
    if (const std::string* text = labelText(n)) line += " text=\"" + Transcript::escape(*text) + "\"";
    out.push_back(std::move(line));
    for (const qe::Node* c : n->children()) dump(c, depth + 1, shown, taps, out);
}

}  // namespace

std::string formatNumber(float v) {
    char buf[48];
    double d = std::round(static_cast<double>(v) * 100.0) / 100.0;
    if (d == 0.0) d = 0.0;  // no "-0"
    // The two fixed decimals make the trimming below safe for whole numbers: "100.00" loses its
    // zeros only back to the dot, then the dot, and stays "100". 12.5 gives "12.5", and -0.001
    // gives "0".
    std::snprintf(buf, sizeof buf, "%.2f", d);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::vector<std::string> dumpTree(const qe::Node* root) {
    std::vector<std::string> out;
    if (!root) return out;
    const TapCheck taps;
    dump(root, 0, true, taps, out);
    return out;
}

}  // namespace sim
