// levelgen: makes the level table and the level property lists from the design schedule.
//
//   levelgen [--schedule FILE] [--data FILE] [--res DIR] [--check]
//
// Defaults are the source tree's data/levels/schedule.txt, data/levels/levels.qlv and
// Resources/res. Files are rewritten only when their content changes. With --check nothing
// is written and the exit status tells whether the committed files are up to date.

#include "LevelGenerator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Returns whether the file differed; writes it unless checking.
bool syncFile(const fs::path& path, const std::string& content, bool check, bool& failed) {
    std::string current;
    if (readFile(path, current) && current == content) return false;
    if (check) return true;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
        failed = true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = fs::path(QUILLORA_SOURCE_RESOURCES).parent_path();
    fs::path schedulePath = root / "data/levels/schedule.txt";
    fs::path dataPath = root / "data/levels/levels.qlv";
    fs::path resRoot = root / "Resources/res";
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--schedule" && i + 1 < argc) schedulePath = argv[++i];
        else if (arg == "--data" && i + 1 < argc) dataPath = argv[++i];
        else if (arg == "--res" && i + 1 < argc) resRoot = argv[++i];
        else {
            std::fprintf(stderr, "usage: levelgen [--schedule FILE] [--data FILE] [--res DIR] [--check]\n");
            return 2;
        }
    }
    std::string text, error;
    if (!readFile(schedulePath, text)) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", schedulePath.c_str());
        return 1;
    }
    levelgen::Schedule schedule;
    if (!levelgen::parseSchedule(text, schedule, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    levelgen::GeneratedLevels levels;
    if (!levelgen::generateLevels(schedule, levels, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    bool failed = false;
    int changed = 0;
    changed += syncFile(dataPath, std::string(levels.encoded.begin(), levels.encoded.end()), check, failed);
    for (const auto& [name, content] : levelgen::propertyListFiles(levels))
        changed += syncFile(resRoot / name, content, check, failed);
    if (failed) return 1;
    if (check) {
        std::printf("levelgen: %d file(s) %s\n", changed, changed ? "differ from the schedule's output" : "differ");
        return changed ? 1 : 0;
    }
    std::printf("levelgen: %d file(s) written, %zu bytes of level data\n", changed, levels.encoded.size());
    return 0;
}
