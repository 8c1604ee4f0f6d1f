/*
 * Checks the reading of XML property lists into a tree of Value objects, the errors for bad input,
 * and the conversions of Value itself. parse() works on text and takes a file name for use in
 * messages; read() finds the file through the shared Files object first. Both return an empty
 * optional on failure and fill the error object with file, offset and message. Lookups in the tree
 * do not fail: a missing key or index gives a null Value, whose conversions return the caller's
 * fallback.
 */
#include <gtest/gtest.h>

#include "engine/base/ResourceMisses.h"
#include "engine/services/PropertyList.h"
#include "engine/services/Files.h"
#include "TempDir.h"

namespace {

using qe::PropertyList;
using qe::PropertyListError;
using qe::Value;

TEST(PropertyList, ReadsEveryKindIntoAValueTree) {
    // The literal starts directly with the XML declaration, since XML allows nothing before it,
    // not even a line break.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>remainCount</key><integer> 25 </integer>
    <key>star</key><array><integer>1000</integer><integer>-2</integer><integer>+3</integer></array>
    <key>scale</key><real>0.75</real>
    <key>exp</key><real>1e3</real>
    <key>name</key><string>a &amp; b</string>
    <key>space</key><string> </string>
    <key>empty</key><string/>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>frames</key><dict><key>x.png</key><dict><key>w</key><integer>4</integer></dict></dict>
    <key>dup</key><integer>1</integer>
    <key>dup</key><integer>2</integer>
</dict>
</plist>)";
    PropertyListError error;
    auto v = PropertyList::parse(xml, "level.xml", &error);
    ASSERT_TRUE(v) << error.text();
    // Blanks around a number are ignored, while the single blank in the "space" string further
    // down is kept.
    EXPECT_EQ((*v)["remainCount"].asInt(), 25);
    ASSERT_EQ((*v)["star"].size(), 3u);
    EXPECT_EQ((*v)["star"][0].asInt(), 1000);
    EXPECT_EQ((*v)["star"][1].asInt(), -2);
    EXPECT_EQ((*v)["star"][2].asInt(), 3);
    EXPECT_TRUE((*v)["scale"].isDouble());
    EXPECT_DOUBLE_EQ((*v)["scale"].asDouble(), 0.75);
    // The element is a real, yet asInt() converts it: 1e3 becomes 1000.
    EXPECT_EQ((*v)["exp"].asInt(), 1000);
    EXPECT_EQ((*v)["name"].asString(), "a & b");
    EXPECT_EQ((*v)["space"].asString(), " ");
    EXPECT_TRUE((*v)["empty"].isString());
    EXPECT_EQ((*v)["empty"].asString(), "");
    EXPECT_TRUE((*v)["on"].asBool());
    EXPECT_TRUE((*v)["off"].isBool());
    // The fallback is true, so getting false proves that the stored value was used.
    EXPECT_FALSE((*v)["off"].asBool(true));
    EXPECT_EQ((*v)["frames"]["x.png"]["w"].asInt(), 4);
    EXPECT_EQ((*v)["dup"].asInt(), 2);  // the later one
    EXPECT_TRUE((*v)["absent"].isNull());
    EXPECT_EQ((*v)["absent"].asInt(-1), -1);
    // find() tells a missing key from a stored value by returning a null pointer, where the index
    // operator gives a null Value.
    EXPECT_EQ(v->find("absent"), nullptr);
}

TEST(PropertyList, ArrayRootWithoutPlistElement) {
    auto v = PropertyList::parse("<array><string>a</string><real>2.5</real></array>", "x");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->describe(), "[\"a\", 2.5]");
}

TEST(PropertyList, ErrorsNameTheFileAndTheOffset) {
    struct Case {
        const char* xml;
        // The offset counts bytes from the start of the text: "<plist><dict>" takes 13 and
        // "<key>a</key>" another 12, so the value after the key starts at 25. A 0 in this column
        // means that the offset is not compared.
        std::size_t offset;     // where the fault starts
        // An empty fragment matches any message, for cases where just the failure matters.
        const char* fragment;   // part of the message
    } cases[] = {
        {"<plist><dict><key>a</key><integer>1</integer></dict>", 0, ""},  // unclosed <plist>
        {"<plist><dict><key>a</key><integer>12x</integer></dict></plist>", 25, "bad integer \"12x\""},
        {"<plist><dict><key>a</key><real>1.5.2</real></dict></plist>", 25, "bad real"},
        {"<plist><dict><key>a</key><key>b</key><true/></dict></plist>", 25, "key \"a\" has no value"},
        {"<plist><dict><key>a</key></dict></plist>", 13, "key \"a\" has no value"},
        {"<plist><dict><true/></dict></plist>", 13, "expected <key>"},
        {"<plist><array><float>1</float></array></plist>", 14, "unexpected element <float>"},
        {"<plist></plist>", 0, "empty <plist>"},
        {"<?xml version=\"1.0\"?><!-- nothing -->", 0, ""},
        {"", 0, "document element"},
    };
    for (const auto& c : cases) {
        PropertyListError error;
        EXPECT_FALSE(PropertyList::parse(c.xml, "daytime/hundred_7.xml", &error)) << c.xml;
        // The name passed in is repeated as given, although no such file is opened.
        EXPECT_EQ(error.file, "daytime/hundred_7.xml");
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.text();
        if (c.offset) {
            EXPECT_EQ(error.offset, c.offset) << error.text();
        }
        EXPECT_EQ(error.text().rfind("daytime/hundred_7.xml: offset ", 0), 0u) << error.text();
    }
}

// A hostile file nests far deeper than any real one: a format error, not a stack overflow.
TEST(PropertyList, NestingIsCappedWithAFormatError) {
    // Builds the given number of opening tags followed by as many closing ones, all inside a plist
    // element.
    auto nested = [](int levels, const char* open, const char* close) {
        std::string xml = "<plist>";
        for (int i = 0; i < levels; ++i) xml += open;
        for (int i = 0; i < levels; ++i) xml += close;
        return xml + "</plist>";
    };
    PropertyListError error;
    // 256 levels is the deepest nesting still accepted.
    EXPECT_TRUE(PropertyList::parse(nested(256, "<array>", "</array>"), "deep.plist", &error)) << error.text();
    EXPECT_FALSE(PropertyList::parse(nested(30000, "<array>", "</array>"), "deep.plist", &error));
    EXPECT_NE(error.message.find("nested deeper than 256 levels"), std::string::npos) << error.text();
    // The fault is placed at the 257th array: 7 characters for "<plist>" plus 256 times 7 for the
    // arrays before it, 1799 in all.
    EXPECT_EQ(error.offset, 7u + 256 * 7);
    // The innermost key has no value, which would be an error of its own, so the message is
    // checked to make sure that the depth limit stopped the parse first.
    EXPECT_FALSE(PropertyList::parse(nested(30000, "<dict><key>k</key>", "</dict>"), "deep.plist", &error));
    EXPECT_NE(error.message.find("nested deeper"), std::string::npos) << error.text();
}

TEST(PropertyList, MalformedXmlReportsTheParserOffset) {
    std::string xml = "<plist><dict>\n<key>a</key><integer>1</integer>\n<key>b</key <string/></dict></plist>";
    PropertyListError error;
    ASSERT_FALSE(PropertyList::parse(xml, "sheet.plist", &error));
    // The closing tag of b lacks its ">". The parser may notice this anywhere from the start of
    // that tag to just past the next "<", so a range is accepted instead of one exact offset.
    std::size_t bad = xml.find("</key <");
    EXPECT_GE(error.offset, bad);
    EXPECT_LE(error.offset, bad + 7);
}

TEST(PropertyList, ReadsFilesThroughTheSearchPaths) {
    qe::test::TempDir dir;
    auto& files = qe::Files::shared();
    // read() uses the shared Files object, so its roots and search paths are saved here and put
    // back at the end, before the temporary folder goes out of scope.
    auto roots = files.resourceRoots();
    auto paths = files.searchPaths();
    ASSERT_TRUE(qe::Files::makeDirectories(dir / "res/daytime"));
    ASSERT_TRUE(qe::Files::writeFile(dir / "res/daytime/hundred_1.xml",
                                     "<plist><dict><key>remainCount</key><integer>30</integer></dict></plist>"));
    files.addResourceRootFront(dir.path());
    files.addSearchPath("res");

    auto v = PropertyList::read("daytime/hundred_1.xml");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["remainCount"].asInt(), 30);

    qe::ResourceMisses::instance().expect("file", "daytime/hundred_0.xml");
    PropertyListError error;
    EXPECT_FALSE(PropertyList::read("daytime/hundred_0.xml", &error));
    // Nothing was parsed, so the offset is 0, and the message has the same layout as a parse
    // error.
    EXPECT_EQ(error.text(), "daytime/hundred_0.xml: offset 0: not found");
    files.setResourceRoots(roots);
    files.setSearchPaths(paths);
}

TEST(Value, ConversionsFallBackByKind) {
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(Value(2.9).asInt(), 2);
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    // Values beyond the int range stop at its upper limit, 2147483647. A plain cast of such a
    // double would be undefined behaviour.
    EXPECT_EQ(Value(1e300).asInt(), 2147483647);
    EXPECT_EQ(Value(std::int64_t{1} << 40).asInt(), 2147483647);
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value("12").asInt(7), 7);  // a string is no number
    EXPECT_EQ(Value(3).asString("x"), "x");
    EXPECT_TRUE(Value(3).asArray().empty());
    // The array has two elements, so index 5 is out of range and reads as null.
    EXPECT_TRUE(Value(Value::Array{1, 2})[5].isNull());
    Value m;
    // map() turns the null Value into an empty map, so a tree can be built without choosing the
    // kind first.
    m.map()["k"] = Value("v");
    EXPECT_EQ(m["k"].asString(), "v");
    EXPECT_EQ(m, Value(Value::Map{{"k", Value("v")}}));
}

} // namespace
