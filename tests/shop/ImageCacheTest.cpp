#include <gtest/gtest.h>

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

struct Delivery {
    qe::Node* node;
    bool hasFrame;
    qe::Size size;
};

class ImageCacheTest : public shop_test::ShopTest {
protected:
    void request(const std::string& url, qe::Node* node) {
        HeyDownloaderQuite::create()->SendMaisRequest(
            this,
            [this](qe::Node* n, qe::SpriteFrame* f) {
                deliveries.push_back({n, f != nullptr, f ? f->size() : qe::Size{}});
            },
            url, node, pictureCacheFileName(url));
    }
    std::string cached(const std::string& name) {
        return qe::Files::readWholeFile(dir / name).value_or("<none>");
    }
    qe::Sprite* sprite() {
        sprites.push_back(qe::Sprite::create());
        return sprites.back().get();
    }

    std::vector<Delivery> deliveries;
    std::vector<qe::Ref<qe::Sprite>> sprites;
    KxImageNotificationCenter& centre = *KxImageNotificationCenter::sharedImageNotificationCenter();
};

TEST(PictureNames, LastSegmentQueryIncludedAndNameBeforeTheFirstDot) {
    EXPECT_EQ(pictureCacheFileName("http://s/a/b/icon.v2.png"), "icon.v2.png");
    EXPECT_EQ(pictureName("http://s/a/b/icon.v2.png"), "icon");
    EXPECT_EQ(pictureCacheFileName("http://s/p/a.png?v=2"), "a.png?v=2");
    EXPECT_EQ(pictureCacheFileName("plain.jpg"), "plain.jpg");
    EXPECT_EQ(pictureCacheFileName("http://s/dir/"), "");
}

TEST_F(ImageCacheTest, ACachedPictureIsServedBeforeTheRequestReturns) {
    ASSERT_TRUE(qe::Files::writeFile(dir / "icon.png", pngHeader(96, 48)));
    qe::Sprite* node = sprite();
    request("http://nowhere.invalid/p/icon.png", node);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].node, node);
    EXPECT_TRUE(deliveries[0].hasFrame);
    EXPECT_EQ(deliveries[0].size.width, 96);
    EXPECT_EQ(deliveries[0].size.height, 48);
    EXPECT_EQ(http().pendingCount(), 0u);  // no traffic
    EXPECT_EQ(centre.pendingCount(), 0u);

    qe::SpriteFrame* again = KxImageNotificationCenter::getMenosPiorWriteablePath("icon.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rect().size.width, 96);
}

TEST_F(ImageCacheTest, ANullNodeIsServedAtOnceEvenWithoutAFile) {
    request("http://nowhere.invalid/p/missing.png", nullptr);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].node, nullptr);
    EXPECT_FALSE(deliveries[0].hasFrame);
    EXPECT_EQ(http().pendingCount(), 0u);
}

TEST_F(ImageCacheTest, UncachedRequestsEachDownloadAndDeliverToTheirOwnNode) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    qe::Sprite* first = sprite();
    qe::Sprite* second = sprite();
    request(server.base() + "/pics/a.png?v=2", first);
    request(server.base() + "/pics/a.png?v=2", second);
    EXPECT_TRUE(deliveries.empty());
    pumpAll();
    EXPECT_EQ(server.requests().size(), 2u);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_NE(deliveries[0].node, deliveries[1].node);
    // The body is cached as it came; it is no picture, so the frame is null.
    EXPECT_EQ(cached("a.png?v=2"), "path=/pics/a.png?v=2");
    EXPECT_FALSE(deliveries[0].hasFrame);
    EXPECT_EQ(centre.pendingCount(), 0u);
}

TEST_F(ImageCacheTest, AFailedDownloadWritesNothingAndNeverDelivers) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    request(server.base() + "/status/404", sprite());
    request("http://127.0.0.1:" + std::to_string(qe::test::LocalHttpServer::closedPort()) + "/x/b.png", sprite());
    pumpAll();
    EXPECT_TRUE(deliveries.empty());
    EXPECT_FALSE(qe::Files::isFile(dir / "404"));
    EXPECT_FALSE(qe::Files::isFile(dir / "b.png"));
    EXPECT_EQ(centre.pendingCount(), 0u);
}

TEST_F(ImageCacheTest, NamesThatAreNoPlainFileNamesAreNeitherWrittenNorDelivered) {
    qe::test::LocalHttpServer server;
    http().setBaseUrl(server.base());
    for (const char* url : {"/pics/", "..", "/pics/.."})
        request(server.base() + url, sprite());
    HeyDownloaderQuite::create()->SendMaisRequest(
        this, [this](qe::Node* n, qe::SpriteFrame*) { deliveries.push_back({n, false, {}}); },
        server.base() + "/pics/x.png", sprite(), "../outside.png");
    pumpAll();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(deliveries.empty());
    EXPECT_FALSE(qe::Files::isFile(dir.path() + "/../outside.png"));
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("../outside.png"), nullptr);
}

TEST_F(ImageCacheTest, UndecodableOrMissingFilesGiveNoFrame) {
    ASSERT_TRUE(qe::Files::writeFile(dir / "bad.png", "not a picture"));
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("bad.png"), nullptr);
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("absent.png"), nullptr);
    ASSERT_TRUE(qe::Files::writeFile(dir / "cut.png", pngHeader(5, 5).substr(0, 20)));
    EXPECT_EQ(KxImageNotificationCenter::getMenosPiorWriteablePath("cut.png"), nullptr);
}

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
