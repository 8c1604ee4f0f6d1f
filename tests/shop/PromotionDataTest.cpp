/*
 * Checks how two promotion panels turn downloaded lists of entries into pictures on display. A
 * test fills a static list in HttpHelper and announces it by notification or by calling the
 * handler; the panel then filters the entries, picks some and requests their pictures. The
 * pictures are put in the cache beforehand, so they arrive during that call and the results can be
 * checked at once. The panels are shared instances and much of their state is static, so the order
 * of set-up steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/SettingsHelpers.h"
#include "core/UserData.h"
#include "engine/services/NotificationCenter.h"
#include "shop/NewSpendGardenNode.h"
#include "shop/NodeBigWashingtonSkate.h"

namespace {

using shop_test::pngHeader;

class PromotionDataTest : public shop_test::ShopTest {
protected:
    // User data is reloaded once the base fixture is ready. The panels are fetched before
    // cancelAll, so requests pending by then cannot reach the test, and the static isReady is
    // cleared because it would otherwise carry over from an earlier test.
    void SetUp() override {
        ShopTest::SetUp();
        UserData::getInstance()->reload();
        block = NewSpendGardenNode::getInstance();
        big = NodeBigWashingtonSkate::getInstance();
        http().cancelAll();
        NewSpendGardenNode::isReady = false;
    }
    void TearDown() override {
        UserData::getInstance()->reload();
        ShopTest::TearDown();
    }

    // An entry whose picture is already in the cache.
    GameInfo cachedEntry(const std::string& file, std::uint32_t w = 60, std::uint32_t h = 40) {
        // The file has to be in the cache before a panel asks for it: the .invalid hosts never
        // resolve, so a miss would deliver nothing.
        EXPECT_TRUE(shop_test::putInCache(file, pngHeader(w, h)));
        GameInfo e;
        e.imageUrl = "http://pictures.invalid/p/" + file;
        e.linkUrl = "http://store.invalid/" + file;
        return e;
    }
    // Names are the prefix and the index, such as g0.png, so the entries of one list are distinct
    // and none has the name 15 that the panels filter out.
    std::vector<GameInfo> cachedEntries(int count, const char* prefix) {
        std::vector<GameInfo> out;
        for (int i = 0; i < count; ++i)
            out.push_back(cachedEntry(prefix + std::to_string(i) + ".png"));
        return out;
    }

    NewSpendGardenNode* block = nullptr;
    NodeBigWashingtonSkate* big = nullptr;
};

TEST_F(PromotionDataTest, TheBlockPicksFromItsListAndIsReadyWithFivePictures) {
    HttpHelper::GamesInfo = cachedEntries(5, "g");
    qe::NotificationCenter::shared().post(HttpHelper::kGamesRefresh);
    const std::vector<GameInfo>& list = HttpHelper::GamesInfo;
    EXPECT_NE(std::find(list.begin(), list.end(), block->mainEntry()), list.end());
    std::set<std::string> extras;
    for (int i = 0; i < NewSpendGardenNode::kExtraCount; ++i)
        extras.insert(block->extraEntry(i).imageUrl);
    // Five candidates: the extras are candidates 1 to 4, in some order.
    EXPECT_EQ(extras, (std::set<std::string>{list[1].imageUrl, list[2].imageUrl, list[3].imageUrl, list[4].imageUrl}));
    // One main picture and four extras make five deliveries, which is what turns isReady on.
    EXPECT_EQ(block->deliveredCount(), 5);
    EXPECT_TRUE(NewSpendGardenNode::isReady);
    EXPECT_TRUE(block->newGameIsRead());
    // Icons are stretched to 120 on each axis separately: a 60 by 40 picture gets the scales 2 and
    // 3.
    EXPECT_FLOAT_EQ(block->mainIcon()->scaleX(), 120.f / 60.f);
    EXPECT_FLOAT_EQ(block->extraIcon(3)->scaleY(), 120.f / 40.f);
    EXPECT_EQ(http().pendingCount(), 0u);
}

TEST_F(PromotionDataTest, TheBlockSkipsItsOwnGameAndFillsMissingExtrasWithTheFirst) {
    const GameInfo before = block->mainEntry();
    // Entries whose picture is named 15 are skipped, which empties this list. The earlier choice
    // must then stay rather than be cleared.
    HttpHelper::GamesInfo = {cachedEntry("15.png"), cachedEntry("15.png")};
    block->NinguemGamesInfoRefresh(nullptr);
    EXPECT_EQ(block->mainEntry(), before);  // no candidate: nothing picked

    HttpHelper::GamesInfo = {cachedEntry("15.png"), cachedEntry("a.png"), cachedEntry("b.png")};
    block->NinguemGamesInfoRefresh(nullptr);
    std::vector<std::string> extras;
    for (int i = 0; i < NewSpendGardenNode::kExtraCount; ++i)
        extras.push_back(block->extraEntry(i).imageUrl);
    // Index 2 of the raw list is candidate 1, because the skipped entry at the front does not
    // count as a candidate.
    EXPECT_EQ(extras[0], HttpHelper::GamesInfo[2].imageUrl);  // the only index from 1 to n-1
    EXPECT_EQ(extras[1], HttpHelper::GamesInfo[1].imageUrl);  // the rest take candidate 0
    EXPECT_EQ(extras[3], HttpHelper::GamesInfo[1].imageUrl);
    EXPECT_TRUE(NewSpendGardenNode::isReady);  // five deliveries, even of two pictures
}

TEST_F(PromotionDataTest, TheBlockRepicksOnTheFiftyNinthTickAndHidesForNoAds) {
    // The list is assigned without a notification, so the picks that turn isReady on come from the
    // ticks alone.
    HttpHelper::GamesInfo = cachedEntries(6, "t");
    for (int i = 0; i < 60; ++i)
        block->updateIcon(1.0f);
    EXPECT_EQ(block->deliveredCount(), 5);
    EXPECT_TRUE(NewSpendGardenNode::isReady);

    // The level is stored first and then reloaded, since UserData has to take up the new value
    // before mayShow is asked.
    FormatoDefaultInt("maxLevelId", 5);
    UserData::getInstance()->reload();
    NewSpendGardenNode::bShowPincelparaescrita = 0;
    EXPECT_TRUE(block->mayShow());
    NewSpendGardenNode::bShowPincelparaescrita = -1;
    EXPECT_FALSE(block->mayShow());
    // The flag goes back to 0 so that no_ad alone explains the refusal. Afterwards isReady, true a
    // few lines above, must be off as well.
    NewSpendGardenNode::bShowPincelparaescrita = 0;
    FormatoDefaultInt("no_ad", 100);
    EXPECT_FALSE(block->newGameIsRead());
    EXPECT_FALSE(NewSpendGardenNode::isReady);
}

// The key uses the name before the first dot, so bubble.v3.png counts under bubble and later
// versions of a picture share its counter. The two panels use different prefixes and count
// separately.
TEST_F(PromotionDataTest, TapCountersAreKeyedByThePictureName) {
    GameInfo e;
    e.imageUrl = "http://s/p/bubble.v3.png";
    EXPECT_EQ(NewSpendGardenNode::touchKey(e), "newGameTouchTimes_bubble");
    EXPECT_EQ(NodeBigWashingtonSkate::touchKey(e), "enterGameTouchTimes_bubble");
    NewSpendGardenNode::countTouch(e);
    NewSpendGardenNode::countTouch(e);
    EXPECT_EQ(NewSpendGardenNode::touchTimes(e), 2);
}

TEST_F(PromotionDataTest, TheFullScreenPanelNeedsFiveFilteredEntries) {
    HttpHelper::BigMoresGamesInfo = cachedEntries(4, "f");
    // A fifth entry by number, but its name v15 is filtered out. Four remain, one short, so the
    // panel must not start any delivery.
    HttpHelper::BigMoresGamesInfo.push_back(cachedEntry("v15.jpg"));
    qe::NotificationCenter::shared().post(HttpHelper::kBigMoresGamesRefresh);
    EXPECT_EQ(displayInfoLast.size(), 4u);
    EXPECT_EQ(big->deliveredCount(), 0);

    GameInfo rooted;
    rooted.imageUrl = "/root.png";  // its last '/' is its first character
    HttpHelper::BigMoresGamesInfo.back() = rooted;
    // The handler is called directly this time. The rooted entry is filtered out too, so the count
    // stays at four and neither deliveries nor the cache fill begin.
    big->onBigGamesInfoRefresh(nullptr);
    EXPECT_EQ(displayInfoLast.size(), 4u);
    EXPECT_EQ(big->deliveredCount(), 0);
    EXPECT_EQ(big->cacheFillCount(), 0);
}

TEST_F(PromotionDataTest, TheFullScreenPanelDrawsFiveDistinctEntriesAndFillsTheCache) {
    HttpHelper::BigMoresGamesInfo = cachedEntries(8, "d");
    // The size is set before the refresh because the pictures are scaled to it on arrival: 400
    // over 60 across and 300 over 40, which is 7.5, down.
    big->setPictureSize({400, 300});
    big->onBigGamesInfoRefresh(nullptr);
    // The first list holds all entries that passed the filter, the second the five drawn from them
    // for display.
    ASSERT_EQ(displayInfoLast.size(), 8u);
    ASSERT_EQ(displayInfoLast2.size(), 5u);
    std::set<std::string> shown;
    for (int i = 0; i < NodeBigWashingtonSkate::kDisplayed; ++i) {
        shown.insert(big->displayedEntry(i).imageUrl);
        EXPECT_EQ(big->displayedEntry(i), displayInfoLast2[static_cast<std::size_t>(i)]);
    }
    // A set drops duplicates, so five names in it mean that no entry was drawn twice.
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_TRUE(big->moresRioIsReady());
    EXPECT_TRUE(big->startIsReady());
    // The cache fill covers all eight filtered entries, not just the five on display.
    EXPECT_EQ(big->cacheFillCount(), 8);
    EXPECT_FLOAT_EQ(big->panelPicture()->scaleX(), 400.f / 60.f);
    EXPECT_FLOAT_EQ(big->fullPicture()->scaleY(), 300.f / 40.f);

    struct Case {
        int stored;
        int index;
    };
    // A stored index from 0 to 4 is used as it is, and anything outside falls back to 0. It does
    // not wrap: 7 gives 0, not 2.
    for (const Case& c : {Case{7, 0}, Case{3, 3}, Case{-2, 0}, Case{4, 4}, Case{5, 0}}) {
        FormatoDefaultInt(NodeBigWashingtonSkate::kIndexKey, c.stored);
        EXPECT_EQ(big->GetAdIndex(), c.index) << c.stored;
    }
}

}  // namespace
