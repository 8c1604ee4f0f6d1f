/*
 * Resource names are resolved to full paths by trying search paths against a list of roots, and
 * files are read and written through POSIX calls. One mutex guards the roots, search paths,
 * writable folder and a cache of resolved names; a change to either list empties the cache.
 * readBytes() builds on readText(), which resolves the name with fullPath() and then loads the
 * file whole. The static functions take paths as given and use none of that shared state.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace qe {
namespace {

std::string joinPath(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out.append(name);
    return out;
}

std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

} // namespace

// Callers hold the mutex. The new generation also keeps a fullPath() that is still probing the
// disk from storing a result found under the old lists.
void Files::lookupChanged() {
    resolved_.clear();
    ++lookupGeneration_;
}

Files& Files::shared() {
    static Files files;
    return files;
}

Files::Files() {
#if defined(QUILLORA_SOURCE_RESOURCES)
    roots_.push_back(QUILLORA_SOURCE_RESOURCES);
#endif
#if defined(QUILLORA_BUILD_RESOURCES)
    roots_.push_back(QUILLORA_BUILD_RESOURCES);
#endif
}

void Files::setResourceRoots(std::vector<std::string> roots) {
    std::lock_guard lock(mutex_);
    lookupChanged();
    roots_ = std::move(roots);
}

void Files::addResourceRootFront(std::string root) {
    std::lock_guard lock(mutex_);
    lookupChanged();
    // Taking out an equal root first means that adding a known one moves it to the front instead
    // of listing it twice.
    roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
    roots_.insert(roots_.begin(), std::move(root));
}

std::vector<std::string> Files::resourceRoots() const {
    std::lock_guard lock(mutex_);
    return roots_;
}

void Files::addSearchPath(std::string path) {
    std::lock_guard lock(mutex_);
    lookupChanged();
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) == searchPaths_.end())
        searchPaths_.push_back(std::move(path));
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    lookupChanged();
    searchPaths_ = std::move(paths);
}

std::vector<std::string> Files::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string Files::fullPath(std::string_view name) const {
    if (name.empty()) return {};
    if (name.front() == '/') {
        std::string path(name);
        return isFile(path) ? path : std::string();
    }
    // Working on copies lets the disk be probed without the lock, so slow file checks do not block
    // other threads.
    std::vector<std::string> roots, paths;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto hit = resolved_.find(name); hit != resolved_.end()) return hit->second;
        roots = roots_;
        paths = searchPaths_;
        generation = lookupGeneration_;
    }
    paths.emplace_back();  // the bare name
    std::string found;
    // Search paths outrank roots: with path hd and roots /a and /b, x.png is looked for as
    // /a/hd/x.png, /b/hd/x.png, /a/x.png, then /b/x.png. An absolute search path is tried by
    // itself, without the roots.
    for (const auto& sp : paths) {
        if (!sp.empty() && sp.front() == '/') {
            std::string candidate = joinPath(sp, name);
            if (isFile(candidate)) {
                found = std::move(candidate);
                break;
            }
            continue;
        }
        for (const auto& root : roots) {
            std::string candidate = joinPath(joinPath(root, sp), name);
            if (isFile(candidate)) {
                found = std::move(candidate);
                break;
            }
        }
        if (!found.empty()) break;
    }
    // A miss is not cached, so a file created later can still be found.
    if (found.empty()) return {};
    std::lock_guard lock(mutex_);
    // Not when the roots or search paths changed while it was resolved.
    if (generation == lookupGeneration_) resolved_.emplace(std::string(name), found);
    return found;
}

std::optional<std::string> Files::readText(std::string_view name) const {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

void Files::setWritablePath(std::string dir) {
    std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(std::move(dir));
}

std::string Files::writablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

std::string Files::writableFile(std::string_view name) const {
    std::string dir = writablePath();
    if (dir.empty() || !isSafeFileName(name)) return {};
    return dir + std::string(name);
}

// Accepts a single path component: a slash or .. could lead out of the writable folder, and a NUL
// would cut the name short in c_str().
bool Files::isSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool Files::isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::isEmptyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates each missing prefix in turn; for /a/b that is /a, then /a/b, when find returns npos and
// substr takes the whole string. Searching from pos + 1 steps over a leading slash.
bool Files::makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    if (isDirectory(dir)) return true;
    std::string path;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty() || isDirectory(path)) continue;
        // EEXIST can mean that another process made the directory in the meantime; if the name
        // belongs to something else, the check at the end returns false.
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(dir);
}

std::optional<std::string> Files::readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Sized from the file, one byte over: a read that comes back short has met the end, so a
    // small file costs one read.
    struct stat st {};
    // Without a usable size, as for a pipe or a file reporting 0, a short read proves nothing, so
    // reading goes on until read returns 0.
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    std::size_t want = sized ? static_cast<std::size_t>(st.st_size) + 1 : 65536;
    std::string out;
    bool failed = false;
    while (true) {
        const std::size_t at = out.size();
        out.resize(at + want);
        const ssize_t n = ::read(fd, out.data() + at, want);
        if (n < 0 && errno == EINTR) {
            out.resize(at);
            continue;
        }
        if (n < 0) failed = true;
        out.resize(at + (n > 0 ? static_cast<std::size_t>(n) : 0));
        // A 10-byte file is asked for 11, gives 10 and ends the loop. If it has grown and all 11
        // arrive, reading goes on in steps of 65536.
        if (n <= 0 || (sized && static_cast<std::size_t>(n) < want)) break;
        want = 65536;
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return out;
}

namespace {

// write may take only part of the bytes, so the loop advances by what was taken; an interrupted
// call is repeated.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

// O_TRUNC empties the old content before anything is written, so a failed write can leave a
// partial file; writeFileAtomic() keeps the old file until the new one is complete.
bool Files::writeFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool Files::writeFileAtomic(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::string dir = parentOf(path);
    // The temporary file sits beside the target because rename cannot cross file systems; the
    // process id and counter keep concurrent writers on separate names.
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data is synced before the rename, so that after a crash the name does not lead to
    // content that never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace qe
