/*
 * Checks how pictures get from a URL to a sprite frame: the URL yields a cache name, the name a
 * file in the profile's picture folder, and the file a frame handed to a callback. A usable cached
 * file is delivered inside the request call, while other pictures come from a local HTTP server
 * once pumpAll has run the transfers. The tests record deliveries, then compare them with the
 * server's request log, the files on disk and the count of pending requests. That count must come
 * back to zero after success and failure alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../engine/services/LocalHttpServer.h"
#include "ShopFixture.h"
#include "engine/node/Sprite.h"
#include "shop/HeyDownloaderQuite.h"
#include "shop/KxImageNotificationCenter.h"
#include "shop/PictureNames.h"

namespace {

using shop_test::pngHeader;

// What one callback received. The frame's size is copied out at once, so the checks do not depend
// on the frame living on after the callback.
struct Delivery {
    qe::Node* node;
    bool hasFrame;
    qe::Size size;
};

// Requests made here append to deliveries, so an empty list means that no callback ran.
class ImageCacheTest : public shop_test::ShopTest {
protected:
    void request(const std::string& url, qe::Node* node) {
        // The last argument is the name to cache under, derived here from the URL. One test below
        // passes its own names instead.
        HeyDownloaderQuite::create()->SendMaisRequest(
            this,
            [this](qe::Node* n, qe::SpriteFrame* f) {
                deliveries.push_back({n, f != nullptr, f ? f->size() : qe::Size{}});
            },
            url, node, pictureCacheFileName(url));
    }
    std::string cached(const std::string& name) {
        return qe::Files::readWholeFile(KxImageNotificationCenter::cachedFilePath(name)).value_or("<none>");
    }
    // Every file under the profile folder, as paths relative to it.
    std::vector<std::string> profileFiles() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir.path()).string());
        // Directory iteration has no fixed order, so the list is sorted to compare equal from run
        // to run.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The vector's Ref keeps the sprite alive until the fixture goes, because a download may
    // deliver long after request has returned the raw pointer to no one.
    qe::Sprite* sprite() {
        sprites.push_back(qe::Sprite::create());
        return sprites.back().get();
    }

    std::vector<Delivery> deliveries;
    std::vector<qe::Ref<qe::Sprite>> sprites;
    KxImageNotificationCenter& centre = *KxImageNotificationCenter::sharedImageNotificationCenter();
};

// The cache name is everything after the last slash, so a URL ending in a slash gives an empty
// name. The picture name stops at the first dot, not the last: icon.v2.png gives icon.
TEST(PictureNames, LastSegmentQueryIncludedAndNameBeforeTheFirstDot) {
    EXPECT_EQ(pictureCacheFileName("http://s/a/b/icon.v2.png"), "icon.v2.png");
    EXPECT_EQ(pictureName("http://s/a/b/icon.v2.png"), "icon");
    EXPECT_EQ(pictureCacheFileName("http://s/p/a.png?v=2"), "a.png?v=2");
    EXPECT_EQ(pictureCacheFileName("plain.jpg"), "plain.jpg");
    EXPECT_EQ(pictureCacheFileName("http://s/dir/"), "");
}

// A short name of plain characters is stored unchanged, and an empty one stays empty. Others are
// replaced by 17 characters drawn from h and the hex digits, which can hold no slash, dot or
// space.
TEST(PictureNames, StoredNamesAreOfASafeCharsetAndLength) {
    EXPECT_EQ(pictureStoredName("icon_v2-b.png"), "icon_v2-b.png");
    EXPECT_EQ(pictureStoredName(""), "");
    // The explicit length carries the embedded zero byte into the string. Without it the name
    // would end at "nul" and be an ordinary one.
    for (const std::string& name : std::vector<std::string>{"a.png?v=2", "..", ".hidden.png", "../outside.png", "a b.png",
                                   std::string(65, 'x'), std::string("nul\0.png", 9)}) {
        const std::string stored = pictureStoredName(name);
        EXPECT_EQ(stored.size(), 17u) << name;
        EXPECT_EQ(stored.find_first_not_of("h0123456789abcdef"), std::string::npos) << name;
    }
    // Two versions of a picture that differ just in the query must not share a file, or the newer
    // one would be served from the older one's cache.
    EXPECT_NE(pictureStoredName("a.png?v=2"), pictureStoredName("a.png?v=3"));
}

// There is no pumpAll here: the delivery must have happened by the time request returns. The
// .invalid host cannot resolve, so the picture can come from nowhere but the cache.
TEST_F(ImageCacheTest, ACachedPictureIsServedBeforeTheRequestReturns) {
    ASSERT_TRUE(shop_test::putInCache("icon.png", pngHeader(96, 48)));
    qe::Sprite* node = sprite();
    request("http://nowhere.invalid/p/icon.png", node);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].node, node);
    EXPECT_TRUE(deliveries[0].hasFrame);
    EXPECT_EQ(deliveries[0].size.width, 96);
    EXPECT_EQ(deliveries[0].size.height, 48);
    EXPECT_EQ(http().pendingCount(), 0u);  // no traffic
    EXPECT_EQ(centre.pendingCount(), 0u);

    // The same file can also be read directly by its cache name, without a request or a callback.
    qe::SpriteFrame* again = KxImageNotificationCenter::getMenosPiorWriteablePath("icon.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rect().size.width, 96);
}

// With no node to fill, the callback still runs, once and inside the call, with a null frame.
// Callers must therefore check the frame.
TEST_F(ImageCacheTest, ANullNodeIsServedAtOnceEvenWithoutAFile) {
    request("http://nowhere.invalid/p/missing.png", nullptr);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].node, nullptr);
    EXPECT_FALSE(deliveries[0].hasFrame);
    EXPECT_EQ(http().pendingCount(), 0u);
}

// Two requests for one URL are not merged: the server sees both, and each node gets its own
// delivery.
TEST_F(ImageCacheTest, UncachedRequestsEachDownloadAndDeliverToTheirOwnNode) {
    qe::test::LocalHttpServer server;
    server.serve("/pics/a.png?v=2", pngHeader(30, 20));
    http().setBaseUrl(server.base());
    qe::Sprite* first = sprite();
    qe::Sprite* second = sprite();
    request(server.base() + "/pics/a.png?v=2", first);
    request(server.base() + "/pics/a.png?v=2", second);
    EXPECT_TRUE(deliveries.empty());
    pumpAll();
    EXPECT_EQ(server.requests().size(), 2u);
    ASSERT_EQ(deliveries.size(), 2u);
    // The nodes are compared with each other rather than with first and second, so the order in
    // which the downloads finish does not matter.
    EXPECT_NE(deliveries[0].node, deliveries[1].node);
    EXPECT_TRUE(deliveries[0].hasFrame && deliveries[1].hasFrame);
    EXPECT_EQ(cached("a.png?v=2"), pngHeader(30, 20));
    // Both downloads end in the same single file. Comparing the whole folder also shows that no
    // temporary file stays behind.
    EXPECT_EQ(profileFiles(), std::vector<std::string>{"pictures/" + pictureStoredName("a.png?v=2")});
    EXPECT_EQ(centre.pendingCount(), 0u);
}

// Covers both kinds of failure, an error status from a live server and a port where nobody
// listens. The callback is not told of either, but the pending entry must still be released.
TEST_F(ImageCacheTest, AFailedDownloadWritesNothingAndNeverDelivers) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    request(server.base() + "/status/404", sprite());
    request("http://127.0.0.1:" + std::to_string(qe::test::LocalHttpServer::closedPort()) + "/x/b.png", sprite());
    pumpAll();
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(profileFiles().empty());
    EXPECT_EQ(centre.pendingCount(), 0u);
}

// The server names the files: whatever it calls them, they stay inside the picture folder and
// never touch the profile's own files.
TEST_F(ImageCacheTest, AServersNamesOnlyEverNameFilesInThePictureFolder) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    server.serve("/pics/ok.png", pngHeader(8, 8));
    // This file stands where the profile's own would, beside the picture folder. One of the names
    // below is identical to it, so a picture written to the wrong folder would change its text.
    ASSERT_TRUE(qe::Files::writeFile(dir / "settings.db", "the profile"));
    const std::vector<std::string> names = {"server.txt", "settings.db", "settings.db-journal", "settings.db-wal",
                                            "..", "../outside.png", "/etc/passwd", ".hidden"};
    for (const std::string& name : names)
        HeyDownloaderQuite::create()->SendMaisRequest(
            this, [this](qe::Node* n, qe::SpriteFrame* f) { deliveries.push_back({n, f != nullptr, {}}); },
            server.base() + "/pics/ok.png", sprite(), name);
    request(server.base() + "/pics/", sprite());  // no file name at all: nothing to fetch
    pumpAll();
    // The count equals the list of names, which proves that the request with the empty name sent
    // nothing.
    EXPECT_EQ(server.requests().size(), names.size());
    ASSERT_EQ(deliveries.size(), names.size());
    for (const Delivery& d : deliveries) EXPECT_TRUE(d.hasFrame);
    EXPECT_EQ(qe::Files::readWholeFile(dir / "settings.db"), "the profile");
    EXPECT_FALSE(qe::Files::isFile(dir.path() + "/../outside.png"));
    const std::vector<std::string> files = profileFiles();
    // Eight pictures and settings.db make nine files, so no two of the names were stored under the
    // same one.
    EXPECT_EQ(files.size(), names.size() + 1);
    for (const std::string& file : files)
        if (file != "settings.db") {
            EXPECT_EQ(file.rfind("pictures/", 0), 0u) << file;
        }
    // Reading maps the name as writing did, so the raw name still finds its picture.
    EXPECT_NE(KxImageNotificationCenter::getMenosPiorWriteablePath("../outside.png"), nullptr);
}

// A reply that is no picture, or too big to be one, is not kept: the next request fetches again.
TEST_F(ImageCacheTest, RepliesThatAreNoPictureAreDroppedAndFetchedAgain) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    server.serve("/pics/page.png", "<html>an error page</html>");
    // Starts with a well-formed header, so it is the 4000 by 4000 size or the 3 MiB of padding
    // that gets it refused, not the format.
    server.serve("/pics/huge.png", pngHeader(4000, 4000) + std::string(3u << 20, 'x'));
    // Pumping inside the loop finishes the first round before the second asks again. Two pictures
    // in two rounds make four requests; a kept reply would make fewer.
    for (int round = 0; round < 2; ++round) {
        request(server.base() + "/pics/page.png", sprite());
        request(server.base() + "/pics/huge.png", sprite());
        pumpAll();
    }
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(profileFiles().empty());
    EXPECT_EQ(centre.pendingCount(), 0u);

    // A file an older version kept although it is no picture is dropped and fetched again.
    ASSERT_TRUE(shop_test::putInCache("old.png", "not a picture"));
    server.serve("/pics/old.png", pngHeader(5, 5));
    request(server.base() + "/pics/old.png", sprite());
    pumpAll();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].hasFrame);
    EXPECT_EQ(cached("old.png"), pngHeader(5, 5));
}

TEST_F(ImageCacheTest, OnlyAFewPicturesDownloadAtOnce) {
    qe::test::LocalHttpServer server;
    // Each slow reply takes 50 ms, long enough for downloads to overlap. With instant replies the
    // peak could stay low without any limit.
    server.slowSeconds = 0.05;
    http().setBaseUrl(server.base());
    for (int i = 0; i < 20; ++i) request(server.base() + "/slow/" + std::to_string(i) + ".png", sprite());
    pumpAll();
    // At most four of the twenty run together, and the others wait their turn instead of being
    // dropped, as the full request count shows.
    EXPECT_LE(server.maxConcurrent(), 4);
    EXPECT_EQ(server.requests().size(), 20u);
    EXPECT_EQ(centre.pendingCount(), 0u);
}

TEST_F(ImageCacheTest, UndecodableOrMissingFilesGiveNoFrame) {
    ASSERT_TRUE(shop_test::putInCache("bad.png", "not a picture"));
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("bad.png"), nullptr);
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("absent.png"), nullptr);
    // In the PNG layout the first 20 bytes end right after the width, so the height is missing and
    // no size can be read.
    ASSERT_TRUE(shop_test::putInCache("cut.png", pngHeader(5, 5).substr(0, 20)));
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("cut.png"), nullptr);
}

// Each observer gets the next number as its name, even for the same picture. Posting a name serves
// it once: the second post of a does nothing, and neither does posting b after its removal.
TEST_F(ImageCacheTest, RequestsAreNamedByACounterAndServedOnce) {
    int calls = 0;
    const std::string a = centre.addObserver("a.png", nullptr, false, this, [&](qe::Node*, qe::SpriteFrame*) { ++calls; });
    const std::string b = centre.addObserver("a.png", nullptr, false, this, [&](qe::Node*, qe::SpriteFrame*) { ++calls; });
    EXPECT_EQ(std::stoi(b), std::stoi(a) + 1);
    centre.postNotification(a);
    centre.postNotification(a);
    EXPECT_EQ(calls, 1);
    centre.removeObserver(b);
    centre.postNotification(b);
    EXPECT_EQ(calls, 1);
    centre.discard(b);
    EXPECT_EQ(centre.pendingCount(), 0u);
}

}  // namespace
