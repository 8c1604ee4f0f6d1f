#pragma once

#include <map>
#include <string>
#include <vector>

// One authored language file, data/texts/lang-NN.txt, read and checked.
struct TextSourceFile {
    int language = -1;
    std::string languageName;        // from the header line
    std::map<int, std::string> texts;  // text id -> UTF-8 text, escapes resolved
    std::vector<std::string> errors;   // "path:line: message"
};

TextSourceFile readTextSource(const std::string& path, int language);

struct TextBoxSource {
    int width[480] = {};
    int height[480] = {};
    std::vector<std::string> errors;
};

TextBoxSource readTextBoxes(const std::string& path);
