#include "../media/MediaFixture.h"

#include "engine/layout/Layout.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"

using namespace qe;

namespace {

// Two spaces of indent make one level, so the root has nine direct children, from bg to list. The
// test that builds the tree reads its expected values from these attributes, so change both
// together.
const char* kDialog = R"(layout 1
# a dialog with a nested badge
node Node name=dialog size=720,1280
  node Sprite name=bg image=bg.png pos=360,640 anchor=0.5,0.5 z=-1
  node Node name=panel ppos=0.5,0.25 psize=0.5,0.5
    node Button name=btn_ok normal=btn.png source=frame tag=7 z=3 title="OK" fontSize=30
      node Text name=tx_count text="+5" font=text.ttf fontSize=36 visible=0 color=255,200,0
    node ImageView name=icon frame=btn.png scale=0.5,2 rotation=90 opacity=128
  node ProjectNode name=badge file=badge.csb pos=600,1200 tag=3
  node Particle name=sparks file=pt.plist
  node Skeleton name=ready_skeleton file=figures/guide animation=idle skin=2
  node LoadingBar name=bar frame=btn.png percent=40
  node TextAtlas name=digits text=120 image=num.png glyph=19,28 start=0
  node PageView name=pages size=720,400
    node Panel name=page1
    node Layout name=page2 background=0,0,0,128
  node ScrollView name=list size=600,800 inner=600,2000
    node Node name=row
timeline 120
  event 60 opened
)";

// Included by the badge line of the dialog. This root sets a size but neither tag nor position, so
// those two can only come from the including line.
const char* kBadge = R"(layout 1
node Node name=badge_root size=100,100
  node Text name=num text=0 fontSize=24
timeline 30
)";

class LayoutTest : public MediaTest {
protected:
    // The base set-up must run first: it points the resource roots at the temporary folder that
    // write() fills.
    void SetUp() override {
        MediaTest::SetUp();
        write("bg.png", pngHeader(720, 1280));
        write("num.png", pngHeader(190, 28));
        write("sheet.plist", "<plist><dict><key>frames</key><dict><key>btn.png</key><dict><key>w</key>"
                             "<integer>200</integer><key>h</key><integer>80</integer></dict></dict></dict></plist>");
        // btn.png exists only as a frame of this sheet, never as a file, so the sheet has to be in
        // the cache before a layout that names the frame is loaded.
        SpriteFrameCache::instance().addSheet("sheet.plist");
        write("pt.plist", "<plist><dict><key>duration</key><real>-1</real></dict></plist>");
        write("figures/guide.skel", "skeleton 1\nanimation idle 1\nskin 2\n");
        write("figures/guide.atlas", "atlas 1\n");
        write("dialog.csb", kDialog);
        write("badge.csb", kBadge);
    }
};

}  // namespace

TEST_F(LayoutTest, BuildsTheTreeWithItsAttributes) {
    Node* root = Layout::load("dialog.csb");
    EXPECT_EQ(root->name(), "dialog");
    EXPECT_EQ(root->contentSize(), Size(720, 1280));
    // Only direct children count: btn_ok, icon and the pages sit deeper. The check is fatal
    // because the next line takes the front child.
    ASSERT_EQ(root->childCount(), 9u);
    EXPECT_EQ(root->children().front()->name(), "bg") << "drawing order -1 first";

    auto* bg = nodeAt<Sprite>(root, "bg");
    EXPECT_EQ(bg->contentSize(), Size(720, 1280));
    EXPECT_EQ(bg->position(), Vec2(360, 640));
    Node* panel = findNode(root, "panel");
    // ppos and psize are fractions of the parent's size: 0.5 * 720 = 360 and 0.25 * 1280 = 320 for
    // the position, 0.5 of each side for the size.
    EXPECT_EQ(panel->position(), Vec2(360, 320));
    EXPECT_EQ(panel->contentSize(), Size(360, 640));

    auto* ok = nodeAt<ui::Button>(root, "panel/btn_ok");
    EXPECT_EQ(ok->tag(), 7);
    EXPECT_EQ(ok->localZ(), 3);
    // The line gives no size, so the button takes that of its frame, 200 by 80.
    EXPECT_EQ(ok->contentSize(), Size(200, 80));
    EXPECT_EQ(ok->titleText(), "OK");
    // A bare name also reaches deeper levels: tx_count lies under panel/btn_ok.
    auto* count = nodeAt<ui::Label>(root, "tx_count");
    EXPECT_EQ(count->text(), "+5");
    EXPECT_FLOAT_EQ(count->fontSize(), 36.f);
    EXPECT_FALSE(count->isVisible());
    EXPECT_EQ(count->color(), Color3(255, 200, 0));
    auto* icon = nodeAt<ui::Image>(root, "icon");
    EXPECT_EQ(icon->scaleY(), 2.f);
    EXPECT_EQ(icon->rotation(), 90.f);
    EXPECT_EQ(icon->opacity(), 128);

    Node* badge = findNode(root, "badge");
    EXPECT_EQ(badge->tag(), 3) << "the ProjectNode's attributes go on the included root";
    EXPECT_EQ(badge->position(), Vec2(600, 1200));
    EXPECT_EQ(badge->contentSize(), Size(100, 100));
    // The path uses the name from the including line, badge, and not the included root's own
    // badge_root.
    EXPECT_EQ(nodeAt<ui::Label>(root, "badge/num")->fontSize(), 24.f);

    EXPECT_FLOAT_EQ(nodeAt<ParticleSystem>(root, "sparks")->duration(), -1.f);
    auto* sk = nodeAt<Skeleton>(root, "ready_skeleton");
    EXPECT_EQ(sk->animationOn(0), "idle");
    // The layout names only the animation; looping is what a skeleton gets without asking.
    EXPECT_TRUE(sk->isLooping(0));
    EXPECT_EQ(sk->skin(), "2");
    EXPECT_FLOAT_EQ(nodeAt<ui::LoadingBar>(root, "bar")->percent(), 40.f);
    // Three characters of 19 by 28 each: 3 * 19 = 57 wide, 28 high.
    EXPECT_EQ(nodeAt<ui::AtlasLabel>(root, "digits")->contentSize(), Size(57, 28));
    auto* pages = nodeAt<ui::PageView>(root, "pages");
    ASSERT_EQ(pages->pageCount(), 2u);
    EXPECT_EQ(pages->page(1)->name(), "page2");
    EXPECT_TRUE(pages->page(1)->hasBackground());
    auto* list = nodeAt<ui::ScrollView>(root, "list");
    EXPECT_EQ(list->innerSize(), Size(600, 2000));
    // Children of a ScrollView are put into its inner container, so the parent of row is not the
    // list itself, though the lookup from the list still finds it.
    EXPECT_EQ(findNode(list, "row")->parent(), list->innerContainer());
}

TEST_F(LayoutTest, EveryLoadIsAFreshTreeAndTheScreenSizesTheRoot) {
    // The root has neither name nor size, so both have to come from the way it is loaded.
    write("screen.csb", "layout 1\nnode Node\n  node Node name=top ppos=0.5,1 psize=1,0.1\n");
    director().setDesignResolution(720, 1440, FitPolicy::ExactFit);
    Node* a = Layout::loadForScreen("screen.csb");
    // Plain load leaves the unsized root at 0 by 0, so the fractions of top give 0 as well. With
    // the screen's 720 by 1440 the same line gives 720 by 0.1 * 1440 = 144.
    Node* b = Layout::load("screen.csb");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "screen.csb") << "an unnamed root takes the file's name";
    EXPECT_EQ(a->contentSize(), Size(720, 1440));
    EXPECT_EQ(findNode(a, "top")->position(), Vec2(360, 1440));
    EXPECT_EQ(findNode(a, "top")->contentSize(), Size(720, 144));
    EXPECT_EQ(findNode(b, "top")->contentSize(), Size(0, 0));
    EXPECT_EQ(Layout::document("screen.csb"), Layout::document("screen.csb")) << "read once";
}

TEST_F(LayoutTest, LookupFindsTheNearestNameAtEachStep) {
    write("names.csb", R"(layout 1
node Node name=root
  node Node name=a
    node Node name=deep
      node Node name=x tag=1
  node Node name=x tag=2
  node Node name=b
    node Node name=x tag=3
)");
    Node* root = Layout::load("names.csb");
    // The x with tag 1 comes earlier in the text but lies two levels further down, so a plain
    // depth-first search would return the wrong node.
    EXPECT_EQ(findNode(root, "x")->tag(), 2) << "a direct child wins over a deeper node";
    // A step may skip levels: this x is below deep, which the path leaves out.
    EXPECT_EQ(findNode(root, "a/x")->tag(), 1);
    EXPECT_EQ(findNode(root, "b/x")->tag(), 3);
    EXPECT_EQ(findNode(root, "."), root);
    // b exists, but beside a and not below it; each step searches only under the node found by the
    // step before.
    EXPECT_EQ(searchNode(root, "a/b"), nullptr);

    auto& misses = ResourceMisses::instance();
    misses.expect("node", "root:a/nope");
    // A node of the wrong type is a miss too, and its entry adds the type that was found.
    misses.expect("node", "root:b (a Node)");
    EXPECT_EQ(findNode(root, "a/nope"), nullptr);
    // nodeAt answers with a detached object of the requested type, so callers can go on using the
    // result without a null check and without touching the tree.
    ui::Button* standIn = nodeAt<ui::Button>(root, "b");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->parent(), nullptr);
    standIn->setTitleText("harmless");
}

TEST_F(LayoutTest, MissingAndSelfIncludingLayoutsAreMisses) {
    auto& misses = ResourceMisses::instance();
    misses.expect("layout", "hnb_none.csb");
    Node* none = Layout::load("hnb_none.csb");
    EXPECT_EQ(none->name(), "hnb_none.csb");
    EXPECT_EQ(none->childCount(), 0u);

    write("loop_a.csb", "layout 1\nnode Node\n  node ProjectNode name=b file=loop_b.csb\n");
    write("loop_b.csb", "layout 1\nnode Node\n  node ProjectNode name=a file=loop_a.csb\n");
    // The miss names the layout that closes the circle, while the log points to the line in
    // loop_b.csb that includes it again.
    misses.expect("layout", "loop_a.csb");
    LogCapture log;
    Node* a = Layout::load("loop_a.csb");
    EXPECT_TRUE(log.contains("loop_b.csb:3: loop_a.csb includes itself"));
    // The include is cut at the second loop_a.csb: that node exists under its name but has no
    // children.
    EXPECT_EQ(findNode(a, "b/a")->childCount(), 0u);

    write("outer.csb", "layout 1\nnode Node\n  node ProjectNode name=gone file=gone.csb tag=4\n");
    misses.expect("layout", "gone.csb");
    EXPECT_EQ(findNode(Layout::load("outer.csb"), "gone")->tag(), 4) << "a stand-in keeps the line's attributes";
}

TEST_F(LayoutTest, MalformedLayoutsNameFileAndLine) {
    // Pairs a layout text with the start of the error it must give.
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"node Node\n", "bad.csb:1: expected the header 'layout 1'"},
        {"layout 1\n", "bad.csb: no root node"},
        {"layout 1\nnode Node\nnode Node\n", "bad.csb:3: a second root node"},
        {"layout 1\nnode Node\n    node Node\n", "bad.csb:3: indented deeper than one level"},
        {"layout 1\nnode Widget\n", "bad.csb:2: unknown node type 'Widget'"},
        {"layout 1\nnode Sprite frame=a.png image=b.png\n", "bad.csb:2: frame and image exclude each other"},
        {"layout 1\nnode Sprite fontSize=3\n", "bad.csb:2: unknown attribute 'fontSize' for 'node Sprite'"},
        {"layout 1\nnode Node pos=1\n", "bad.csb:2: pos: expected two numbers"},
        {"layout 1\nnode Node pos=1,2 ppos=0,0\n", "bad.csb:2: pos and ppos exclude each other"},
        {"layout 1\nnode ProjectNode\n", "bad.csb:2: needs file="},
        {"layout 1\nnode PageView\n  node Sprite\n", "bad.csb:3: the pages of a PageView are Panel or Layout"},
        {"layout 1\nnode Text fontSize=0\n", "bad.csb:2: fontSize is positive"},
        {"layout 1\nnode Node\ntimeline 0\n", "bad.csb:3: the frame count is a whole number from 1"},
        {"layout 1\nnode Node\ntimeline 10\n  event 10 x\n", "bad.csb:4: frame 10 is outside 0..9"},
        {"layout 1\nnode Node\ntimeline 10\n  key a 1 size=3\n", "bad.csb:4: a key sets at least one of"},
        {"layout 1\nnode Node\ntimeline 10\n  key a 1 pos=1,1\n  key a 1 pos=2,2\n",
         "bad.csb:5: pos of 'a' keyed twice at frame 1"},
        {"layout 1\nnode Node\ntimeline 10\n  key a//b 1 pos=1,1\n", "bad.csb:4: bad node path"},
        {"layout 1\nnode Node\ntimeline 10\n  play 1\n", "bad.csb:4: expected 'event' or 'key'"},
        {"layout 1\nnode Node\ntimeline 10\ntimeline 10\n", "bad.csb:4: a second timeline"},
    };
    for (const Case& c : cases) {
        FormatError error;
        EXPECT_FALSE(parseLayout(c.text, "bad.csb", &error)) << c.fault;
        // rfind with position 0 tests for a prefix, so a message may go on after the listed part.
        EXPECT_EQ(error.text().rfind(c.fault, 0), 0u) << "got: " << error.text();
    }

    // Loading one logs the fault and counts a miss.
    write("hnb_broken.csb", "layout 1\nnode Node\n  node Sprite pos=x,1\n");
    ResourceMisses::instance().expect("layout", "hnb_broken.csb");
    LogCapture log;
    EXPECT_EQ(Layout::load("hnb_broken.csb")->childCount(), 0u);
    EXPECT_TRUE(log.contains("hnb_broken.csb:3: pos: expected two numbers"));
}
