/*
 * Reads a line-based text format into records of positional words and key=value attributes, and
 * gives callers typed, checked access to them. parseRecords() splits the text and derives depth
 * from the indent, checkHeader() then confirms the kind and version, and a RecordReader is made
 * for each record. A reader keeps only its first failure, after which its lookups return nothing,
 * so callers can read several fields in a row and test once. Calling finish() after those reads
 * rejects leftovers.
 */
#include "engine/media/RecordFile.h"

#include <charconv>
#include <cmath>

namespace qe {
namespace {

// Returns false so that callers can report and fail in one statement; a null error just drops the
// message.
bool setError(FormatError* error, std::string_view file, int line, std::string message) {
    if (error) *error = {std::string(file), line, std::move(message)};
    return false;
}

// One token: a bare word, or key=value where the value may be quoted.
bool readToken(std::string_view text, std::size_t& i, Record& record, std::string& why) {
    // Called with i on a character that is not a space, so a bare word is never empty. On success
    // i is left at the space after the token or at the end of the line.
    std::string token;
    std::string key;
    bool sawEquals = false;
    while (i < text.size() && text[i] != ' ') {
        char c = text[i];
        // Only the first '=' splits: a=b=c gives key a and value b=c. What was gathered so far
        // becomes the key, and token starts again for the value.
        if (c == '=' && !sawEquals) {
            sawEquals = true;
            key = std::move(token);
            token.clear();
            ++i;
            if (i < text.size() && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    char q = text[i++];
                    if (q == '"') {
                        closed = true;
                        break;
                    }
                    // A backslash that ends the line has nothing to escape; it is kept as text and
                    // the value then fails as unterminated.
                    if (q == '\\' && i < text.size()) {
                        char e = text[i++];
                        if (e == 'n') token += '\n';
                        else if (e == '"' || e == '\\') token += e;
                        else {
                            why = std::string("unknown escape \\") + e;
                            return false;
                        }
                        continue;
                    }
                    token += q;
                }
                if (!closed) {
                    why = "unterminated quote";
                    return false;
                }
                // Keeps a="x"b from being read as two tokens.
                if (i < text.size() && text[i] != ' ') {
                    why = "text after a closing quote";
                    return false;
                }
                break;
            }
            continue;
        }
        // Reached for a quote inside a bare word or an unquoted value, as in a=b"c; a quoted value
        // must open right after the '='.
        if (c == '"') {
            why = "a quote outside a value";
            return false;
        }
        token += c;
        ++i;
    }
    if (!sawEquals) {
        record.words.push_back(std::move(token));
        return true;
    }
    if (key.empty()) {
        why = "an attribute without a key";
        return false;
    }
    // Duplicates are refused because RecordReader::find() stops at the first match and would never
    // see the second.
    for (const auto& [k, v] : record.attributes) {
        if (k == key) {
            why = "attribute '" + key + "' given twice";
            return false;
        }
    }
    record.attributes.emplace_back(std::move(key), std::move(token));
    return true;
}

}  // namespace

std::string FormatError::text() const {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
    return file + ": " + message;
}

std::optional<std::vector<Record>> parseRecords(std::string_view text, std::string_view file,
                                                FormatError* error) {
    std::vector<Record> records;
    int lineNo = 0;
    std::size_t pos = 0;
    // The test includes pos == size, so text ending in a newline yields one more blank line, which
    // is skipped. Empty text gives an empty list, not an error; checkHeader() rejects that.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Accepts files with CRLF line ends; otherwise the '\r' would become part of the last
        // token.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::size_t indent = 0;
        while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) {
            if (line[indent] == '\t') {
                setError(error, file, lineNo, "a tab in the indent");
                return std::nullopt;
            }
            ++indent;
        }
        // Tested before the parity check, so blank and comment lines may have an odd indent. A tab
        // in their indent is still an error.
        if (indent == line.size() || line[indent] == '#') continue;
        if (indent % 2 != 0) {
            setError(error, file, lineNo, "indent of an odd number of spaces");
            return std::nullopt;
        }
        Record record;
        record.line = lineNo;
        // Two spaces make one level, so four give depth 2. Jumps in depth are not checked here;
        // judging the nesting is up to the caller.
        record.depth = static_cast<int>(indent / 2);
        std::size_t i = indent;
        while (i < line.size()) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            // A comment starts only where a token could: in "a #b" the rest is dropped, while
            // "a#b" is one word.
            if (line[i] == '#') break;
            std::string why;
            if (!readToken(line, i, record, why)) {
                setError(error, file, lineNo, why);
                return std::nullopt;
            }
        }
        // Guarantees that words[0] exists in each record returned, which checkHeader(), finish()
        // and the parsers index without a test.
        if (record.words.empty()) {
            setError(error, file, lineNo, "a line without a keyword");
            return std::nullopt;
        }
        records.push_back(std::move(record));
        if (end == text.size()) break;
    }
    return records;
}

bool checkHeader(const std::vector<Record>& records, std::string_view kind, std::string_view file,
                 FormatError* error) {
    if (records.empty())
        return setError(error, file, 0, "empty file, expected '" + std::string(kind) + " 1'");
    const Record& first = records.front();
    // Kind and shape are tested before the version, so a file of another kind is not reported as
    // an unsupported version.
    if (first.words[0] != kind || first.words.size() != 2 || !first.attributes.empty() ||
        first.depth != 0)
        return setError(error, file, first.line, "expected the header '" + std::string(kind) + " 1'");
    if (first.words[1] != "1")
        return setError(error, file, first.line, "unsupported version " + first.words[1]);
    return true;
}

// The whole text must be a number. out may be changed even on failure, for example to 12 for
// "12px", so callers must go by the result.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') return false;
    auto [p, ec] = std::from_chars(begin, begin + text.size(), out);
    // from_chars stops at the first character that does not fit, hence the end test, and it
    // accepts "inf" and "nan", hence isfinite().
    return ec == std::errc() && p == begin + text.size() && std::isfinite(out);
}

// Values beyond the range of int fail with an error code instead of wrapping, and "4.0" fails
// because parsing stops at the dot.
bool parseInteger(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool parseFlag(std::string_view text, bool& out) {
    if (text == "1" || text == "true") out = true;
    else if (text == "0" || text == "false") out = false;
    else return false;
    return true;
}

// Needs exactly count numbers separated by single commas, without spaces. Earlier elements of out
// may already be written when a later one fails.
bool parseNumbers(std::string_view text, double* out, int count) {
    for (int k = 0; k < count; ++k) {
        std::size_t comma = text.find(',');
        bool last = k == count - 1;
        // A comma must be present for each part but the last, and absent there. For count 2,
        // "1,2,3" fails at k = 1 because a comma remains, and "1" fails at k = 0 because none is
        // found.
        if (last != (comma == std::string_view::npos)) return false;
        if (!parseNumber(text.substr(0, comma), out[k])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    return true;
}

RecordReader::RecordReader(const Record& record, std::string_view file, FormatError* error)
    : record_(record), file_(file), error_(error), used_(record.attributes.size(), false) {}

// The first fault wins; later ones are usually consequences of it and would hide the cause.
void RecordReader::fail(std::string message) {
    if (!ok_) return;
    ok_ = false;
    setError(error_, file_, record_.line, std::move(message));
}

// Does not mark the attribute as used, so finish() still rejects a key that was only tested for
// and never read.
bool RecordReader::has(std::string_view key) const {
    for (const auto& [k, v] : record_.attributes)
        if (k == key) return true;
    return false;
}

// Marks the attribute as used even if its value later proves malformed. After a failure it finds
// nothing, so later reads do no work.
const std::string* RecordReader::find(std::string_view key) {
    if (!ok_) return nullptr;
    for (std::size_t i = 0; i < record_.attributes.size(); ++i) {
        if (record_.attributes[i].first == key) {
            used_[i] = true;
            return &record_.attributes[i].second;
        }
    }
    return nullptr;
}

std::optional<std::string> RecordReader::text(std::string_view key) {
    const std::string* v = find(key);
    if (!v) return std::nullopt;
    return *v;
}

// Shared path of the typed getters. An empty result means either an absent key, which is allowed,
// or a bad value, which also fails the reader; ok() tells the two apart.
template <class T, class Parse>
std::optional<T> RecordReader::read(std::string_view key, std::string_view expected, Parse parse) {
    const std::string* v = find(key);
    if (!v) return std::nullopt;
    std::optional<T> out = parse(*v);
    if (!out) fail(std::string(key) + ": " + std::string(expected) + ", got '" + *v + "'");
    return out;
}

std::optional<double> RecordReader::number(std::string_view key) {
    return read<double>(key, "expected a number", [](const std::string& v) -> std::optional<double> {
        double d = 0;
        if (!parseNumber(v, d)) return std::nullopt;
        return d;
    });
}

std::optional<int> RecordReader::integer(std::string_view key) {
    return read<int>(key, "expected a whole number", [](const std::string& v) -> std::optional<int> {
        int n = 0;
        if (!parseInteger(v, n)) return std::nullopt;
        return n;
    });
}

std::optional<bool> RecordReader::flag(std::string_view key) {
    return read<bool>(key, "expected a flag 1, 0, true or false", [](const std::string& v) -> std::optional<bool> {
        bool b = false;
        if (!parseFlag(v, b)) return std::nullopt;
        return b;
    });
}

std::optional<Vec2> RecordReader::vec2(std::string_view key) {
    return read<Vec2>(key, "expected two numbers x,y", [](const std::string& v) -> std::optional<Vec2> {
        double xy[2];
        if (!parseNumbers(v, xy, 2)) return std::nullopt;
        return Vec2{static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    });
}

std::optional<Size> RecordReader::size(std::string_view key) {
    return read<Size>(key, "expected a size w,h (not negative)", [](const std::string& v) -> std::optional<Size> {
        double wh[2];
        if (!parseNumbers(v, wh, 2) || wh[0] < 0 || wh[1] < 0) return std::nullopt;
        return Size{static_cast<float>(wh[0]), static_cast<float>(wh[1])};
    });
}

std::optional<Vec2> RecordReader::scale(std::string_view key) {
    return read<Vec2>(key, "expected s or sx,sy", [](const std::string& v) -> std::optional<Vec2> {
        double s[2];
        // One number scales both axes: "2" gives 2,2. For "2,3" this attempt fails at the comma
        // and the pair is parsed next, overwriting s[0].
        if (parseNumber(v, s[0])) return Vec2{static_cast<float>(s[0]), static_cast<float>(s[0])};
        if (parseNumbers(v, s, 2)) return Vec2{static_cast<float>(s[0]), static_cast<float>(s[1])};
        return std::nullopt;
    });
}

std::optional<Color3> RecordReader::color(std::string_view key) {
    return read<Color3>(key, "expected r,g,b of whole numbers 0 to 255", [](const std::string& v) -> std::optional<Color3> {
        double c[3];
        if (!parseNumbers(v, c, 3)) return std::nullopt;
        // Parts are parsed as doubles, so "127.0" is accepted and "127.5" is not. The range test
        // must precede the casts, since converting an out-of-range double to uint8_t is undefined.
        for (double part : c)
            if (part < 0 || part > 255 || part != std::floor(part)) return std::nullopt;
        return Color3{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                      static_cast<std::uint8_t>(c[2])};
    });
}

std::optional<int> RecordReader::byte(std::string_view key) {
    std::optional<int> n = integer(key);
    // An empty n is either absent or already reported by integer(), so only the range is left to
    // check.
    if (n && (*n < 0 || *n > 255)) {
        fail(std::string(key) + ": expected 0 to 255, got " + std::to_string(*n));
        return std::nullopt;
    }
    return n;
}

// Unlike attributes, positional words are required: asking for one that is absent fails the
// reader. Index 0 is the keyword.
std::optional<std::string> RecordReader::word(std::size_t index, std::string_view what) {
    if (!ok_) return std::nullopt;
    if (index >= record_.words.size()) {
        fail("missing " + std::string(what));
        return std::nullopt;
    }
    return record_.words[index];
}

std::optional<double> RecordReader::wordNumber(std::size_t index, std::string_view what) {
    std::optional<std::string> w = word(index, what);
    if (!w) return std::nullopt;
    double d = 0;
    if (!parseNumber(*w, d)) {
        fail(std::string(what) + ": not a number: '" + *w + "'");
        return std::nullopt;
    }
    return d;
}

// Call it after the last read, since an attribute nobody asked for counts as unknown.
// positionalWords includes the keyword, so "size 40 40 8" passes 4. Too few words are not noticed
// here but by word().
bool RecordReader::finish(std::size_t positionalWords) {
    if (!ok_) return false;
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (!used_[i]) {
            std::string owner = record_.words[0];
            // Adds the second word only if the record type expects one: "texture coin.png glow=1"
            // with 2 positional words reports 'glow' for 'texture coin.png'.
            if (record_.words.size() > 1 && positionalWords > 1) owner += " " + record_.words[1];
            fail("unknown attribute '" + record_.attributes[i].first + "' for '" + owner + "'");
            return false;
        }
    }
    if (record_.words.size() > positionalWords) {
        fail("unexpected '" + record_.words[positionalWords] + "'");
        return false;
    }
    return true;
}

}  // namespace qe
