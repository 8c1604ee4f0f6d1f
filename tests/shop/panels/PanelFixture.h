#pragma once
// The promotion panels against a recording host: a clean profile with advertisements allowed,
// the server lists empty (as every test starts), no server (requests fail at the next pump), a temporary image cache, and
// a running scene that holds the panel under test.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../core/SceneTestBase.h"
#include "../../engine/services/TempDir.h"
#include "../ShopFixture.h"
#include "core/SceneGlobals.h"
#include "core/SettingsHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/host/RecordingHostChannel.h"
#include "engine/node/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"
#include "shop/GameInfo.h"
#include "shop/HttpHelper.h"

namespace panels_test {

using shop_test::pngHeader;

class PanelTest : public core_test::SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        savedWritable = qe::Files::shared().writablePath();
        qe::Files::shared().setWritablePath(dir.path());
        FormatoDefaultInt("maxLevelId", 5);  // advertisements allowed
        profile().reload();
        scene = runNewScene();
    }

    void TearDown() override {
        qe::Files::shared().setWritablePath(savedWritable);
        SceneTestBase::TearDown();
    }

    static qe::HttpClient& http() { return qe::HttpClient::shared(); }

    // An entry whose picture of the given size is already in the cache.
    GameInfo cachedEntry(const std::string& file, std::uint32_t w = 60, std::uint32_t h = 40) {
        EXPECT_TRUE(shop_test::putInCache(file, pngHeader(w, h)));
        GameInfo e;
        e.imageUrl = "http://pictures.invalid/p/" + file;
        e.linkUrl = "http://store.invalid/" + file;
        return e;
    }
    std::vector<GameInfo> cachedEntries(int count, const std::string& prefix, const std::string& ext = ".png") {
        std::vector<GameInfo> out;
        for (int i = 0; i < count; ++i)
            out.push_back(cachedEntry(prefix + std::to_string(i) + ext));
        return out;
    }

    std::vector<std::string> urls() const { return of(qe::RecordingHostChannel::Call::Kind::Url); }
    std::vector<std::string> statistics() const { return of(qe::RecordingHostChannel::Call::Kind::Statistics); }
    std::vector<std::string> effects() { return qe::Audio::shared().recorder()->effects(); }
    static void step(double seconds) { qe::Director::instance().run(seconds); }

    qe::test::TempDir dir;
    qe::Scene* scene = nullptr;
    std::string savedWritable;

private:
    std::vector<std::string> of(qe::RecordingHostChannel::Call::Kind kind) const {
        std::vector<std::string> out;
        for (const auto& call : host->calls())
            if (call.kind == kind)
                out.push_back(call.text);
        return out;
    }
};

}  // namespace panels_test
