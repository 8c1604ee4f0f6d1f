/*
 * Drives an HTTP client against a small loopback server and checks when, in what order and with
 * what outcome replies arrive. get() queues a request and returns; the callback runs later inside
 * pump(), on the pumping thread. Tests therefore queue, pump until enough replies are collected,
 * then inspect them. Failures such as timeouts, bad URLs or error statuses come through the same
 * callback, with succeeded false and a short error text, while cancelled requests get no callback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"
#include "LocalHttpServer.h"
#include "TempDir.h"

namespace {

using namespace std::chrono_literals;
using qe::HttpClient;
using qe::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.setBaseUrl(server.base());
        // Half a second is well below the server's default 2 s wait on /slow paths, so such a
        // request times out unless a test shortens the wait.
        client.setTimeouts(500ms, 500ms);
    }

    // Pumps like the frame loop until `count` replies arrived (or a generous deadline passed).
    std::vector<HttpResponse> pumpUntil(std::size_t count) {
        // The count is the total collected since the test began, not the number of new replies.
        // After 5 s the result may be shorter than asked for, so callers assert the size before
        // indexing.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (replies.size() < count && std::chrono::steady_clock::now() < deadline) {
            client.pump();
            std::this_thread::sleep_for(2ms);
        }
        return replies;
    }
    // The callback captures the fixture and also checks that it runs on the thread that built the
    // fixture, not on a transfer thread.
    HttpClient::Callback collect() {
        return [this](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            replies.push_back(r);
        };
    }

    qe::test::LocalHttpServer server;
    HttpClient client;
    std::vector<HttpResponse> replies;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, PathGoesToTheServerAndTheReplyArrivesInAPump) {
    client.get("/ad/get_games_from_tavro2d.php?id=0&lang=zh", "GET test", collect());
    EXPECT_TRUE(replies.empty());  // never inside get()
    auto r = pumpUntil(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].succeeded) << r[0].error;
    EXPECT_EQ(r[0].status, 200);
    EXPECT_EQ(r[0].tag, "GET test");
    EXPECT_EQ(r[0].body, "path=/ad/get_games_from_tavro2d.php?id=0&lang=zh");
    EXPECT_EQ(r[0].url, server.base() + "/ad/get_games_from_tavro2d.php?id=0&lang=zh");
    // The server keeps raw request lines, which shows that the query string is sent unchanged.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"GET /ad/get_games_from_tavro2d.php?id=0&lang=zh HTTP/1.1"}));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, FullUrlsAndSeveralRequestsAtOnce) {
    client.get(server.base() + "/icon_1.png", "GET IMAGE", collect());
    client.get("newgame/bigad.php", "a", collect());  // a path without its leading slash
    client.get("/status/404", "missing", collect());
    auto r = pumpUntil(3);
    ASSERT_EQ(r.size(), 3u);
    // Three transfers race, so replies are looked up by tag rather than by position.
    std::map<std::string, HttpResponse> byTag;
    for (auto& x : r) byTag[x.tag] = x;
    EXPECT_EQ(byTag["GET IMAGE"].body, "path=/icon_1.png");
    EXPECT_EQ(byTag["a"].body, "path=/newgame/bigad.php");
    EXPECT_FALSE(byTag["missing"].succeeded);  // an error status is a failure
    EXPECT_EQ(byTag["missing"].status, 404);
    EXPECT_EQ(byTag["missing"].error, "status 404");
}

TEST_F(HttpClientTest, ObserverSeesEachReplyBeforeItsCallback) {
    std::vector<std::string> seen;
    client.setReplyObserver([&](const HttpResponse& r) { seen.push_back("observer " + r.tag); });
    client.get("/a", "first", [&](const HttpResponse& r) { seen.push_back("callback " + r.tag); });
    client.get("/status/404", "second", [&](const HttpResponse& r) { seen.push_back("callback " + r.tag); });
    // Gives up after 500 rounds of at least 2 ms, so a lost reply fails the size check below
    // instead of hanging the test.
    for (int i = 0; i < 500 && seen.size() < 4; ++i) {
        client.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(seen.size(), 4u);
    // Either request may finish first, but each observer entry must be directly followed by the
    // callback of the same reply. substr(9) cuts off "observer " and leaves the tag to compare.
    for (std::size_t i = 0; i < 4; i += 2) {
        EXPECT_EQ(seen[i].rfind("observer ", 0), 0u);
        EXPECT_EQ(seen[i + 1], "callback " + seen[i].substr(9));
    }
}

// On virtual time every reply lands a fixed game time after its request, in request order,
// however the transfers race in wall time; a transfer still running then is waited for, and
// one that outlasts its timeout fails at that same moment.
TEST_F(HttpClientTest, FixedDeliveryLandsEachReplyAtItsRequestsMoment) {
    auto& director = qe::Director::instance();
    // Delivery follows the director's game time, and the director is shared by the whole program,
    // so it is reset both before and after the test.
    director.reset();
    server.slowSeconds = 0.2;
    client.setFixedDelivery(0.1);
    // Both requests start at game time 0 and are due at 0.1. The one made after the first step of
    // 0.05 is due at 0.15, so it must be absent from the second pump and present in the third.
    client.get("/slow", "slow", collect());
    client.get("/fast", "fast", collect());
    std::this_thread::sleep_for(50ms);  // the fast reply is in, in wall time
    client.pump();
    EXPECT_TRUE(replies.empty());
    director.step(0.05);
    client.get("/status/500", "later", collect());
    director.step(0.05);  // the first two are due; the slow one is waited for
    // The slow answer takes 0.2 s of wall time, far longer than the steps took, so this pump has
    // to block until it is in. It must also come before the fast reply, which was requested
    // second.
    client.pump();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].succeeded) << replies[0].error;
    EXPECT_NE(replies[0].url.find("/slow"), std::string::npos);
    EXPECT_NE(replies[1].url.find("/fast"), std::string::npos);
    director.step(0.05);
    client.pump();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[2].error, "status 500");

    server.slowSeconds = 2.0;  // beyond the 500 ms timeout
    client.get("/slow", "slow", collect());
    // The reply is due at once in game time, so the next pump waits in wall time until the 500 ms
    // timeout ends the transfer.
    director.step(0.1);
    client.pump();
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[3].error, "timeout");
    client.setFixedDelivery(std::nullopt);
    director.reset();
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    auto start = std::chrono::steady_clock::now();
    client.get("/slow", "slow", collect());
    auto r = pumpUntil(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].succeeded);
    EXPECT_EQ(r[0].status, 0);
    EXPECT_TRUE(r[0].body.empty());
    EXPECT_EQ(r[0].error, "timeout");
    // The server would answer after 2 s, so finishing within 1.9 s shows that the client gave up
    // by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1900ms);  // before the server answered
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    // The port was bound briefly and closed again, so the connection is refused rather than left
    // to time out. The error wording is left open; it just must not be empty.
    client.setBaseUrl("http://127.0.0.1:" + std::to_string(qe::test::LocalHttpServer::closedPort()));
    client.get("/game_config/get_config.php?package=62", "GET test", collect());
    auto r = pumpUntil(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].succeeded);
    EXPECT_EQ(r[0].status, 0);
    EXPECT_FALSE(r[0].error.empty());
}

TEST_F(HttpClientTest, WithoutAServerEveryRequestFailsAtTheNextPumpQuietly) {
    qe::LogCapture log;
    // An empty base URL turns the network off altogether: even the full URL below, which names a
    // running server, fails without a connection. The failures still wait for pump(), so callers
    // see the same order of events as with a server.
    client.setBaseUrl("");
    client.get("/ad/new_more/new_more.php?id=0&lang=zh", "GET test", collect());
    client.get(server.base() + "/icon.png", "GET IMAGE", collect());
    EXPECT_TRUE(replies.empty());
    client.pump();
    ASSERT_EQ(replies.size(), 2u);
    for (const auto& r : replies) {
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.error, "no server");
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HttpClientTest, OnlyHttpSchemesAreAccepted) {
    qe::LogCapture log;
    client.get("file:///etc/passwd", "f", collect());
    client.get("ftp://127.0.0.1/x", "g", collect());
    client.pump();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].error, "unsupported URL");
    EXPECT_EQ(replies[1].error, "unsupported URL");

    // A refused base URL leaves the client with an empty one, the same state as having no server,
    // and logs the reason.
    client.setBaseUrl("file:///tmp");
    EXPECT_EQ(client.baseUrl(), "");
    EXPECT_TRUE(log.contains("not an http or https URL"));
    client.setBaseUrl("HTTPS://example.invalid/");
    // The scheme is matched without regard to case but kept as written, and the base's closing
    // slash is dropped so that the joined URL has just one.
    EXPECT_EQ(client.resolve("/a"), "HTTPS://example.invalid/a");
}

TEST_F(HttpClientTest, ReplyHandlerMayQueueTheNextRequest) {
    // get() is called here while pump() is still delivering, so the client must cope with its
    // request list growing in the middle of a delivery.
    client.get("/first", "1", [&](const HttpResponse& r) {
        replies.push_back(r);
        client.get("/second", "2", collect());
    });
    auto r = pumpUntil(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].body, "path=/second");
}

TEST_F(HttpClientTest, OversizedReplyFails) {
    // The body would be "path=/long-path", 15 bytes against a limit of 4.
    client.setMaxBodyBytes(4);
    client.get("/long-path", "x", collect());
    auto r = pumpUntil(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].succeeded);
    EXPECT_EQ(r[0].error, "too large");
}

TEST_F(HttpClientTest, ARequestMayCapItsReplyAndHowManyOfItsTagRunAtOnce) {
    server.slowSeconds = 0.2;
    // The first number caps the body in bytes, the second how many requests of the same tag run
    // together.
    const qe::RequestLimits limits{4, 2};
    // A 0 sets no body cap for the request: the 11 bytes of "path=/slow1" get through. With two at
    // a time, the four requests need two rounds of 0.2 s.
    for (int i = 1; i <= 4; ++i) client.get("/slow" + std::to_string(i), "picture", collect(), {0, 2});
    client.get("/long-path", "picture", collect(), limits);
    client.get("/other", "list", collect());  // another tag does not wait
    auto r = pumpUntil(6);
    EXPECT_LE(server.maxConcurrent(), 3);  // two of the tag, and the other one
    ASSERT_EQ(r.size(), 6u);
    // The other tag starts at once and is answered without a wait, so it overtakes the slow
    // pictures queued before it.
    EXPECT_EQ(r[0].url, server.base() + "/other");
    for (const HttpResponse& reply : r) {
        if (reply.url.find("/long-path") != std::string::npos) EXPECT_EQ(reply.error, "too large");
        else EXPECT_TRUE(reply.succeeded) << reply.url << ": " << reply.error;
    }
}

TEST_F(HttpClientTest, CancelDropsRequestsWithoutCallingBack) {
    client.get("/slow", "slow", collect());
    // Clearing the base URL affects later requests; the slow one is already under way and stays
    // pending until it is cancelled.
    client.setBaseUrl("");
    client.get("/x", "x", collect());
    client.pump();  // delivers only the immediate failure
    client.cancelAll();
    EXPECT_EQ(client.pendingCount(), 0u);
    client.pump();
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(HttpClientTest, CancelFromAReplyDropsTheRestOfThatPump) {
    client.setBaseUrl("");
    int calls = 0;
    client.get("/a", "a", [&](const HttpResponse&) {
        ++calls;
        client.cancelAll();  // as a session stop from a reply handler does
    });
    client.get("/b", "b", [&](const HttpResponse&) { ++calls; });
    // Both failures are ready for this pump, and the first callback cancels the second before its
    // turn. The second pump shows that it was dropped, not postponed.
    client.pump();
    client.pump();
    EXPECT_EQ(calls, 1);
}

TEST(HttpServerSetting, EnvironmentFirstThenTheProfileFile) {
    qe::test::TempDir dir;
    const char* saved = std::getenv("QUILLORA_SERVER");
    // The value is copied because changing the environment may invalidate the pointer from getenv.
    // Afterwards the pointer serves just to tell whether the variable was set.
    std::string keep = saved ? saved : "";
    unsetenv("QUILLORA_SERVER");
    HttpClient client;
    EXPECT_EQ(client.configureFromEnvironment(dir.path()), "");
    ASSERT_TRUE(qe::Files::writeFile(dir / "server.txt", "  http://127.0.0.1:9/base/ \nsecond line\n"));
    // Only the first line of the file counts, with the blanks around it and the closing slash
    // removed.
    EXPECT_EQ(client.configureFromEnvironment(dir.path()), "http://127.0.0.1:9/base");
    EXPECT_EQ(client.resolve("/ad/x.php"), "http://127.0.0.1:9/base/ad/x.php");
    setenv("QUILLORA_SERVER", "http://localhost:8080", 1);
    EXPECT_EQ(client.configureFromEnvironment(dir.path()), "http://localhost:8080");
    if (saved) setenv("QUILLORA_SERVER", keep.c_str(), 1); else unsetenv("QUILLORA_SERVER");
}

TEST(HttpSharedClient, IsPumpedByTheFrameLoop) {
    auto& client = HttpClient::shared();
    client.setBaseUrl("");
    bool delivered = false;
    client.get("/x", "t", [&](const HttpResponse& r) { delivered = !r.succeeded; });
    // One step of the director is enough, with no pump() call here, because the frame loop pumps
    // the shared client. Without a server the request is ready to fail at that first pump.
    qe::Director::instance().step(1.0 / 60);
    EXPECT_TRUE(delivered);
}

} // namespace
