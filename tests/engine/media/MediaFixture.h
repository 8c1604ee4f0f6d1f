#pragma once
// A running scene over a private resource tree: files written by the test under
// <temp>/res are the only resources, reached through the search path "res", with the media
// readers installed and their caches empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "../services/TempDir.h"
#include "engine/audio/Audio.h"
#include "engine/media/MediaHooks.h"
#include "engine/services/Files.h"

class MediaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& files = qe::Files::shared();
        savedRoots_ = files.resourceRoots();
        savedPaths_ = files.searchPaths();
        files.setResourceRoots({dir.path()});
        files.setSearchPaths({"res"});
        qe::installMediaHooks();
        qe::clearMediaCaches();
    }

    void TearDown() override {
        qe::clearMediaCaches();
        qe::Audio::shared().reset();
        if (auto* r = qe::Audio::shared().recorder()) r->clear();
        auto& files = qe::Files::shared();
        files.setResourceRoots(savedRoots_);
        files.setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }

    // Writes res/<name>, making its folders.
    void write(const std::string& name, const std::string& bytes) {
        std::filesystem::path p = std::filesystem::path(dir.path()) / "res" / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // The first bytes of a PNG of the given size: all that the size reader looks at.
    static std::string pngHeader(std::uint32_t w, std::uint32_t h) {
        std::string b("\x89PNG\r\n\x1a\n", 8);
        auto be32 = [&](std::uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xFF);
        };
        be32(13);
        b += "IHDR";
        be32(w);
        be32(h);
        b += std::string("\x08\x06\x00\x00\x00", 5);
        be32(0);  // CRC, not checked
        return b;
    }

    qe::test::TempDir dir;

private:
    std::vector<std::string> savedRoots_;
    std::vector<std::string> savedPaths_;
};
