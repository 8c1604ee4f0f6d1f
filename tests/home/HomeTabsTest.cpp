/*
 * Drives the home screen's bottom tabs, back key, developer key, no-video notice and menu badge,
 * and checks the pages, positions and host messages that result. A derived home supplies plain
 * named pages for the tabs to slide to, and the fixture builds a home at a chosen level and calls
 * the tab handlers directly. Slides run on stepped time and block the tabs until they end, so a
 * test steps past about half a second before it uses the next tab. Tests that build several homes
 * remove each one and run a frame before building the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HomeFixture.h"
#include "core/TextSetter.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/AtlasLabel.h"

namespace {

using namespace home_test;

// A home scene whose side features offer their pages, so that the tabs have somewhere to go.
class PagedHome : public TopicMapWaikikiLayer {
protected:
    qe::Node* createBuildPage() override { return named("build_page"); }
    // The offer alone does not open the tab: with this home the free-coins tab is still off at
    // maxLevelId 5 and on at 6.
    bool freeCoinsPageOffered() override { return true; }
    qe::Node* createFreeCoinsPage() override { return named("free_coins_page"); }

private:
    static qe::Node* named(const char* name) {
        qe::Node* page = qe::Node::create();
        page->setName(name);
        // One design screen in size, matching the 720 units by which a slide moves a page out of
        // view.
        page->setContentSize(720, 1280);
        return page;
    }
};

class HomeTabs : public HomeTest {
protected:
    // PagedHome is the default; tests that need the home's own pages, or no pages at all, name
    // TopicMapWaikikiLayer instead.
    template <class Home = PagedHome>
    Home* homeAt(int maxLevel) {
        set("maxLevelId", maxLevel);
        set("levelId", maxLevel);
        Home* home = buildHome<Home>();
        // Drops the messages sent by the entry, so a test can compare messages() with exactly what
        // its own action sent.
        host->clear();
        return home;
    }
    // Calls the touch handler itself rather than tapping, so a disabled button does not stop the
    // call and the handler's own refusal is what gets tested.
    static void tab(TopicMapWaikikiLayer* home, int which) {
        qe::ui::Button* button = home->tabButton(which);
        switch (which) {
        case TopicMapWaikikiLayer::TAB_BUILD: home->CidadenatalBtnBuildTouch(button, TouchEventType::Ended); break;
        case TopicMapWaikikiLayer::TAB_HOME: home->onBtnMapOvo(button, TouchEventType::Ended); break;
        case TopicMapWaikikiLayer::TAB_FREE_COINS: home->ChuvaBtnFarmTouch(button, TouchEventType::Ended); break;
        default: home->onBtnShowSaudeListLayerSaudavel(button, TouchEventType::Ended); break;
        }
    }
    // Runs the id through a scratch label with the same setter, so the expected text follows the
    // current language instead of being written into the test.
    static std::string localized(int id) {
        auto* label = qe::ui::Label::create();
        setMaeString(label, id, 0, 0);
        return label->text();
    }
};

TEST_F(HomeTabs, TabsOpenWithTheProgressAndThePagesThatExist) {
    struct Case {
        const char* name;
        bool pages;
        int maxLevel;
        bool build, freeCoins, ranking;
    };
    // The paged rows fix the limits: at maxLevelId 0 all side tabs are closed, at 5 build and
    // ranking open, and at 6 free coins joins them.
    for (const Case c : {Case{"the home's own pages", false, 8, true, true, true}, Case{"first level", true, 0, false, false, false},
                         Case{"fifth level", true, 5, true, false, true}, Case{"sixth level", true, 6, true, true, true}}) {
        TopicMapWaikikiLayer* home = c.pages ? static_cast<TopicMapWaikikiLayer*>(homeAt(c.maxLevel))
                                             : homeAt<TopicMapWaikikiLayer>(c.maxLevel);
        const std::array<bool, 4> on{c.build, false, c.freeCoins, c.ranking};
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(home->tabButton(t)->isEnabled(), on[static_cast<std::size_t>(t)]) << c.name << " tab " << t;
            // The home tab is disabled because its page is the one showing, not because it is
            // locked, so it keeps its white colour.
            const bool grey = t != TopicMapWaikikiLayer::TAB_HOME && !on[static_cast<std::size_t>(t)];
            const qe::Color3 expected = grey ? qe::Color3{130, 130, 130} : qe::Color3{255, 255, 255};
            EXPECT_EQ(home->tabButton(t)->color(), expected) << c.name << " tab " << t;
        }
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomeTabs, TheBarMovesToTheSelectedTab) {
    struct Case {
        int tab;
        std::array<float, 4> x;
        float light;
        std::array<float, 3> lines;
    };
    TopicMapWaikikiLayer* home = homeAt(6);
    qe::Node* bar = home->bottomBar();
    // A tab's place depends on which side of the selected one it lies. Tabs before it stand at
    // 195, 325 and 455, tabs after it at 395, 525 and 660, and the selected one at 230, 360, 490
    // or 620. With tab 2 selected that gives 195, 325, 490, 660. The lines move the same way,
    // between 260, 390, 520 and 330, 460, 590. The cases run on one home, so each move starts from
    // the previous selection.
    for (const Case& c : {Case{0, {230, 395, 525, 660}, 230, {330, 460, 590}}, Case{2, {195, 325, 490, 660}, 490, {260, 390, 590}},
                          Case{3, {195, 325, 455, 620}, 620, {260, 390, 520}}, Case{1, {195, 360, 525, 660}, 360, {260, 460, 590}}}) {
        home->FrangoBottomBtnState(c.tab);
        step(1.0);
        for (int t = 0; t < 4; ++t) {
            qe::ui::Button* button = home->tabButton(t);
            EXPECT_FLOAT_EQ(button->positionX(), c.x[static_cast<std::size_t>(t)]) << c.tab << " " << t;
            // The selected tab is raised by 45 units, from 62 to 107.
            EXPECT_FLOAT_EQ(button->positionY(), t == c.tab ? 107.f : 62.f) << c.tab << " " << t;
            EXPECT_EQ(qe::findNode(button, "btn_light")->isVisible(), t == c.tab) << c.tab << " " << t;
        }
        EXPECT_FLOAT_EQ(qe::findNode(bar, "ico_light")->positionX(), c.light);
        // line_1 is the fixed left edge at 130, so the moving lines start at line_2.
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(qe::findNode(bar, "line_" + std::to_string(i + 2))->positionX(), c.lines[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(qe::findNode(bar, "line_1")->positionX(), 130.f);
    }
}

TEST_F(HomeTabs, TheBuildTabSlidesThePagesAndTheHomeTabBringsTheHomeBack) {
    TopicMapWaikikiLayer* home = homeAt(6);
    qe::Node* page = home->homePage();
    qe::Node* build = home->buildPage();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->parent(), home);
    // The build page exists from the entry on and waits hidden, unlike the free-coins page, which
    // is made on its first tap.
    EXPECT_FALSE(build->isVisible());

    tab(home, TopicMapWaikikiLayer::TAB_BUILD);
    // The page state changes with the tap, before the slide has moved anything, and the tabs stay
    // blocked until the slide is over.
    EXPECT_TRUE(home->onBuildPage());
    EXPECT_FALSE(home->tabsEnabled());
    tab(home, TopicMapWaikikiLayer::TAB_HOME);  // no tab acts during the slide
    EXPECT_TRUE(home->onBuildPage());
    // At 0.45 seconds both pages have reached their places but the old one is still visible and
    // the tabs are still blocked; the next 0.1 hides it and frees them.
    step(0.45);
    EXPECT_FLOAT_EQ(page->positionX(), 720.f);
    EXPECT_FLOAT_EQ(build->positionX(), 0.f);
    EXPECT_TRUE(build->isVisible());
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(home->tabsEnabled());
    step(0.1);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(home->tabsEnabled());
    // The tab of the page now showing is disabled, and the home tab takes over as the way back.
    EXPECT_FALSE(home->tabButton(TopicMapWaikikiLayer::TAB_BUILD)->isEnabled());
    EXPECT_TRUE(home->tabButton(TopicMapWaikikiLayer::TAB_HOME)->isEnabled());

    tab(home, TopicMapWaikikiLayer::TAB_HOME);
    step(0.6);
    EXPECT_TRUE(home->onHomePage());
    EXPECT_FLOAT_EQ(page->positionX(), 0.f);
    EXPECT_TRUE(page->isVisible());
    // The build page rests to the left of the home at -720, which is why opening it pushes the
    // home to +720.
    EXPECT_FLOAT_EQ(build->positionX(), -720.f);
    EXPECT_FALSE(build->isVisible());
    EXPECT_FALSE(home->tabButton(TopicMapWaikikiLayer::TAB_HOME)->isEnabled());
}

TEST_F(HomeTabs, TheFreeCoinsPageIsMadeOnItsFirstTapAndHoldsTheBackKey) {
    TopicMapWaikikiLayer* home = homeAt(6);
    EXPECT_EQ(home->freeCoinsPage(), nullptr);
    tab(home, TopicMapWaikikiLayer::TAB_FREE_COINS);
    qe::Node* coins = home->freeCoinsPage();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->parent(), home);
    step(0.6);
    EXPECT_FLOAT_EQ(coins->positionX(), 0.f);
    // Free coins lies on the right, so the home leaves to the left here, opposite to the build
    // slide.
    EXPECT_FLOAT_EQ(home->homePage()->positionX(), -720.f);
    EXPECT_FALSE(home->homePage()->isVisible());

    // From the free-coins page straight to the build page.
    tab(home, TopicMapWaikikiLayer::TAB_BUILD);
    step(0.6);
    EXPECT_FLOAT_EQ(coins->positionX(), 720.f);
    EXPECT_FALSE(coins->isVisible());
    EXPECT_FLOAT_EQ(home->buildPage()->positionX(), 0.f);
    tab(home, TopicMapWaikikiLayer::TAB_FREE_COINS);
    step(0.6);
    EXPECT_EQ(home->freeCoinsPage(), coins);  // kept, not made again

    back();
    // On the free-coins page the back key must not open the settings, as it does on a home with
    // nothing in front.
    EXPECT_FALSE(home->settingsOpen());
    tab(home, TopicMapWaikikiLayer::TAB_HOME);
    step(0.6);
    EXPECT_FLOAT_EQ(home->homePage()->positionX(), 0.f);
    back();  // the page, slid away, still holds the key on the home page
    step(0.6);
    EXPECT_FALSE(home->settingsOpen());
    EXPECT_EQ(home->freeCoinsPage(), coins);
}

TEST_F(HomeTabs, TheLeaderboardTabAsksTheHost) {
    TopicMapWaikikiLayer* home = homeAt(4);
    tab(home, TopicMapWaikikiLayer::TAB_RANKING);
    // At maxLevelId 4 the handler was called although its tab is disabled, and it has to refuse by
    // itself; at 5 it sends 101.
    EXPECT_TRUE(messages().empty());
    home->removeFromParent();
    frames(1);
    home = homeAt(5);
    tab(home, TopicMapWaikikiLayer::TAB_RANKING);
    EXPECT_EQ(messages(), std::vector<int>{101});
    // The leaderboard belongs to the host, so this tab slides no page and the home stays current.
    EXPECT_TRUE(home->onHomePage());
}

TEST_F(HomeTabs, TheBackKeyWaitsWhileSomethingHoldsTheScreen) {
    struct Case {
        const char* name;
        std::function<void(TopicMapWaikikiLayer*)> hold;
    };
    // Each entry puts one different hold on the screen, through the home's own calls or its mask
    // node, so a failure names the hold that let the key through.
    const std::vector<Case> cases{
        {"coin shop", [](TopicMapWaikikiLayer* h) { h->EsquiStoreCoinsLayer(); }},
        {"no-video notice", [](TopicMapWaikikiLayer* h) { h->showLimitAdsLayer(0); }},
        {"input lock", [](TopicMapWaikikiLayer* h) { h->setInputLocked(true); }},
        {"tool mask", [](TopicMapWaikikiLayer* h) { qe::findNode(h->bottomBar(), "tool_mask")->setVisible(true); }},
        {"more games opening", [](TopicMapWaikikiLayer* h) { h->showMoresGameTeclado(); }},
        {"buy-lives dialog", [](TopicMapWaikikiLayer* h) { h->showGameApesarApesarLayer(); }},
    };
    for (const Case& c : cases) {
        TopicMapWaikikiLayer* home = homeAt<TopicMapWaikikiLayer>(6);
        c.hold(home);
        frames(1);
        back();
        EXPECT_FALSE(home->settingsOpen()) << c.name;
        home->removeFromParent();
        frames(1);
        releaseKeptInstances();
    }
    // The counterpart to the cases above: with nothing held, the same key opens the settings and
    // sends 22, so it was the holds that stopped it.
    TopicMapWaikikiLayer* home = homeAt<TopicMapWaikikiLayer>(6);
    back();
    EXPECT_TRUE(home->settingsOpen());
    EXPECT_EQ(messages(), std::vector<int>{22});
}

TEST_F(HomeTabs, TheDeveloperKeyUnlocksTheNextLevel) {
    struct Case {
        int level, maxLevel;
        int levelAfter, maxAfter;
    };
    // The highest level follows only when the current level passes it: 3 of 3 gives 4 and 4, but 3
    // of 10 leaves 10. Index 839 is the last one the key reaches and stays put, shown as level
    // 840.
    for (const Case c : {Case{3, 3, 4, 4}, Case{3, 10, 4, 10}, Case{839, 839, 839, 839}}) {
        set("maxLevelId", c.maxLevel);
        set("levelId", c.level);
        TopicMapWaikikiLayer* home = buildHome();
        // Sent through the Director's input rather than to a handler, so the home's key
        // registration is tested too.
        qe::Director::instance().input().keyReleased(static_cast<qe::KeyCode>(TopicMapWaikikiLayer::kDeveloperKey));
        EXPECT_EQ(get("levelId"), c.levelAfter);
        EXPECT_EQ(get("maxLevelId"), c.maxAfter);
        EXPECT_EQ(text(home->playButton(), "tx_level"), "Level   " + std::to_string(c.levelAfter + 1));
        home->removeFromParent();
        frames(1);
    }
}

TEST_F(HomeTabs, TheNoVideoNoticeOpensOnceAndItsOkClosesIt) {
    TopicMapWaikikiLayer* home = homeAt<TopicMapWaikikiLayer>(6);
    home->showLimitAdsLayer(1);
    qe::Node* notice = home->noticeDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->localZ(), 100);
    EXPECT_EQ(text(notice, "action_node/tx_intro"), localized(299));
    EXPECT_EQ(text(notice, "action_node/tx_title"), localized(342));
    // A second call while the notice is open changes nothing: the node is the same and the intro
    // stays text 299, although an argument of 0 gives 343 on a new notice.
    home->showLimitAdsLayer(0);
    EXPECT_EQ(home->noticeDialog(), notice);
    EXPECT_EQ(text(notice, "action_node/tx_intro"), localized(299));

    step(0.6);  // opened
    tap({360, 1000});  // the mask takes taps beside the notice
    EXPECT_TRUE(home->noticeOpen());
    EXPECT_TRUE(tapNode(qe::findNode(notice, "action_node/btn_ok")));
    // The closing frames end between 0.3 and 0.35 seconds, and until then the notice is still held
    // by the home.
    step(0.3);
    EXPECT_EQ(home->noticeDialog(), notice);
    step(0.05);
    EXPECT_EQ(home->noticeDialog(), nullptr);
    EXPECT_FALSE(home->noticeOpen());

    home->showLimitAdsLayer(0);
    EXPECT_EQ(text(home->noticeDialog(), "action_node/tx_intro"), localized(343));
}

TEST_F(HomeTabs, TheMenuBadgeShowsOnlyWithAdvertisements) {
    struct Case {
        int maxLevel;
        int count;
        bool shown;
    };
    // The badge needs both a count above zero and a high enough level: a count of 3 shows at
    // maxLevelId 6 but not at 4.
    for (const Case c : {Case{6, 3, true}, Case{6, 0, false}, Case{4, 3, false}}) {
        TopicMapWaikikiLayer* home = homeAt<TopicMapWaikikiLayer>(c.maxLevel);
        home->updateDeveDotNum(c.count);
        qe::Node* dot = qe::findNode(home->bottomBar(), "btn_menu/red_dot");
        EXPECT_EQ(dot->isVisible(), c.shown) << c.maxLevel << " " << c.count;
        if (c.shown) {
            EXPECT_EQ(qe::nodeAt<qe::ui::AtlasLabel>(dot, "red_dotNum")->text(), "3");
        }
        home->removeFromParent();
        frames(1);
    }
}

}  // namespace
