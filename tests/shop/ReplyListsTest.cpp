/*
 * Checks how server reply bodies become the five static lists of HttpHelper. The tokenizers that
 * cut a body come first, then the completion handlers are called directly with replies built in
 * memory, and the last two tests send requests through the shared client. A handler does its work,
 * posts included, before it returns, so those checks need no pump. The lists outlive a call, so a
 * reply that is turned away shows as unchanged earlier content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/services/LocalHttpServer.h"
#include "ShopFixture.h"
#include "shop/ReplyTokens.h"

namespace {

using shop_test::PostCounter;
using shop_test::reply;
using shop_test::ShopTest;

std::vector<std::string> strings(const ReplyTokens& tokens) { return {tokens.begin(), tokens.end()}; }

using V = std::vector<std::string>;

TEST(ReplyTokens, TokenizersCutAsTheServerWritesThem) {
    // Text before the first star is a header and is dropped, but a body without a star stays whole
    // as one token. A closing star opens one more, empty token. Tabs and newlines do not cut here.
    EXPECT_EQ(strings(headerStarTokens("")), V{});
    EXPECT_EQ(strings(headerStarTokens("no star")), V{"no star"});
    EXPECT_EQ(strings(headerStarTokens("head*a*b*")), (V{"a", "b", ""}));
    EXPECT_EQ(strings(headerStarTokens("*a\tx\ny*")), (V{"a\tx\ny", ""}));

    // The first eight characters go, whatever they are, and the rest is cut at stars. Nothing left
    // means no token at all; a star in ninth place gives an empty first token.
    EXPECT_EQ(strings(skip8StarTokens("12345678")), V{});
    EXPECT_EQ(strings(skip8StarTokens("12345678*a*b")), (V{"", "a", "b"}));
    EXPECT_EQ(strings(skip8StarTokens("12345678a*b*")), (V{"a", "b", ""}));

    // Tab, newline and star each cut, and neighbours are not merged: newline, star, newline leaves
    // two empty tokens. A carriage return does not cut and stays on its token.
    EXPECT_EQ(strings(separatorTokens("")), V{});
    EXPECT_EQ(strings(separatorTokens("a\tb\r\n*\nc")), (V{"a", "b\r", "", "", "c"}));
}

// A record takes five tokens and a remainder is ignored. hdr*a*img*link*cfg has four after the
// header, so the old list stays; one more star adds an empty fifth. The twelve numbers give 13
// tokens: two records, three tokens over.
TEST_F(ShopTest, GamesRepliesFillFiveFieldRecordsOrKeepTheList) {
    struct Case {
        const char* body;
        std::size_t entries;  // kKept: the list keeps its previous content
    };
    // Only a marker for the table; none of the bodies yields 99 records.
    constexpr std::size_t kKept = 99;
    const GameInfo previous{"old", "http://x/old.png", "http://x/old", "", ""};
    for (const Case& c : {Case{"hdr*a*img*link*cfg*e*", 1}, Case{"hdr*a*img*link*cfg*e", 1},
                          Case{"hdr*a*img*link*cfg", kKept}, Case{"hdr*a*img*link*cfg*", 1},
                          Case{"no star at all", kKept}, Case{"", kKept},
                          Case{"*1*2*3*4*5*6*7*8*9*10*11*12*", 2}}) {
        HttpHelper::GamesInfo = {previous};
        PostCounter posts(HttpHelper::kGamesRefresh);
        const qe::HttpResponse r = reply(c.body);
        HttpHelper::onSelectGamesInfoRequestCompleted(&http(), &r);
        // The post goes out even when the list is kept, so it is no proof of new content.
        EXPECT_EQ(posts.count, 1) << c.body;
        if (c.entries == kKept)
            EXPECT_EQ(HttpHelper::GamesInfo, std::vector<GameInfo>{previous}) << c.body;
        else
            EXPECT_EQ(HttpHelper::GamesInfo.size(), c.entries) << c.body;
    }
}

TEST_F(ShopTest, GamesRecordTakesTheFieldsInOrder) {
    // This reply is cut at stars alone, so the closing newline becomes the fifth field.
    const qe::HttpResponse r = reply("header*id*http://s/i/a.png*http://s/a*cfg*\n");
    HttpHelper::onSelectGamesInfoRequestCompleted(&http(), &r);
    ASSERT_EQ(HttpHelper::GamesInfo.size(), 1u);
    EXPECT_EQ(HttpHelper::GamesInfo[0], (GameInfo{"id", "http://s/i/a.png", "http://s/a", "cfg", "\n"}));

    // A reply replaces the list instead of adding to it, so the size stays 1.
    const qe::HttpResponse four = reply("header*id*img*link*cfg*");
    HttpHelper::onSelectGamesInfoRequestCompleted(&http(), &four);
    ASSERT_EQ(HttpHelper::GamesInfo.size(), 1u);
    EXPECT_EQ(HttpHelper::GamesInfo[0], (GameInfo{"id", "img", "link", "cfg", ""}));
}

TEST_F(ShopTest, MoreGamesPairsNeedAFollowingToken) {
    // IGNORED! is exactly the eight skipped characters. The rest gives i1, l1, i2, l2 and an empty
    // token. A pair counts only if another token follows it, so the second body, without its
    // closing star, loses i2 and l2.
    const qe::HttpResponse r = reply("IGNORED!i1*l1*i2*l2*");
    HttpHelper::onSelectMoresGamesInfoRequestCompleted(&http(), &r);
    ASSERT_EQ(HttpHelper::MoresGamesInfo.size(), 2u);
    EXPECT_EQ(HttpHelper::MoresGamesInfo[1].imageUrl, "i2");
    EXPECT_EQ(HttpHelper::MoresGamesInfo[1].linkUrl, "l2");

    const qe::HttpResponse open = reply("IGNORED!i1*l1*i2*l2");
    HttpHelper::onSelectMoresGamesInfoRequestCompleted(&http(), &open);
    ASSERT_EQ(HttpHelper::MoresGamesInfo.size(), 1u);
    EXPECT_EQ(HttpHelper::MoresGamesInfo[0].imageUrl, "i1");
}

TEST_F(ShopTest, FullScreenAndSettingsListsAreLinkThenPicture) {
    PostCounter big(HttpHelper::kBigMoresGamesRefresh);
    PostCounter setting(HttpHelper::kSettingMoresGamesRefresh);
    const qe::HttpResponse r = reply("l1\ti1\nl2\ti2\n");
    HttpHelper::onSelectBigMoresGamesInfoRequestCompleted(&http(), &r);
    ASSERT_EQ(HttpHelper::BigMoresGamesInfo.size(), 2u);
    EXPECT_EQ(HttpHelper::BigMoresGamesInfo[0].linkUrl, "l1");
    EXPECT_EQ(HttpHelper::BigMoresGamesInfo[0].imageUrl, "i1");
    EXPECT_EQ(HttpHelper::BigMoresGamesInfo[1].imageUrl, "i2");

    const qe::HttpResponse open = reply("l1\ti1\nl2\ti2");
    HttpHelper::onSelectBigMoresGamesInfoRequestCompleted(&http(), &open);
    EXPECT_EQ(HttpHelper::BigMoresGamesInfo.size(), 1u);

    // Cut, this gives l1, i1\r, an empty link, i2\r, l3, i3\r and an empty end. The end token is
    // what lets the l3 pair count.
    const qe::HttpResponse crlf = reply("l1\ti1\r\n\ti2\r\nl3\ti3\r\n");
    HttpHelper::onSelectSettingMoresGamesInfoRequestCompleted(&http(), &crlf);
    ASSERT_EQ(HttpHelper::SettingMoresGamesInfo.size(), 2u);  // the pair with an empty link is void
    EXPECT_EQ(HttpHelper::SettingMoresGamesInfo[0].imageUrl, "i1\r");
    EXPECT_EQ(HttpHelper::SettingMoresGamesInfo[1].linkUrl, "l3");
    EXPECT_EQ(big.count, 2);
    EXPECT_EQ(setting.count, 1);
}

TEST_F(ShopTest, ConfigurationStartsAfterTheLastTrueOrFalse) {
    PostCounter posts(HttpHelper::kNetTimeDataRefresh);
    // With no flag in the body, values are taken from the start. The space does not cut, so date
    // and time stay one value.
    const qe::HttpResponse plain = reply("2024-05-01 08:30:00");
    HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), &plain);
    ASSERT_EQ(HttpHelper::NetTimeDataInfo.size(), 1u);
    EXPECT_EQ(HttpHelper::NetTimeDataInfo[0].configValue, "2024-05-01 08:30:00");

    // Everything up to false, the later flag, is dropped. Of the rest, the empty tokens are left
    // out, so the time and the 7 remain.
    const qe::HttpResponse flags = reply("x\ttrue\tfalse\n\n2024-01-02 03:04:05\t7\n");
    HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), &flags);
    ASSERT_EQ(HttpHelper::NetTimeDataInfo.size(), 2u);
    EXPECT_EQ(HttpHelper::NetTimeDataInfo[0].configValue, "2024-01-02 03:04:05");
    EXPECT_EQ(HttpHelper::NetTimeDataInfo[1].configValue, "7");

    // An empty but successful reply clears this list and still posts, whereas the games list
    // survives an empty body.
    const qe::HttpResponse empty = reply("");
    HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), &empty);
    EXPECT_TRUE(HttpHelper::NetTimeDataInfo.empty());
    EXPECT_EQ(posts.count, 3);
}

TEST_F(ShopTest, FailedMissingOrOversizedRepliesLeaveEveryListAndPostNothing) {
    // Every list gets content first, so an unwanted clearing would show as well as an unwanted
    // fill.
    HttpHelper::GamesInfo = {GameInfo{"a", "b", "c", "d", "e"}};
    HttpHelper::MoresGamesInfo = {GameInfo{"", "i", "l", "", ""}};
    HttpHelper::BigMoresGamesInfo = {GameInfo{"", "i", "l", "", ""}};
    HttpHelper::SettingMoresGamesInfo = {GameInfo{"", "i", "l", "", ""}};
    HttpHelper::NetTimeDataInfo = {GameInfo{"", "", "", "2024-05-01 08:30:00", ""}};
    const auto before = std::vector<std::vector<GameInfo>>{
        HttpHelper::GamesInfo, HttpHelper::MoresGamesInfo, HttpHelper::BigMoresGamesInfo,
        HttpHelper::SettingMoresGamesInfo, HttpHelper::NetTimeDataInfo};
    PostCounter a(HttpHelper::kGamesRefresh), b(HttpHelper::kMoresGamesRefresh), c(HttpHelper::kBigMoresGamesRefresh),
        d(HttpHelper::kSettingMoresGamesRefresh), e(HttpHelper::kNetTimeDataRefresh);

    // This body has enough tokens for a games record, so only its failed state keeps it out. The
    // huge one counts as a success but is one byte over the limit.
    const qe::HttpResponse failed = reply("hdr*1*2*3*4*5*", false);
    const qe::HttpResponse huge = reply(std::string(HttpHelper::kMaxReplyBytes + 1, '*'));
    for (const qe::HttpResponse* r : {&failed, &huge, static_cast<const qe::HttpResponse*>(nullptr)}) {
        HttpHelper::onSelectGamesInfoRequestCompleted(&http(), r);
        HttpHelper::onSelectMoresGamesInfoRequestCompleted(&http(), r);
        HttpHelper::onSelectBigMoresGamesInfoRequestCompleted(&http(), r);
        HttpHelper::onSelectSettingMoresGamesInfoRequestCompleted(&http(), r);
        HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), r);
    }
    EXPECT_EQ(before, (std::vector<std::vector<GameInfo>>{HttpHelper::GamesInfo, HttpHelper::MoresGamesInfo,
                                                           HttpHelper::BigMoresGamesInfo,
                                                           HttpHelper::SettingMoresGamesInfo,
                                                           HttpHelper::NetTimeDataInfo}));
    EXPECT_EQ(a.count + b.count + c.count + d.count + e.count, 0);
}

TEST_F(ShopTest, MalformedBodiesAreTakenWithoutHarm) {
    // Binary noise, NUL bytes and separators only: fields are whatever the cuts give.
    std::string noise;
    // 7919 is odd, so each run of 256 steps meets every byte value once: 4,096 bytes hold 16
    // stars, 16 tabs and 16 newlines, in the same order on every run.
    for (int i = 0; i < 4096; ++i)
        noise.push_back(static_cast<char>((i * 7919) % 256));
    // The order matters, as the checks below see what the last effective body left. The explicit
    // length 4 keeps the NUL bytes, at which a plain C string would end.
    for (const std::string& body : {noise, std::string(1000, '*'), std::string(1000, '\t'), std::string("\0\0*\0", 4)}) {
        const qe::HttpResponse r = reply(body);
        HttpHelper::onSelectGamesInfoRequestCompleted(&http(), &r);
        HttpHelper::onSelectMoresGamesInfoRequestCompleted(&http(), &r);
        HttpHelper::onSelectBigMoresGamesInfoRequestCompleted(&http(), &r);
        HttpHelper::onSelectSelectNetTimeDataInfoRequestCompleted(&http(), &r);
    }
    // The 1,000 stars made 200 empty records; the later bodies had too few tokens to replace them.
    EXPECT_EQ(HttpHelper::GamesInfo.size(), 200u);
    EXPECT_EQ(HttpHelper::GamesInfo.back(), GameInfo{});
    EXPECT_TRUE(HttpHelper::BigMoresGamesInfo.empty());  // only empty pairs
    ASSERT_EQ(HttpHelper::NetTimeDataInfo.size(), 2u);
    // The last body is cut at its star into two NUL bytes and one. They count as content, so
    // neither value is dropped as empty.
    EXPECT_EQ(HttpHelper::NetTimeDataInfo[0].configValue, std::string("\0\0", 2));
    EXPECT_EQ(HttpHelper::NetTimeDataInfo[1].configValue, std::string("\0", 1));
}

TEST_F(ShopTest, RequestsGoToTheConfiguredServerAndTheirRepliesFillTheLists) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    PostCounter games(HttpHelper::kGamesRefresh), clock(HttpHelper::kNetTimeDataRefresh);
    HttpHelper::sendSelectGamesInfoRequest();
    HttpHelper::sendSelectMoresGamesInfoRequest();
    HttpHelper::sendSelectBigMoresGamesInfoRequest();
    HttpHelper::sendSelectSettingMoresGamesInfoRequest();
    HttpHelper::sendSelectNetTimeDataInfoRequest(62);
    EXPECT_EQ(games.count, 0);  // replies arrive only in a pump
    pumpAll();
    // Sorted, so that the order of arrival does not matter to the comparison.
    std::vector<std::string> lines = server.requests();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "GET /ad/get_games_from_tavro2d.php?id=0&lang=zh HTTP/1.1",
                         "GET /ad/new_more/new_more.php?id=0&lang=zh HTTP/1.1",
                         "GET /game_config/get_config.php?package=62 HTTP/1.1",
                         "GET /left_ad/left_ad.php?id=1&lang=en HTTP/1.1",
                         "GET /newgame/bigad.php?id=0&lang=en HTTP/1.1",
                     }));
    EXPECT_EQ(games.count, 1);  // a body without '*': one token, the list stays empty
    EXPECT_TRUE(HttpHelper::GamesInfo.empty());
    EXPECT_EQ(clock.count, 1);
    ASSERT_EQ(HttpHelper::NetTimeDataInfo.size(), 1u);
    // The test server answers with the requested path; it holds no tab, newline or star, so it
    // arrives as one value.
    EXPECT_EQ(HttpHelper::NetTimeDataInfo[0].configValue, "path=/game_config/get_config.php?package=62");
}

TEST_F(ShopTest, WithoutAServerEveryRequestFailsQuietly) {
    // A filled list shows that a failed request neither clears it nor posts.
    HttpHelper::GamesInfo = {GameInfo{"a", "b", "c", "d", "e"}};
    PostCounter games(HttpHelper::kGamesRefresh);
    HttpHelper::sendSelectGamesInfoRequest();
    pumpAll();
    EXPECT_EQ(games.count, 0);
    EXPECT_EQ(HttpHelper::GamesInfo.size(), 1u);
}

}  // namespace
