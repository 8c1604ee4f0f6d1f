#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

// File access for the engine and the game.
//
// Resource names resolve against resource roots and search paths: for each search path in
// order, then the bare name, each root is tried in order; the first existing file wins. A
// search path may be relative (to every root) or absolute. A name that already starts with a
// search path ("res/x.png" with the search path "res") resolves through the bare-name step.
// Absolute names are taken as they are.
//
// The writable path is the profile folder; names of files created there from outside input
// must pass isSafeFileName first.
class Files {
public:
    // Roots start as the source tree's Resources folder, then the build tree's.
    static Files& shared();

    Files();

    void setResourceRoots(std::vector<std::string> roots);
    void addResourceRootFront(std::string root);
    std::vector<std::string> resourceRoots() const;

    void addSearchPath(std::string path);  // appended; a duplicate is ignored
    void setSearchPaths(std::vector<std::string> paths);
    std::vector<std::string> searchPaths() const;

    // The full path of an existing file, or "" when no candidate exists. A resolved name is
    // remembered until the roots or search paths change: the resource files do not come and
    // go while the game runs (absolute names and misses are looked up each time).
    std::string fullPath(std::string_view name) const;
    bool exists(std::string_view name) const { return !fullPath(name).empty(); }

    // Whole-file reads of a resolved name; nullopt when missing or unreadable.
    std::optional<std::string> readText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

    // The profile folder, with a trailing '/', or "" while none is set.
    void setWritablePath(std::string dir);
    std::string writablePath() const;
    // writablePath() + name, or "" when no writable path is set or the name is unsafe.
    std::string writableFile(std::string_view name) const;

    // True for a plain file name: not empty, no '/', no NUL, not "." or "..".
    static bool isSafeFileName(std::string_view name);

    // Replaces the file at a full path with the bytes; false on any failure.
    static bool writeFile(const std::string& path, std::string_view bytes);
    // Writes a temporary file in the same folder, syncs it, renames it over the target and
    // syncs the folder: a reader sees the old content or the new, never a part.
    static bool writeFileAtomic(const std::string& path, std::string_view bytes);
    // Creates the folder and its missing parents; true if it exists afterwards.
    static bool makeDirectories(const std::string& dir);
    static bool isFile(const std::string& path);
    // A regular file of 0 bytes.
    static bool isEmptyFile(const std::string& path);
    static bool isDirectory(const std::string& path);
    static std::optional<std::string> readWholeFile(const std::string& path);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    // Resolved names, forgotten (and the generation moved on) when roots or search paths change.
    void lookupChanged();
    mutable std::map<std::string, std::string, std::less<>> resolved_;
    std::uint64_t lookupGeneration_ = 0;
};

} // namespace qe
