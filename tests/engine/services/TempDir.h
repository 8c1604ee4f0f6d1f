#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>

namespace qe::test {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/quillora-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace qe::test
