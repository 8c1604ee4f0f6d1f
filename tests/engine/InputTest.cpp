/*
 * Tests how touches and keys reach listeners and how the widgets behave on top of that. A touch is
 * offered in reverse drawing order, topmost first. A listener that claims it in onBegan goes on to
 * receive its moves and its end, and a claiming listener that swallows keeps it from those below.
 * The listener tests record calls in the fixture's log and compare the whole sequence, while the
 * widget tests watch the handlers and the scroll position.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using namespace qe;

class InputTest : public EngineTest {
protected:
    // A node covering the screen with a listener that records into `log` under `name`.
    TouchListener* listen(Node* n, std::string name, bool claims, bool swallows) {
        auto* l = TouchListener::create();
        l->setSwallow(swallows);
        // The return value is the claim: with false the listener hears nothing more of this touch.
        // The name is captured by value because the lambda outlives this call.
        l->onBegan = [this, name, claims](Touch*, Event*) { log.push_back(name + " began"); return claims; };
        l->onMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        n->addTouchListener(l);
        return l;
    }
    std::vector<std::string> log;
};

TEST_F(InputTest, TopmostFirstAndSwallowingStopsTheRest) {
    Node* bottom = addNode(720, 1280, 0);
    Node* top = addNode(720, 1280, 10);
    listen(bottom, "bottom", true, false);
    listen(top, "top", true, true);
    // A tap is a touch that begins and ends with no move, which is why no "moved" line appears.
    EXPECT_TRUE(input().tap({100, 100}));
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top ended"}));
}

TEST_F(InputTest, NonSwallowingClaimersAllGetTheTouch) {
    Node* bottom = addNode(720, 1280, 0);
    Node* middle = addNode(720, 1280, 1);
    Node* top = addNode(720, 1280, 2);
    listen(bottom, "bottom", true, false);
    listen(middle, "middle", false, true);  // declines: its swallow does not matter
    listen(top, "top", true, false);
    // All three are asked, since neither claimer swallows. Top and bottom then get the move and
    // the end; middle, having declined, gets neither.
    input().touchBegan({1, 1});
    input().touchMoved({2, 2});
    input().touchEnded({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "bottom began", "top moved",
                                             "bottom moved", "top ended", "bottom ended"}));
}

// Who would take a touch is answered without a handler called, and as the touch itself then
// goes: a listener whose `covers` refuses the point is passed over, a swallowing one ends it.
TEST_F(InputTest, ClaimersAtAnswersAsATouchThenGoes) {
    Node* board = addNode(720, 1280, 0);
    Node* panel = addNode(720, 1280, 1);
    Node* glow = addNode(720, 1280, 2);
    TouchListener* boardL = listen(board, "board", true, true);
    TouchListener* panelL = listen(panel, "panel", true, true);
    // The panel takes part only left of x = 100. At x = 50 it swallows the touch and hides the
    // board; at x = 500 it is passed over and the board is reached.
    panelL->covers = [](Vec2 p) { return p.x < 100; };
    TouchListener* glowL = listen(glow, "glow", true, false);
    EXPECT_EQ(input().claimersAt({50, 50}), (std::vector<TouchListener*>{glowL, panelL}));
    EXPECT_EQ(input().claimersAt({500, 50}), (std::vector<TouchListener*>{glowL, boardL}));
    EXPECT_TRUE(log.empty());
    input().tap({500, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"glow began", "board began", "glow ended", "board ended"}));
    // A paused node and a disabled listener both drop out, so at the point where glow and panel
    // used to answer only the board is left.
    glow->pause();
    panelL->setEnabled(false);
    EXPECT_EQ(input().claimersAt({50, 50}), (std::vector<TouchListener*>{boardL}));
    director().stopLoop();
    EXPECT_TRUE(input().claimersAt({50, 50}).empty()) << "no input in the background";
    // The loop state belongs to the shared director, so it is put back before the test ends.
    director().startLoop();
}

TEST_F(InputTest, DrawingOrderFollowsTreeLocalOrderAndGlobalOrder) {
    Node* a = addNode(0, 0, 5);
    Node* b = addNode(0, 0, 1);
    Node* bChild = Node::create();
    b->addChild(bChild, -1);  // drawn before b itself
    Node* g = addNode(0, 0, -3);
    g->setGlobalZ(1);  // above everything at global 0
    for (auto [n, name] : {std::pair{a, "a"}, {b, "b"}, {bChild, "bChild"}, {g, "g"}}) listen(n, name, false, false);
    input().tap({0, 0});
    // Touch order is drawing order reversed. The nodes are drawn as bChild, b, a, g: b's subtree
    // has local order 1 and comes before a at 5, while g's global order outweighs its local -3.
    // Nobody claims, so each one is asked.
    EXPECT_EQ(log, (std::vector<std::string>{"g began", "a began", "b began", "bChild began"}));
}

// The order is kept between touches and follows every change of the tree: a new local or
// global order, a move to another parent, a new listener, another running scene.
TEST_F(InputTest, ListenerOrderFollowsEveryChangeOfTheTree) {
    Node* p = addNode();
    std::vector<std::pair<Node*, std::string>> named;
    auto child = [&](Node* parent, int z, std::string name) {
        Node* n = Node::create();
        parent->addChild(n, z);
        named.emplace_back(n, name);
        return n;
    };
    child(p, -2, "n1");
    Node* n2 = child(p, -1, "n2");
    child(n2, -1, "n2a");
    Node* n2b = child(n2, 1, "n2b");
    Node* n3 = child(p, 0, "n3");
    child(p, 3, "n4");
    named.emplace_back(p, "p");
    std::map<TouchListener*, std::string> names;
    // The listener on p is added last yet p comes out in the middle, so the order depends on the
    // tree and not on when a listener was added.
    for (auto& [n, name] : named) names[listen(n, name, false, false)] = name;
    auto order = [&] {
        std::string out;
        for (TouchListener* l : input().touchOrder()) out += names[l] + " ";
        return out;
    };
    // Children with a negative local order are drawn before their parent, the others after it: n1,
    // n2a, n2, n2b, p, n3, n4. Read backwards, that is the touch order.
    EXPECT_EQ(order(), "n4 n3 p n2b n2 n2a n1 ");
    // Asking again after a touch shows that dispatching leaves the order as it was.
    input().tap({0, 0});
    EXPECT_EQ(order(), "n4 n3 p n2b n2 n2a n1 ");
    n3->setLocalZ(-5);
    EXPECT_EQ(order(), "n4 p n2b n2 n2a n1 n3 ");
    // The parent gives up its hold on removal; this Ref keeps the node alive until it has a new
    // parent.
    Ref<Node> keep(n2b);
    n2b->removeFromParent(false);
    scene->addChild(n2b, 1);
    // Now a child of the scene at order 1, n2b is drawn after the whole subtree of p, which sits
    // at 0.
    EXPECT_EQ(order(), "n2b n4 p n2 n2a n1 n3 ");
    n3->setGlobalZ(2);
    EXPECT_EQ(order(), "n3 n2b n4 p n2 n2a n1 ");
    Node* late = child(n2, 0, "late");
    names[listen(late, "late", false, false)] = "late";
    // With local order 0 the new child is drawn straight after its parent n2, so it is asked just
    // before it.
    EXPECT_EQ(order(), "n3 n2b n4 p late n2 n2a n1 ");
    director().runScene(Scene::create());
    EXPECT_EQ(order(), "");
}

TEST_F(InputTest, DisabledPausedAndDetachedListenersAreSkipped) {
    Node* a = addNode();
    Node* b = addNode();
    Ref<Node> c = addNode();
    listen(a, "a", true, false)->setEnabled(false);
    listen(b, "b", true, false);
    listen(c, "c", true, false);
    b->pause();
    c->removeFromParent(false);
    // Each listener is out for a different reason: a by its own switch, b by its paused node, c by
    // having left the scene. Resuming b brings back b alone.
    EXPECT_FALSE(input().tap({0, 0}));
    EXPECT_TRUE(log.empty());
    b->resume();
    EXPECT_TRUE(input().tap({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "b ended"}));
}

TEST_F(InputTest, ListenerRemovedWithItsNode) {
    Node* a = addNode();
    listen(a, "a", true, true);
    a->removeFromParent();
    // The pool may still hold the node created in this frame; draining it lets the node be
    // destroyed, so the tap meets a listener whose node is gone and not merely detached.
    AutoreleasePool::instance().drain();
    EXPECT_FALSE(input().tap({0, 0}));
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, BackKeyReachesKeyListeners) {
    auto* k = KeyListener::create();
    std::vector<int> keys;
    k->onReleased = [&](KeyCode key, Event*) { keys.push_back(static_cast<int>(key)); };
    addNode()->addKeyListener(k);
    EXPECT_TRUE(input().keyReleased(KeyCode::Back));
    EXPECT_EQ(keys, std::vector<int>{6});
}

// ---- widgets ----

TEST_F(InputTest, ButtonReportsBeganEndedAndClickInside) {
    auto* b = ui::Button::create();
    b->setContentSize(100, 50);
    b->setPosition(200, 300);  // centred: covers 150..250 x 275..325
    scene->addChild(b);
    std::vector<ui::TouchEventType> events;
    int clicks = 0;
    b->setTouchHandler([&](Object* sender, ui::TouchEventType t) {
        EXPECT_EQ(sender, b);
        events.push_back(t);
    });
    b->setClickHandler([&](Object*) { ++clicks; });
    EXPECT_FALSE(input().tap({149, 300})) << "outside the content rectangle";
    EXPECT_TRUE(input().tap({150, 275})) << "edges belong to the button";
    EXPECT_EQ(events, (std::vector{ui::TouchEventType::Began, ui::TouchEventType::Ended}));
    EXPECT_EQ(clicks, 1);

    events.clear();
    // Only the first and last events are compared, which leaves open how many moves the swipe
    // reports between them.
    input().swipe({200, 300}, {400, 300});  // released outside: cancelled, no click
    EXPECT_EQ(events.front(), ui::TouchEventType::Began);
    EXPECT_EQ(events.back(), ui::TouchEventType::Cancelled);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, HiddenDisabledOrClippedButtonsDoNotClaim) {
    auto* b = ui::Button::create();
    b->setContentSize(100, 100);
    b->setPosition(50, 50);
    auto* holder = ui::Panel::create({720, 1280});
    holder->addChild(b);
    scene->addChild(holder);
    holder->setVisible(false);
    EXPECT_FALSE(input().tap({50, 50}));
    holder->setVisible(true);
    b->setEnabled(false);
    EXPECT_FALSE(input().tap({50, 50}));
    b->setEnabled(true);
    // The button covers 0..100 on both axes and the holder now 0..30. Point (40, 40) lies in the
    // button alone and is refused; (20, 20) lies in both.
    holder->setContentSize(30, 30);
    holder->setClippingEnabled(true);
    EXPECT_FALSE(input().tap({40, 40})) << "inside the button, outside the clipping parent";
    EXPECT_TRUE(input().tap({20, 20}));
    holder->setClippingEnabled(false);
    holder->setScale(0.f);  // a dialog scaled away by its closing frames covers nothing
    EXPECT_FALSE(input().tap({20, 20}));
    // At scale zero everything collapses onto the holder's origin, so this is the one point that
    // could still seem to be covered.
    EXPECT_FALSE(input().tap({0, 0}));
}

TEST_F(InputTest, HandlerMayRemoveItsOwnButton) {
    auto* b = ui::Button::create();
    b->setContentSize(100, 100);
    b->setPosition(50, 50);
    scene->addChild(b);
    int calls = 0;
    b->setTouchHandler([&](Object* sender, ui::TouchEventType t) {
        ++calls;
        if (t == ui::TouchEventType::Ended) static_cast<Node*>(sender)->removeFromParent();
    });
    input().tap({50, 50});
    // The autorelease pool still holds the button during the tap, even after its removal from the
    // scene. The end of this frame lets it go, and the handler has been called for Began and Ended
    // only.
    director().step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(InputTest, ScrollViewTakesOverADragFromAButtonInside) {
    auto* sv = ui::ScrollView::create({400, 400}, {400, 1000});
    scene->addChild(sv);
    auto* b = ui::Button::create();
    b->setContentSize(400, 100);
    b->setPosition(200, 950);  // at the top of the inner container, in view at first
    sv->addChild(b);
    EXPECT_EQ(b->parent(), sv->innerContainer());
    // The view starts at the top of its content: 400 - 1000 = -600. The inner y runs from there up
    // to 0, which shows the bottom. The button spans 900..1000 inside, so 300..400 on screen, and
    // the touch at 350 hits it.
    EXPECT_EQ(sv->innerPosition(), Vec2(0, -600));
    std::vector<ui::TouchEventType> events;
    b->setTouchHandler([&](Object*, ui::TouchEventType t) { events.push_back(t); });

    input().touchBegan({200, 350});
    input().touchMoved({200, 353});  // within the drag threshold: still a press
    EXPECT_TRUE(b->isHighlighted());
    input().touchMoved({200, 400});  // a drag: the button is cancelled, the content follows
    input().touchMoved({200, 2000});  // far past the end: clamped to the bottom
    input().touchMoved({200, 1950});
    input().touchEnded({200, 1950});
    EXPECT_EQ(events.back(), ui::TouchEventType::Cancelled);
    EXPECT_EQ(std::count(events.begin(), events.end(), ui::TouchEventType::Cancelled), 1);
    // The drag to 2000 stops at y = 0 and the excess is not remembered, so moving back by 50 gives
    // -50 at once.
    EXPECT_NEAR(sv->innerPosition().y, -50.f, 1e-3);

    sv->scrollToBottom(0.5);
    director().run(0.5);
    EXPECT_EQ(sv->innerPosition(), Vec2(0, 0));
    // A duration of zero takes effect at once; no frame is run before the check.
    sv->scrollToTop(0.0);
    EXPECT_EQ(sv->innerPosition(), Vec2(0, -600));
}

TEST_F(InputTest, PageViewTurnsPastTheThreshold) {
    auto* pv = ui::PageView::create({720, 1280});
    scene->addChild(pv);
    for (int i = 0; i < 3; ++i) pv->addPage(ui::Panel::create());
    pv->setThreshold(100);
    int changes = 0;
    pv->setPageHandler([&](Object*) { ++changes; });
    // The pages are 720 wide and turn when the drag passes 100. A drag of 50 returns to page 0
    // without calling the page handler; the next one, of 200, turns to page 1 and puts the content
    // at -720.
    input().swipe({500, 600}, {450, 600});  // 50: springs back
    director().run(0.5);
    EXPECT_EQ(pv->currentPageIndex(), 0u);
    input().swipe({500, 600}, {300, 600});
    director().run(0.5);
    EXPECT_EQ(pv->currentPageIndex(), 1u);
    EXPECT_EQ(pv->innerPosition(), Vec2(-720, 0));
    EXPECT_EQ(changes, 1);
    pv->setTouchEnabled(false);
    input().swipe({500, 600}, {100, 600});
    director().run(0.5);
    EXPECT_EQ(pv->currentPageIndex(), 1u);
}

}  // namespace
