#include "core/TextSetter.h"

#include "CoreFixture.h"
#include "core/SettingsHelpers.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMeasurer.h"
#include "texts/TextBoxes.h"
#include "texts/TextLookup.h"

namespace {

using core_test::CoreTest;

// Every non-empty text measures the size set here.
class SizedMeasurer : public qe::TextMeasurer {
public:
    qe::Size measure(std::string_view text, std::string_view, float) const override {
        return text.empty() ? qe::Size{} : size;
    }
    qe::Size size;
};

class TextSetter : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        previous = qe::setTextMeasurer(&measurer);
        label = qe::ui::Label::create("", "text.ttf", 30);
        label->setScale(0.75f);
    }
    void TearDown() override {
        qe::setTextMeasurer(previous);
        CoreTest::TearDown();
    }
    void language(int lang) { FormatoDefaultInt("languageType", lang); }
    // The first language from `from` that has a text for the id, or -1.
    static int languageWithText(int id, int from, int to) {
        for (int lang = from; lang <= to; ++lang)
            if (!localizedText(id, lang).empty())
                return lang;
        return -1;
    }

    SizedMeasurer measurer;
    const qe::TextMeasurer* previous = nullptr;
    qe::ui::Label* label = nullptr;
};

constexpr int kId = 11;

TEST_F(TextSetter, TheTextIsFittedToItsBoxByTheRuleOfItsLanguage) {
    const qe::Size box = textBoxFor(kId);
    ASSERT_GT(box.width, 0);
    ASSERT_FALSE(localizedText(kId, 0).empty());

    measurer.size = {box.width * 2, box.height};  // twice as wide, exactly as high
    setMaeString(label, kId, 0, 0);
    EXPECT_EQ(label->text(), localizedText(kId, 0));
    EXPECT_EQ(label->font(), "text.ttf");
    EXPECT_FLOAT_EQ(label->scale(), 0.5f);

    measurer.size = {box.width / 6.6f, box.height / 2.6f};  // short texts grow to the box
    setMaeString(label, kId, 6, 0);
    EXPECT_FLOAT_EQ(label->scale(), 2.6f);

    const int further = languageWithText(kId, 24, 66);
    if (further < 0)
        GTEST_SKIP() << "no further-language text for id " << kId << " yet";
    language(further);
    measurer.size = {box.width * 2, box.height};
    setMaeString(label, kId, 0, 0);
    EXPECT_FLOAT_EQ(label->scale(), 0.45f);  // nine tenths of the width
}

TEST_F(TextSetter, TheFontFollowsTheLanguage) {
    measurer.size = {10, 10};
    struct Case { int lang; const char* font; };
    for (const Case c : {Case{0, "text.ttf"}, Case{4, "Arial"}, Case{13, "text.ttf"}, Case{23, "Arial"},
                         Case{24, "Arial"}, Case{25, "text.ttf"}, Case{65, "Arial"}, Case{66, "text.ttf"}}) {
        language(c.lang);
        setMaeString(label, kId, 0, 0);
        EXPECT_EQ(label->font(), c.font) << c.lang;
        EXPECT_EQ(label->text(), localizedText(kId, c.lang)) << c.lang;
    }
}

// An empty text has no size to fit, and ids past the boxes have no box: the label keeps its
// scale instead of an infinite or out-of-bounds one.
TEST_F(TextSetter, EmptyTextsAndIdsWithoutABoxLeaveTheScaleAlone) {
    measurer.size = {10, 10};
    language(30);  // a short table: 85 texts in 100 slots
    for (int id : {90, 99, 100, 479, 480, 481, -1}) {
        label->setText("old");
        label->setScale(0.75f);
        setMaeString(label, id, 0, 0);
        EXPECT_EQ(label->text(), "") << id;
        EXPECT_FLOAT_EQ(label->scale(), 0.75f) << id;
    }
    language(0);  // the main table holds ids 480 and 481, which own no box
    for (int id : {480, 481}) {
        label->setScale(0.75f);
        setMaeString(label, id, 0, 0);
        EXPECT_EQ(label->text(), localizedText(id, 0)) << id;
        EXPECT_FLOAT_EQ(label->scale(), 0.75f) << id;
    }
    EXPECT_FALSE(localizedText(481, 0).empty());
    language(67);  // no such language
    setMaeString(label, kId, 0, 0);
    EXPECT_EQ(label->text(), "");
    EXPECT_FLOAT_EQ(label->scale(), 0.75f);
    setMaeString(nullptr, kId, 0, 0);
}

}  // namespace
