/*
 * Finds printf-style conversions in a text and writes one integer into it. A single scanner
 * classifies each conversion and records where the first integer one lies; the yes-or-no check and
 * the formatter both build on its result. The formatter copies the text by hand and gives snprintf
 * only a small format rebuilt from that recorded span.
 */
#include "texts/IntFormat.h"

#include <cstdio>

namespace {

// Keeps a formatted number to about 100 characters, which fits the 128-byte buffer in
// formatWithInt.
constexpr std::size_t kMaxFieldDigits = 2;  // width and precision below 100

struct Conversion {
    std::size_t end = 0;      // one past the conversion character
    bool isInt = false;
    std::string_view spec;    // flags, width and precision, between '%' and the 'd'
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the conversion that starts at text[at] == '%' (not "%%").
Conversion readConversion(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    // Zeros are taken as flags here, so "%05d" has a one-digit width. A '#' is not accepted and
    // ends up as a non-integer conversion character.
    while (i < text.size() && (text[i] == ' ' || text[i] == '+' || text[i] == '-' || text[i] == '0'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
    bool fieldsOk = digits <= kMaxFieldDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits = 0;
        while (i < text.size() && isDigit(text[i])) { ++i; ++digits; }
        fieldsOk = fieldsOk && digits <= kMaxFieldDigits;
    }
    Conversion c;
    // The text ended before a conversion character, as in "50%"; this counts as a non-integer
    // conversion.
    if (i >= text.size()) {
        c.end = text.size();
        return c;
    }
    c.end = i + 1;
    // Length modifiers are not read: "%ld" ends at the 'l' and is no integer conversion. "100%
    // done" does contain one, because "% d" is a space flag followed by 'd'.
    c.isInt = fieldsOk && (text[i] == 'd' || text[i] == 'i');
    c.spec = text.substr(at + 1, i - at - 1);
    return c;
}

}  // namespace

PrintfConversionScan scanPrintfConversions(std::string_view text) {
    PrintfConversionScan scan;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        Conversion c = readConversion(text, i);
        if (c.isInt) {
            if (scan.intConversions == 0) {
                scan.firstIntBegin = i;
                scan.firstIntEnd = c.end;
            }
            ++scan.intConversions;
        } else {
            ++scan.otherConversions;
        }
        // Steps back by one because the loop adds one: after "%d" at 0, end is 2 and the scan
        // resumes at 2.
        i = c.end - 1;
    }
    return scan;
}

bool isSingleIntFormat(std::string_view text) {
    PrintfConversionScan scan = scanPrintfConversions(text);
    return scan.intConversions == 1 && scan.otherConversions == 0;
}

std::string formatWithInt(std::string_view text, int value) {
    PrintfConversionScan scan = scanPrintfConversions(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without an integer conversion firstIntBegin is npos, which i never reaches.
        if (i == scan.firstIntBegin) {
            // The format handed to snprintf is built here from validated flags and fields only.
            std::string fmt = "%";
            // Takes what lies between '%' and the conversion character: "%5d" at 0 ends at 3, so
            // one character, "5", is copied. The value 42 then prints as three spaces and "42".
            fmt.append(text.substr(i + 1, scan.firstIntEnd - i - 2));
            fmt.push_back('d');
            char number[128];
            int n = std::snprintf(number, sizeof number, fmt.c_str(), value);
            // snprintf returns the length it wanted to write, so the count is capped at what the
            // buffer holds; a negative result adds nothing.
            if (n > 0) out.append(number, static_cast<std::size_t>(n) < sizeof number ? n : sizeof number - 1);
            i = scan.firstIntEnd - 1;
            continue;
        }
        out.push_back(text[i]);
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}
