// rescheck [FOLDER...]: checks that every resource file parses and that what the layouts name
// exists. Without folders: the source tree's Resources/res, then the build tree's.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/media/ResourceCheck.h"

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: rescheck [FOLDER...]\n");
            return 0;
        }
        folders.push_back(arg);
    }
    if (folders.empty()) folders = {QUILLORA_SOURCE_RESOURCES "/res", QUILLORA_BUILD_RESOURCES "/res"};
    qe::ResourceReport report = qe::checkResources(folders);
    for (const std::string& p : report.problems) std::printf("%s\n", p.c_str());
    std::printf("%zu files, %zu problems\n", report.files, report.problems.size());
    return report.ok() ? 0 : 1;
}
