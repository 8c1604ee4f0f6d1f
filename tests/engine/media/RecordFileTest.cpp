/*
 * Feeds small texts to the record parser, the typed attribute reader and the header check, and
 * compares what they return with what was written. The parser yields records holding words, key
 * and value pairs, an indent depth and a line number; a RecordReader then turns one record's
 * values into types. All three stages report through a FormatError, whose text starts with file
 * and line.
 */
#include <gtest/gtest.h>

#include "engine/media/RecordFile.h"

using namespace qe;

TEST(RecordFile, SplitsWordsQuotedValuesAndDepth) {
    FormatError error;
    auto records = parseRecords("layout 1\n# comment\n\nnode Text text=\"Say \\\"hi\\\"\\nnow\" pos=1,2\n"
                                "  node Sprite name=a # trailing\r\n",
                                "f.csb", &error);
    ASSERT_TRUE(records) << error.text();
    ASSERT_EQ(records->size(), 3u);
    const Record& text = (*records)[1];
    EXPECT_EQ(text.line, 4);
    EXPECT_EQ(text.depth, 0);
    EXPECT_EQ(text.words, (std::vector<std::string>{"node", "Text"}));
    ASSERT_EQ(text.attributes.size(), 2u);
    EXPECT_EQ(text.attributes[0].second, "Say \"hi\"\nnow");
    EXPECT_EQ((*records)[2].depth, 1);
    EXPECT_EQ((*records)[2].attributes[0].second, "a");
}

TEST(RecordFile, FaultsNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"a 1\n\tb", 2, "a tab in the indent"},
        {"a 1\n   b", 2, "odd number of spaces"},
        {"a 1\nb x=\"open", 2, "unterminated quote"},
        {"a 1\nb =3", 2, "without a key"},
        {"a 1\nb x=1 x=2", 2, "given twice"},
        {"a 1\nb x=\"1\"2", 2, "after a closing quote"},
        {"a 1\nb x=\"\\q\"", 2, "unknown escape"},
    };
    for (const Case& c : cases) {
        FormatError error;
        EXPECT_FALSE(parseRecords(c.text, "f", &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " -> " << error.text();
        EXPECT_EQ(error.text().rfind("f:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(RecordFile, ReaderChecksValuesAndUnknownKeys) {
    FormatError error;
    auto records = parseRecords("node Sprite pos=1,2 scale=2 color=1,2,3 visible=0 tagg=3", "f", &error);
    ASSERT_TRUE(records);
    RecordReader in(records->front(), "f", &error);
    EXPECT_EQ(in.vec2("pos")->y, 2.f);
    // A single number sets both axes, so scale=2 gives y = 2.
    EXPECT_EQ(in.scale("scale")->y, 2.f);
    EXPECT_EQ(in.color("color")->b, 3);
    EXPECT_EQ(in.flag("visible"), false);
    // Every key except tagg has been asked for by now, which is how finish can tell that one is
    // unknown.
    EXPECT_FALSE(in.finish(2));
    EXPECT_NE(error.message.find("unknown attribute 'tagg' for 'node Sprite'"), std::string::npos) << error.text();

    // These are all well-formed records, so parsing succeeds and the refusal has to come from the
    // typed reads. 256 and 300 lie just outside and well outside a byte.
    const char* bad[] = {"n pos=1", "n pos=1,2,3", "n pos=a,b", "n scale=1,", "n color=1,2,256", "n visible=yes",
                         "n opacity=300", "n tag=1.5", "n pos=+1,2"};
    for (const char* text : bad) {
        auto r = parseRecords(text, "f", &error);
        ASSERT_TRUE(r) << text;
        RecordReader reader(r->front(), "f", &error);
        reader.vec2("pos");
        reader.scale("scale");
        reader.color("color");
        reader.flag("visible");
        reader.byte("opacity");
        reader.integer("tag");
        EXPECT_FALSE(reader.ok()) << text;
    }
}

TEST(RecordFile, HeaderNamesKindAndVersion) {
    FormatError error;
    EXPECT_TRUE(checkHeader(*parseRecords("layout 1", "f", &error), "layout", "f", &error));
    EXPECT_FALSE(checkHeader(*parseRecords("skeleton 1", "f", &error), "layout", "f", &error));
    EXPECT_FALSE(checkHeader(*parseRecords("layout 2", "f", &error), "layout", "f", &error));
    EXPECT_NE(error.message.find("unsupported version 2"), std::string::npos);
    // An empty text still parses, to a list without records; it is the header check that refuses
    // it.
    EXPECT_FALSE(checkHeader(*parseRecords("", "f", &error), "layout", "f", &error));
}
