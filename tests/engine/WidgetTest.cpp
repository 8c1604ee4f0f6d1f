/*
 * Checks how widgets get their size and how failed resource lookups are recorded. Text goes
 * through a replaceable measurer and images through a replaceable provider, so the tests use small
 * fakes with known sizes and compare the resulting content sizes and rectangles. Measurer,
 * provider, frame cache, sheet loader and miss registry are shared by the whole process, so a test
 * that changes one puts it back or clears it before it ends.
 */
#include <map>
#include <string>

#include "EngineFixture.h"

namespace {

using namespace qe;

class WidgetTest : public EngineTest {};

// ---- the fixed text metric ----

struct MeasureCase {
    const char* name;
    const char* text;
    float fontSize;
    Size expected;
};

class FixedMetric : public testing::TestWithParam<MeasureCase> {};

// The expected sizes follow from half the font size per narrow character, the full size per CJK or
// Hangul character, nothing for a combining mark, and 1.25 times the font size per line. "Level
// 12" at 20 is 8 x 10 = 80 wide and 25 high. A trailing newline opens another line, so "lines" is
// 3 x 12.5 = 37.5 high, while empty text has no height at all.
TEST_P(FixedMetric, MeasuresAsDocumented) {
    const MeasureCase& c = GetParam();
    EXPECT_EQ(FixedTextMeasurer().measure(c.text, "text.ttf", c.fontSize), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FixedMetric,
    testing::Values(MeasureCase{"empty", "", 30, {0, 0}},
                    MeasureCase{"ascii", "Level 12", 20, {80, 25}},
                    MeasureCase{"lines", "ab\nabcd\n", 10, {20, 37.5f}},
                    MeasureCase{"cjk", "\xE5\x85\xB3\xE5\x8D\xA1 1", 20, {60, 25}},           // 关卡 1
                    MeasureCase{"accents", "e\xCC\x81t\xC3\xA9", 10, {15, 12.5f}},            // e + combining acute, t, é
                    MeasureCase{"hangul", "\xEB\xA0\x88\xEB\xB2\xA8", 16, {32, 20}},          // 레벨
                    MeasureCase{"malformed", "a\xFF\xE5\x85", 10, {20, 12.5f}}),
    [](const testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.name); });

TEST_F(WidgetTest, LabelSizeComesFromTheInstalledMeasurer) {
    // Its results differ clearly from the fixed metric: "abcd" at size 10 gives 4 x 10 = 40 by 20
    // instead of 20 by 12.5, so the label's size tells which measurer was asked.
    struct Doubling : TextMeasurer {
        Size measure(std::string_view t, std::string_view, float size) const override {
            return {static_cast<float>(t.size()) * size, size * 2};
        }
    } doubling;
    auto* label = ui::Label::create("abc", "Arial", 10);
    EXPECT_EQ(label->contentSize(), Size(15, 12.5f));
    EXPECT_FALSE(label->isFontFile());
    const TextMeasurer* old = setTextMeasurer(&doubling);
    label->setText("abcd");
    EXPECT_EQ(label->contentSize(), Size(40, 20));
    // The fake lives on this test's stack, so the old measurer must be back before the function
    // returns.
    setTextMeasurer(old);
    // A zero height leaves that side to the measurer: the width is fixed at 100, while the height
    // is again 12.5 from the restored metric.
    label->setAreaSize({100, 0});
    EXPECT_EQ(label->contentSize(), Size(100, 12.5f));
    // The upper-case extension must be recognised too; "Arial" above has none and counts as a font
    // name.
    label->setFont("text.TTF");
    EXPECT_TRUE(label->isFontFile());
}

// Leading spaces and a sign are accepted, parsing stops at the first other character, and text
// without a leading number gives 0. Values out of range stop at the limits of int. The lowest int
// is written as a subtraction because 2147483648 does not fit in an int literal.
TEST(LabelNumbers, TextAsIntReadsALeadingNumber) {
    const std::map<std::string, int> cases = {
        {"120", 120},   {"  -7", -7},      {"+3x", 3},  {"x3", 0},
        {"", 0},        {"99999999999", 2147483647},   {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ui::parseIntPrefix(text), value) << '"' << text << '"';
    // Each character takes one 19 x 28 cell, so four give 76 and a later single digit gives 19.
    // The leading zero does not make the number octal.
    auto* atlas = ui::AtlasLabel::create("0450", "num.png", 19, 28, '0');
    EXPECT_EQ(atlas->textAsInt(), 450);
    EXPECT_EQ(atlas->contentSize(), Size(76, 28));
    atlas->setText("7");
    EXPECT_EQ(atlas->contentSize(), Size(19, 28));
    AutoreleasePool::instance().drain();
}

// ---- bars and timers ----

TEST(Bars, LoadingBarAndProgressTimerClampAndShowTheirPart) {
    Ref<ui::LoadingBar> bar = ui::LoadingBar::create();
    bar->setContentSize(200, 20);
    bar->setPercent(130);
    EXPECT_EQ(bar->percent(), 100.f);
    bar->setPercent(25);
    EXPECT_EQ(bar->barWidth(), 50.f);
    // A quarter of 200 is 50; filling from the right puts the left edge at 200 - 50 = 150.
    bar->setDirection(ui::LoadingBar::Direction::RightToLeft);
    EXPECT_EQ(bar->barRect(), Rect(150, 0, 50, 20));

    Ref<Sprite> s = Sprite::create();
    s->setContentSize(100, 40);
    Ref<ProgressTimer> timer = ProgressTimer::create(s);
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    // A change rate of 1 across and 0 down lets the percentage cut the width alone: 30 % of 100 is
    // 30, at the full height of 40. Reversed, the part starts at 100 - 30 = 70.
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(-5);
    EXPECT_EQ(timer->percentage(), 0.f);
    timer->setPercentage(30);
    EXPECT_EQ(timer->barRect(), Rect(0, 0, 30, 40));
    timer->setReverseDirection(true);
    EXPECT_EQ(timer->barRect(), Rect(70, 0, 30, 40));
}

// ---- sprites, frames and strict resources ----

struct FakeImages : ImageInfoProvider {
    std::optional<Size> imageSize(std::string_view file) const override {
        if (file == "bg.png") return Size{720, 1280};
        return std::nullopt;
    }
};

TEST_F(WidgetTest, SpritesTakeTheSizeOfTheirImageOrFrame) {
    FakeImages images;
    ImageInfoProvider* old = setImageInfoProvider(&images);
    auto* bg = Sprite::create("bg.png");
    EXPECT_EQ(bg->contentSize(), Size(720, 1280));
    EXPECT_EQ(bg->anchor(), Vec2(0.5f, 0.5f));

    SpriteFrameCache::instance().add(SpriteFrame::create("ball.png", "sheet.png", {10, 10, 48, 50}));
    auto* ball = Sprite::createWithFrameName("ball.png");
    EXPECT_EQ(ball->contentSize(), Size(48, 50));
    EXPECT_EQ(ball->textureName(), "sheet.png");

    // The two empty names must not be reported as misses; the total of three further down would be
    // higher otherwise.
    auto* btn = ui::Button::create("ball.png", "", "", ui::ImageSource::Frame);
    EXPECT_EQ(btn->contentSize(), Size(48, 50));

    // An expectation covers one miss. The frame is asked for twice below, by createWithFrameName
    // and by setFrame, and the image once: three misses, two of them expected, one left over.
    ResourceMisses::instance().expect("frame", "nope.png");
    ResourceMisses::instance().expect("image", "missing.png");
    auto* none = Sprite::createWithFrameName("nope.png");
    ASSERT_NE(none, nullptr) << "a missing frame gives an empty sprite, not a crash";
    EXPECT_EQ(none->frame(), nullptr);
    EXPECT_FALSE(ball->setFrame("nope.png"));
    EXPECT_EQ(ball->sourceName(), "ball.png") << "a missing frame changes nothing";
    EXPECT_EQ(Sprite::create("missing.png")->contentSize(), Size(0, 0));
    EXPECT_TRUE(ResourceMisses::instance().has("frame", "nope.png"));
    EXPECT_EQ(ResourceMisses::instance().all().size(), 3u);
    EXPECT_EQ(ResourceMisses::instance().unexpected().size(), 1u) << "the second frame miss was not expected";
    ResourceMisses::instance().clear();

    auto* tex = Texture::create("photo_1", {64, 32});
    auto* photo = Sprite::createWithTexture(tex);
    EXPECT_EQ(photo->contentSize(), Size(64, 32));
    // Without a rectangle the sprite takes the whole texture; with one it shows just that part.
    EXPECT_EQ(Sprite::createWithTexture(tex, {0, 0, 16, 16})->textureRect(), Rect(0, 0, 16, 16));

    SpriteFrameCache::instance().clear();
    setImageInfoProvider(old);
}

TEST(StrictResources, MissesAreLoggedCountedAndExpectedOnesConsumed) {
    auto& misses = ResourceMisses::instance();
    LogCapture log;
    // The expectation has to be registered before the miss. The miss then uses it up, which leaves
    // both the unexpected and the outstanding list empty, though it is still logged and counted.
    misses.expect("layout", "hnb_gone.csb");
    reportMiss("layout", "hnb_gone.csb");
    EXPECT_TRUE(log.contains("miss layout hnb_gone.csb"));
    EXPECT_EQ(misses.count(), 1u);
    EXPECT_TRUE(misses.unexpected().empty());
    EXPECT_TRUE(misses.outstanding().empty());

    // With no loader to provide the sheet the call fails and records a miss of kind "sheet".
    EXPECT_FALSE(SpriteFrameCache::instance().addSheet("pt_none.plist"));
    EXPECT_EQ(misses.unexpected().back(), (ResourceMiss{"sheet", "pt_none.plist"}));
    misses.clear();

    int loads = 0;
    // The loader adds a frame named after the file, so the cache shows that it ran. The second
    // addSheet for the same file succeeds without calling it again, hence one load.
    SpriteFrameCache::instance().setSheetLoader([&](std::string_view file, SpriteFrameCache& cache) {
        ++loads;
        cache.add(SpriteFrame::create(std::string(file) + "#a", "t.png", {0, 0, 1, 1}));
        return true;
    });
    EXPECT_TRUE(SpriteFrameCache::instance().addSheet("s.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().addSheet("s.plist"));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(SpriteFrameCache::instance().has("s.plist#a"));
    // The loader captures a local by reference and must be removed before the test returns.
    SpriteFrameCache::instance().setSheetLoader({});
    SpriteFrameCache::instance().clear();
    AutoreleasePool::instance().drain();
}

}  // namespace
