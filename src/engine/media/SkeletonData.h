#pragma once
// Skeleton descriptors: a ".skel" file naming the animations with their durations and the
// skins, and its ".atlas" companion naming the texture pages.
//
//   skeleton 1                   atlas 1
//   size 120 160                 page skeletonLittle.png
//   animation landAni 0.8
//   skin default
//   skin 1

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/media/RecordFile.h"

namespace qe {

struct SkeletonAnimationInfo {
    std::string name;
    double duration = 0.0;  // seconds at time scale 1
};

struct SkeletonData {
    std::string skeletonFile;
    std::string atlasFile;
    Size size;  // at scale 1
    std::vector<SkeletonAnimationInfo> animations;
    std::vector<std::string> skins;  // "default" first, always present
    std::vector<std::string> pages;

    const SkeletonAnimationInfo* animation(std::string_view name) const;
    bool hasSkin(std::string_view name) const;
};

// The two file names for a skeleton and an atlas given with or without their extensions
// ("figures/guide", "figures/guide.skel" and "figures/guide.atlas" all name the same pair).
std::string skeletonFileName(std::string_view path);
std::string atlasFileName(std::string_view path);

std::optional<SkeletonData> parseSkeleton(std::string_view skelText, std::string_view skelFile,
                                          std::string_view atlasText, std::string_view atlasFile,
                                          FormatError* error);

// Descriptors read once per pair of files and shared. Missing files and malformed ones give
// nothing (a malformed file is logged with its line); the caller reports the miss.
std::shared_ptr<const SkeletonData> loadSkeletonData(std::string_view skeletonFile,
                                                     std::string_view atlasFile,
                                                     FormatError* error = nullptr);
void clearSkeletonCache();

}  // namespace qe
