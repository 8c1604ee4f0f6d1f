#pragma once

#include "texts/LanguageShape.h"

#include <string_view>

// The authored texts and boxes as the build compiled them from data/texts. Constant data,
// ready before any static initializer runs; the text tables are built from it at load.

struct TextSourceColumn {
    const std::string_view* texts;  // texts[id] for id below count; missing ids are empty
    int count;                      // the language's authored slot count
    bool authored;                  // a data file for the language exists
};

struct TextBoxData {
    float width;
    float height;
};

extern const TextSourceColumn kTextSources[kTextLanguageCount];
extern const TextBoxData kTextBoxData[kTextBoxCount];
