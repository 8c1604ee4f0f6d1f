#include "TreeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/node/Node.h"

namespace sim {
namespace {

void dump(const qe::Node* n, int depth, std::vector<std::string>& out) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += n->typeName() + " name=" + n->name() + " tag=" + std::to_string(n->tag()) +
            " visible=" + (n->isVisible() ? "1" : "0") + " pos=" + formatNumber(n->positionX()) + "," +
            formatNumber(n->positionY());
    out.push_back(std::move(line));
    for (const qe::Node* c : n->children()) dump(c, depth + 1, out);
}

}  // namespace

std::string formatNumber(float v) {
    char buf[48];
    double d = std::round(static_cast<double>(v) * 100.0) / 100.0;
    if (d == 0.0) d = 0.0;  // no "-0"
    std::snprintf(buf, sizeof buf, "%.2f", d);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::vector<std::string> dumpTree(const qe::Node* root) {
    std::vector<std::string> out;
    if (root) dump(root, 0, out);
    return out;
}

}  // namespace sim
