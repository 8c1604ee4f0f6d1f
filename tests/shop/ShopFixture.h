#pragma once
// A clean server state for each test: the server lists empty (as every test starts), no server configured on the shared
// HTTP client (requests fail at the next pump), a memory profile, a temporary writable folder,
// the server clock back at the local time, the clock standing still.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "../core/HttpOff.h"
#include "../engine/services/TempDir.h"
#include "core/ServerClock.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SettingsStore.h"
#include "shop/FlowerTimeData.h"
#include "shop/HttpHelper.h"
#include "shop/KxImageNotificationCenter.h"

namespace shop_test {

inline qe::HttpResponse reply(std::string body, bool succeeded = true) {
    qe::HttpResponse r;
    r.tag = "GET test";
    r.succeeded = succeeded;
    r.status = succeeded ? 200 : 0;
    r.body = std::move(body);
    if (!succeeded)
        r.error = "refused";
    return r;
}

// The header of a PNG of the given size: all the image decoder reads.
inline std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<char>((v >> shift) & 0xFF));
    b.append("\x08\x06\0\0\0\0\0\0\0", 9);
    return b;
}

// Puts a file into the image cache as a finished download would have.
inline bool putInCache(const std::string& fileName, const std::string& bytes) {
    return qe::Files::makeDirectories(KxImageNotificationCenter::cacheFolder()) &&
           qe::Files::writeFile(KxImageNotificationCenter::cachedFilePath(fileName), bytes);
}

// Counts the posts of one notification name on the shared centre.
class PostCounter {
public:
    explicit PostCounter(const char* name) {
        qe::NotificationCenter::shared().addObserver(this, name, [this](void*) { ++count; });
    }
    ~PostCounter() { qe::NotificationCenter::shared().removeAllObservers(this); }
    PostCounter(const PostCounter&) = delete;
    PostCounter& operator=(const PostCounter&) = delete;
    int count = 0;
};

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        httpOff.begin();
        store = std::make_shared<qe::MemorySettingsStore>();
        qe::setCurrentSettings(store);
        savedWritable = qe::Files::shared().writablePath();
        qe::Files::shared().setWritablePath(dir.path());
        clock = std::make_shared<qe::ManualClockSource>();
        ASSERT_TRUE(clock->setLocal(2024, 5, 1, 8, 30, 0));
        qe::Clock::setSource(clock);
        FlowerTimeData::resetToLocalTime();
    }

    void TearDown() override {
        httpOff.end();
        qe::Clock::setSource(nullptr);
        qe::Files::shared().setWritablePath(savedWritable);
        qe::setCurrentSettings(nullptr);
    }

    static qe::HttpClient& http() { return qe::HttpClient::shared(); }

    // Pumps the shared client until nothing is pending (or a generous deadline passed).
    static void pumpAll() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            http().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    qe::test::TempDir dir;
    std::shared_ptr<qe::MemorySettingsStore> store;
    std::shared_ptr<qe::ManualClockSource> clock;
    core_test::HttpOff httpOff;
    std::string savedWritable;
};

}  // namespace shop_test
