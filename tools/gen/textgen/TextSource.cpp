/*
 * Reads the authored language files and the table of box sizes for the text generator and checks
 * them line by line. A bad line is reported with its path and number and then skipped, so one run
 * lists the problems of a whole file. A text passes the UTF-8, id, escape and format checks in
 * that order before it enters the map. The result may be partly filled, so a caller has to look at
 * the errors before using it.
 */
#include "TextSource.h"

#include "texts/IntFormat.h"
#include "texts/LanguageShape.h"
#include "engine/base/Utf8.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Takes one to six digits and nothing else. A sign is refused, so an id cannot be negative, and
// the largest value, 999999, fits an int.
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc();
}

// Resolves \n, \t and \\; returns false on any other backslash sequence.
bool unescape(const std::string& in, std::string& out) {
    // On failure this holds the part resolved so far; the caller drops it.
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (i + 1 >= in.size()) return false;
        // Both characters are consumed together, so a doubled backslash followed by n gives a
        // backslash and the letter n, not a line feed.
        char e = in[++i];
        if (e == 'n') out.push_back('\n');
        else if (e == 't') out.push_back('\t');
        else if (e == '\\') out.push_back('\\');
        else return false;
    }
    return true;
}

// These two texts have a number put into them when shown, so a wrong conversion would misread the
// argument.
bool isFormatTextId(int id) { return id == 300 || id == 461; }

}  // namespace

TextSourceFile readTextSource(const std::string& path, int language) {
    TextSourceFile file;
    file.language = language;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.errors.push_back(path + ": cannot be read");
        return file;
    }
    auto error = [&](int line, const std::string& message) {
        file.errors.push_back(path + ":" + std::to_string(line) + ": " + message);
    };
    const int idLimit = authoredTextCountOf(language);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // In a file with CRLF line ends getline leaves the carriage return, which would otherwise
        // become part of the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!qe::isValidUtf8(line)) {
            error(lineNo, "not valid UTF-8");
            continue;
        }
        if (lineNo == 1) {
            // "# <Language name in English> (index NN)"
            char expected[16];
            // Language 5 gives "(index 05)", which ties the file's contents to the number it was
            // opened for.
            std::snprintf(expected, sizeof expected, "(index %02d)", language);
            std::size_t at = line.rfind(expected);
            // The marker must end the line. Refusing a position below 3 also keeps the subtraction
            // below from wrapping round to a huge length.
            if (line.rfind("# ", 0) != 0 || at == std::string::npos || at + std::string(expected).size() != line.size() || at < 3) {
                error(lineNo, std::string("the first line must read \"# <Language> ") + expected + "\"");
            } else {
                // For "# Polish (index 31)" the marker is at 9, so six characters from position 2
                // give "Polish".
                file.languageName = line.substr(2, at - 3);
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        int id = -1;
        if (tab == std::string::npos || !parseInt(line.substr(0, tab), id)) {
            error(lineNo, "expected ID<TAB>TEXT");
            continue;
        }
        if (id >= idLimit) {
            error(lineNo, "id " + std::to_string(id) + " is past this language's " +
                              std::to_string(idLimit) + " texts (ids 0 to " + std::to_string(idLimit - 1) + ")");
            continue;
        }
        std::string text;
        // Only the first tab separates; a later one stays in the text.
        if (!unescape(line.substr(tab + 1), text)) {
            error(lineNo, "unknown escape: only \\n, \\t and \\\\ are allowed");
            continue;
        }
        // An empty text and the placeholder "Fatto" may stand here without a conversion.
        if (isFormatTextId(id) && !text.empty() && text != "Fatto" && !isSingleIntFormat(text)) {
            PrintfConversionScan scan = scanPrintfConversions(text);
            error(lineNo, "text " + std::to_string(id) + " is a format and needs exactly one integer "
                          "conversion (%d or % d) and no other; it has " +
                              std::to_string(scan.intConversions) + " integer and " +
                              std::to_string(scan.otherConversions) + " other");
            continue;
        }
        // emplace does not overwrite, so the first text given for an id stays and the second is
        // reported.
        if (!file.texts.emplace(id, std::move(text)).second) error(lineNo, "id " + std::to_string(id) + " given twice");
    }
    if (lineNo == 0) error(1, "empty file; the first line must name the language");
    return file;
}

TextBoxSource readTextBoxes(const std::string& path) {
    TextBoxSource boxes;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        boxes.errors.push_back(path + ": cannot be read");
        return boxes;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string a, b, c, rest;
        std::getline(fields, a, '\t');
        std::getline(fields, b, '\t');
        std::getline(fields, c, '\t');
        int id = -1, w = 0, h = 0;
        // The read into rest succeeds only when something follows a third tab, so an extra field
        // is refused. The id is checked here before it is used as an index.
        if (!parseInt(a, id) || !parseInt(b, w) || !parseInt(c, h) || std::getline(fields, rest) || id >= kTextBoxCount ||
            w <= 0 || h <= 0) {
            boxes.errors.push_back(path + ":" + std::to_string(lineNo) + ": expected ID<TAB>WIDTH<TAB>HEIGHT, id below 480, sizes above 0");
            continue;
        }
        // Width 0 marks an id not given yet, which works because sizes of 0 are refused above.
        if (boxes.width[id] != 0) {
            boxes.errors.push_back(path + ":" + std::to_string(lineNo) + ": id " + std::to_string(id) + " given twice");
            continue;
        }
        boxes.width[id] = w;
        boxes.height[id] = h;
    }
    // Checked after the whole file, since the lines may come in any order. An id whose only line
    // was refused is reported here too.
    for (int id = 0; id < kTextBoxCount; ++id)
        if (boxes.width[id] == 0) boxes.errors.push_back(path + ": no box for id " + std::to_string(id));
    return boxes;
}
