#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts used as formats carry one printf-style integer conversion ("%d", "% d", "%5d").
// The number is put in here: the text itself is never handed to printf as its format.

struct PrintfConversionScan {
    int intConversions = 0;     // "%d"/"%i" with flags " +-0", width and precision only
    int otherConversions = 0;   // anything else that printf would read as a conversion
    std::size_t firstIntBegin = std::string_view::npos;  // span of the first int conversion
    std::size_t firstIntEnd = std::string_view::npos;
};

PrintfConversionScan scanPrintfConversions(std::string_view text);

// True when the text has exactly one integer conversion and no other one.
bool isSingleIntFormat(std::string_view text);

// The text with its first integer conversion replaced by the value as printf would write
// it, and "%%" as "%". Every other character, stray or foreign conversions included,
// stays as written; a text without an integer conversion comes back unchanged.
std::string formatWithInt(std::string_view text, int value);
