// A server on 127.0.0.1 that answers with everything a hostile or broken server might send:
// picture names that are the profile's keys and files, links of other schemes, clock replies
// that are no time. None of it may change a profile key, write outside the picture folder or
// reach the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../engine/services/LocalHttpServer.h"
#include "PanelFixture.h"
#include "core/SettingsHelpers.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "shop/FlowerTimeData.h"
#include "shop/RollerskatingMoresGame.h"

namespace {

using qe::ui::TouchEventType;

class HostileServerTest : public panels_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        http().setBaseUrl(server.base());
        FlowerTimeData::resetToLocalTime();
        RollerskatingMoresGame::releaseInstance();
    }
    void TearDown() override {
        http().cancelAll();
        RollerskatingMoresGame::releaseInstance();
        FlowerTimeData::resetToLocalTime();
        PanelTest::TearDown();
    }

    // Pumps the shared client until nothing is pending: each reply may queue further requests.
    void pumpAll() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            http().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<std::string> profileFiles() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir.path()).string());
        return out;
    }

    qe::test::LocalHttpServer server;
};

TEST_F(HostileServerTest, NamesLinksAndBodiesFromTheServerReachOnlyWhatTheyShould) {
    profile().setTorontoCount(55);
    FormatoDefaultInt("no_ad", 100);
    profile().setLevelPronunciar(7);
    const auto before = store->entries();

    // The large picture first, then four small icons named like the profile's keys and files,
    // each linking somewhere a link must not go, except the last two.
    struct Entry {
        std::string name;
        std::string link;
    };
    const std::vector<Entry> entries = {{"bigb.jpg", "javascript:alert(1)"}, {"goldCount", "file:///etc/passwd"},
                                        {"no_ad", "data:text/html,<script>x</script>"}, {"server.txt", "market://details?id=ok"},
                                        {"levelId", "https://games.example/ok"}};
    std::string list = "8 bytes!";
    for (const Entry& e : entries) {
        server.serve("/p/" + e.name, panels_test::pngHeader(e.name == "bigb.jpg" ? 600 : 312, 300));
        list += server.base() + "/p/" + e.name + "*" + e.link + "*";
    }
    server.serve("/ad/new_more/new_more.php?id=0&lang=zh", list);

    qe::LogCapture log;
    RollerskatingMoresGame* panel = RollerskatingMoresGame::getInstance();
    scene->addChild(panel, RollerskatingMoresGame::kSceneZ);
    panel->intActAction();
    pumpAll();
    ASSERT_EQ(panel->deliveredCount(), 5);
    panel->show(0);
    for (int i = 0; i < RollerskatingMoresGame::kDisplayed; ++i)
        panel->onBtnAgasalhoTouch(panel->gameButton(i), TouchEventType::Ended);

    EXPECT_EQ(urls(), (std::vector<std::string>{"market://details?id=ok", "https://games.example/ok"}));
    EXPECT_TRUE(log.contains("link refused, not http, https or market: \"javascript:alert(1)\""));
    EXPECT_TRUE(log.contains("\"file:///etc/passwd\""));
    // The profile's own keys are as they were; the taps are kept under their own names.
    auto after = store->entries();
    for (const qe::SettingEntry& e : before)
        EXPECT_NE(std::find(after.begin(), after.end(), e), after.end()) << e.key << " changed";
    for (const qe::SettingEntry& e : after)
        if (std::find(before.begin(), before.end(), e) == before.end()) {
            EXPECT_EQ(e.key.rfind(RollerskatingMoresGame::kSeenPrefix, 0), 0u) << e.key;
        }
    EXPECT_EQ(profile().getDialogoCount(), 55);
    EXPECT_EQ(getExpressaoInt("no_ad", 0), 100);
    for (const std::string& file : profileFiles()) EXPECT_EQ(file.rfind("pictures/", 0), 0u) << file;
}

TEST_F(HostileServerTest, ClockRepliesThatAreNoTimeKeepTheClockAskingEverySixtySeconds) {
    const std::string config = "/game_config/get_config.php?package=62";
    FlowerTimeData* clock = FlowerTimeData::getInstance();
    for (const char* body : {"<html><body>500 Internal Server Error</body></html>", "true", "2024-02-30 10:00:00",
                             "0000-00-00 00:00:00"}) {
        server.serve(config, body);
        HttpHelper::sendSelectNetTimeDataInfoRequest(FlowerTimeData::kPackage);
        pumpAll();
        EXPECT_FALSE(FlowerTimeData::netTimeIsReady()) << body;
    }
    server.serve(config, "2024-05-01 08:30:00");
    const std::size_t asked = server.requests().size();
    for (int tick = 0; tick < 59; ++tick) clock->updateIcon(0);
    pumpAll();
    EXPECT_TRUE(FlowerTimeData::netTimeIsReady());
    EXPECT_EQ(FlowerTimeData::getNetTimeAllSecs(), (1 + 31 + 29 + 31 + 30) * 86400 + 8 * 3600 + 30 * 60);
    EXPECT_EQ(server.requests().size(), asked + 1);  // the tick asked again
}

}  // namespace
