#pragma once

#include <fstream>
#include <sstream>
#include <string>

// Paths and reads of the committed level content for the level tests.
namespace leveltest {

inline std::string sourcePath(const std::string& relative) { return std::string(QUILLORA_SOURCE_DIR) + "/" + relative; }

inline bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace leveltest
