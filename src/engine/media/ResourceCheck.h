#pragma once
// Checks a resource tree as the game will meet it: every file parses in its format, and what
// layouts name exists (included layouts, images, sheet frames, particles, skeletons with
// their animations and skins, models, timeline nodes).
//
// Per extension: .csb layouts; .plist sheets (with "frames"), particle definitions (with
// "duration") or other property lists; .xml property lists; .skel/.atlas pairs; .c3b models;
// .png/.jpg/.jpeg images (a readable size). Sounds, fonts and other files only count.

#include <cstddef>
#include <string>
#include <vector>

namespace qe {

struct ResourceReport {
    std::size_t files = 0;
    std::vector<std::string> problems;  // "NAME: fault", NAME relative to its folder
    bool ok() const { return problems.empty(); }
};

// `folders` are the folders the search path "res" reaches (the source tree's, then the
// build tree's); a name may be found in any of them. Missing folders are skipped.
ResourceReport checkResources(const std::vector<std::string>& folders);

}  // namespace qe
