#pragma once
// The line format shared by our text resource files (layouts, skeletons, atlases, models).
//
//   # a comment
//   kind 1                          first record: the file kind and the format version
//   node Sprite name=bg pos=360,640 two spaces of indent per nesting level
//     node Text text="Play now"     quoted values: \" \\ \n escapes
//
// A record is a line's positional words and its key=value attributes, with its depth.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace qe {

struct FormatError {
    std::string file;
    int line = 0;  // 1-based; 0 when the fault is not on one line
    std::string message;

    // "FILE:LINE: MESSAGE" (or "FILE: MESSAGE").
    std::string text() const;
};

struct Record {
    int line = 0;
    int depth = 0;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Splits a file into records. Blank and comment lines are skipped. Faults: a tab or an odd
// number of spaces in the indent, an unterminated quote, an attribute without a key, a key
// given twice on one line.
std::optional<std::vector<Record>> parseRecords(std::string_view text, std::string_view file,
                                                FormatError* error);

// Checks the first record is `kind VERSION` with a version this build reads (1).
bool checkHeader(const std::vector<Record>& records, std::string_view kind, std::string_view file,
                 FormatError* error);

// Strict value parsers: the whole text must be the value.
bool parseNumber(std::string_view text, double& out);
bool parseInteger(std::string_view text, int& out);
// "0", "1", "true", "false".
bool parseFlag(std::string_view text, bool& out);
// "a,b" / "a,b,c": exactly that many numbers separated by commas.
bool parseNumbers(std::string_view text, double* out, int count);

// Reads a record's attributes by key, remembering which were used, so that a misspelt key is
// reported rather than ignored. The first fault sticks; later reads then do nothing.
class RecordReader {
public:
    RecordReader(const Record& record, std::string_view file, FormatError* error);

    bool has(std::string_view key) const;
    std::optional<std::string> text(std::string_view key);
    std::optional<double> number(std::string_view key);
    std::optional<int> integer(std::string_view key);
    std::optional<bool> flag(std::string_view key);
    std::optional<Vec2> vec2(std::string_view key);
    std::optional<Size> size(std::string_view key);
    // One number for both axes, or two.
    std::optional<Vec2> scale(std::string_view key);
    std::optional<Color3> color(std::string_view key);
    // 0..255.
    std::optional<int> byte(std::string_view key);

    // Positional word i (0 is the record's keyword), or a fault when absent.
    std::optional<std::string> word(std::size_t index, std::string_view what);
    std::optional<double> wordNumber(std::size_t index, std::string_view what);

    // Faults on any attribute not read, or on extra positional words.
    bool finish(std::size_t positionalWords);
    bool ok() const { return ok_; }
    // Records a fault on this record's line.
    void fail(std::string message);

private:
    const std::string* find(std::string_view key);
    // The value of `key` through `parse` (nothing for a bad value, which is then a fault
    // "KEY: EXPECTED, got 'VALUE'").
    template <class T, class Parse>
    std::optional<T> read(std::string_view key, std::string_view expected, Parse parse);

    const Record& record_;
    std::string_view file_;
    FormatError* error_;
    std::vector<bool> used_;
    bool ok_ = true;
};

}  // namespace qe
