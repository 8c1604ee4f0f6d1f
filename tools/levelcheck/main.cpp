// levelcheck: validates the shipped level content (the built-in table and the property
// lists) and prints one line per problem.
//
//   levelcheck [--res DIR]
//
// DIR is the resource root holding "daytime/" (default: the source tree's Resources/res).
// Exit status 0 when every check passes, 1 otherwise.

#include "board/LevelValidator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string res = std::string(QUILLORA_SOURCE_RESOURCES) + "/res";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--res" && i + 1 < argc) {
            res = argv[++i];
        } else {
            std::fprintf(stderr, "usage: levelcheck [--res DIR]\n");
            return 2;
        }
    }
    const auto issues = levels::validateShippedLevels(res);
    for (const levels::LevelIssue& issue : issues) {
        if (issue.record >= 0) std::printf("record %d: %s\n", issue.record, issue.message.c_str());
        else std::printf("levels: %s\n", issue.message.c_str());
    }
    std::printf("levelcheck: %zu problem(s) in 842 records\n", issues.size());
    return issues.empty() ? 0 : 1;
}
