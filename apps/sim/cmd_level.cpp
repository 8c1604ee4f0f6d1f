/*
 * Prints level records as plain text, each block joining two sources: the board table in memory
 * and the property values that belong to the record. runLevelCommand checks the argument and calls
 * printRecord for one record or for all of them in order. printRecord writes the table's fields
 * first, then asks propertiesOf for the rest, which either derives them from the record itself or
 * loads them from a resource file. Output goes to the stream passed in, so the same code serves
 * direct and collected printing.
 */
#include "cmd_level.h"

#include "Commands.h"

#include "board/LevelBoardData.h"
#include "board/LevelProperties.h"
#include "board/LevelValidator.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

// An exclusive bound: the loop and the argument check both stop at 841. The help and usage texts
// spell that number out and have to change with it.
constexpr int kFilledRecords = 842;

int runLevel(const std::vector<std::string>& args) { return runLevelCommand(args); }
const sim::CommandRegistrar registerLevel("level", runLevel, "print level records: level N (0 to 841) | level all");

// The whole string must be a number: "12a" and "" fail. A minus sign is accepted, so the caller
// checks the range. On failure out may already hold the leading digits.
bool parseRecord(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// %g drops trailing zeros and keeps six significant digits, so 0.50 prints as 0.5 and 2.0 as 2.
std::string decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

LevelProperties propertiesOf(int record, const LevelBoardData& data) {
    // The test record of level index 0 is never played and has no list of its own.
    if (record == LevelBoardTable::kTestBase) return LevelProperties::fromRecord(data);
    // Records above the test base share level indices with the normal ones; this flag goes into
    // the file name along with the index.
    const bool test = record > LevelBoardTable::kTestBase;
    const std::string path = std::string(QUILLORA_SOURCE_RESOURCES) + "/res/" +
                             levelPropertiesFileName(levels::levelIndexOfRecord(record), test);
    return loadLevelProperties(path, data);
}

// Indexes the table without a check, so callers must pass a record from 0 to kFilledRecords - 1.
void printRecord(int record, std::ostream& out) {
    const LevelBoardData& d = levelBoardTable[record];
    out << "level " << record << '\n';
    out << "shots " << static_cast<int>(d.remainCount) << '\n';
    out << "target " << static_cast<int>(d.pandaCount) << '\n';
    out << "ready " << static_cast<int>(d.readyColorIndex) << '\n';
    out << "wait " << static_cast<int>(d.waitColorIndex) << '\n';
    out << "parity " << static_cast<int>(d.rowParity) << '\n';
    out << "tools";
    // The cast cuts off any fraction: 1.0 prints as 1, 0.5 would print as 0.
    for (float t : d.toolEnable) out << ' ' << static_cast<int>(t);
    out << "\ncolours";
    for (int c : levels::levelColours(d)) out << ' ' << c;
    out << '\n';
    // Row by row, a cell is printed once any layer is non-zero, and then with all three: layers 0,
    // 5, 0 at row 3, column 4 give "3 4 0 5 0".
    for (int r = 0; r < LevelBoardData::kRows; ++r)
        for (int c = 0; c < LevelBoardData::kCols; ++c)
            if (d.layer1(r, c) || d.layer2(r, c) || d.layer3(r, c))
                out << r << ' ' << c << ' ' << d.layer1(r, c) << ' ' << d.layer2(r, c) << ' ' << d.layer3(r, c) << '\n';
    // The remainCount printed next comes from the properties, while "shots" above came from the
    // table, so the two can be compared.
    const LevelProperties p = propertiesOf(record, d);
    out << "remainCount " << p.remainCount << '\n';
    out << "star " << p.star[0] << ' ' << p.star[1] << ' ' << p.star[2] << '\n';
    out << "bombFill";
    for (float f : p.bombFill) out << ' ' << decimal(f);
    out << '\n';
    for (int k = 0; k < LevelProperties::kOrders; ++k) {
        out << "bubbleOrder" << k + 1;
        for (int colour : p.bubbleOrder[k]) out << ' ' << colour;
        out << '\n';
    }
}

}  // namespace

int runLevelCommand(const std::vector<std::string>& args) {
    int record = 0;
    if (args.size() == 1 && args[0] == "all") {
        std::ostringstream out;
        for (int i = 0; i < kFilledRecords; ++i) printRecord(i, out);
        std::cout << out.str();
        return 0;
    }
    // The size test comes first, since args[0] may be read only when there is an argument.
    if (args.size() != 1 || !parseRecord(args[0], record) || record < 0 || record >= kFilledRecords) {
        std::cerr << "usage: quillora-sim level N (a record index 0 to 841) | level all\n";
        return 2;
    }
    printRecord(record, std::cout);
    return 0;
}
