/*
 * Checks how image sizes are read from file headers and how sprite sheets fill the frame cache.
 * Hand-made headers go first to the size reader directly, then through files to sprites and
 * images; sheets go through the cache to sprites and buttons. Faulty input is tried on both paths
 * and must end in a miss, with an empty size or an unchanged cache.
 */
#include "MediaFixture.h"

#include "engine/media/ImageFiles.h"
#include "engine/media/SheetFile.h"

using namespace qe;

namespace {

// Builds just enough of a JPEG for its size to be found: the start marker, one segment to skip and
// a frame header. The explicit string lengths are needed because the bytes include zeros, which
// would end a plain C string.
std::string jpeg(unsigned w, unsigned h) {
    std::string b("\xFF\xD8", 2);
    // An APP0 segment before the frame header, which must be skipped by its length.
    b += std::string("\xFF\xE0\x00\x06JFIF", 8);
    // Marker C2 starts a progressive frame. The length 0x11 is 17 and counts itself: 2 for the
    // length, 1 for the precision, 4 for the two sizes and the 10 filler bytes below.
    b += std::string("\xFF\xC2\x00\x11\x08", 5);
    // Height comes before width, high byte first: 480 is 0x01E0 and is written as 01 E0.
    b += char(h >> 8);
    b += char(h & 0xFF);
    b += char(w >> 8);
    b += char(w & 0xFF);
    b += std::string(10, '\0');
    return b;
}

// btn_ok.png is a plain frame with an offset. star.png is trimmed and rotated: 30.5 by 31 is what
// the sheet holds, ow and oh give the full 40 by 40.
const char* kSheet = R"(<plist version="1.0"><dict>
  <key>texture</key><string>ui_sheet.png</string>
  <key>frames</key><dict>
    <key>btn_ok.png</key><dict><key>x</key><integer>4</integer><key>y</key><integer>8</integer>
      <key>w</key><integer>120</integer><key>h</key><integer>60</integer></dict>
    <key>star.png</key><dict><key>w</key><real>30.5</real><key>h</key><integer>31</integer>
      <key>rotated</key><true/><key>ow</key><integer>40</integer><key>oh</key><integer>40</integer></dict>
  </dict>
</dict></plist>)";

}  // namespace

TEST_F(MediaTest, ImageSizesComeFromPngAndJpegHeaders) {
    EXPECT_EQ(imageSizeFromHeader(pngHeader(720, 1280)), Size(720, 1280));
    EXPECT_EQ(imageSizeFromHeader(jpeg(640, 480)), Size(640, 480));
    // The width takes bytes 16 to 19 and the height 20 to 23, so a cut after 20 bytes loses the
    // height.
    EXPECT_FALSE(imageSizeFromHeader(pngHeader(7, 9).substr(0, 20)));
    // A zero side is refused like an unreadable header.
    EXPECT_FALSE(imageSizeFromHeader(pngHeader(0, 9)));
    EXPECT_FALSE(imageSizeFromHeader(std::string("\xFF\xD8\xFF\xDA\x00\x02", 6))) << "scan before any frame";
    EXPECT_FALSE(imageSizeFromHeader("GIF89a......"));

    write("bg.png", pngHeader(720, 1280));
    write("photo/cat.jpg", jpeg(33, 44));
    write("fake.png", "not an image");
    EXPECT_EQ(Sprite::create("bg.png")->contentSize(), Size(720, 1280));
    // The name may carry the res/ folder itself, although res is also the search path.
    EXPECT_EQ(Sprite::create("res/photo/cat.jpg")->contentSize(), Size(33, 44));
    EXPECT_EQ(ui::Image::create("bg.png")->contentSize(), Size(720, 1280));

    ResourceMisses::instance().expect("image", "missing.png");
    // The file exists, but without a readable size it counts as a missing image.
    ResourceMisses::instance().expect("image", "fake.png");
    EXPECT_EQ(Sprite::create("missing.png")->contentSize(), Size(0, 0));
    EXPECT_EQ(Sprite::create("fake.png")->contentSize(), Size(0, 0));
}

TEST_F(MediaTest, SheetsFillTheFrameCache) {
    // ui_sheet.png is never written: reading the sheet needs only the texture's name.
    write("ui_sheet.plist", kSheet);
    auto& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSheet("ui_sheet.plist"));
    SpriteFrame* ok = frames.find("btn_ok.png");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->rect(), Rect(4, 8, 120, 60));
    EXPECT_EQ(ok->textureName(), "ui_sheet.png");
    SpriteFrame* star = frames.find("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->size(), Size(40, 40)) << "the untrimmed size";
    EXPECT_TRUE(star->isRotated());

    Sprite* s = Sprite::createWithFrameName("btn_ok.png");
    EXPECT_EQ(s->contentSize(), Size(120, 60));
    // The button takes the size of its normal frame, not the 40 by 40 of the pressed one.
    EXPECT_EQ(ui::Button::create("btn_ok.png", "star.png", "", ui::ImageSource::Frame)->contentSize(), Size(120, 60));
}

TEST_F(MediaTest, FaultySheetsAreMissesWithTheirFault) {
    struct Case {
        const char* frames;
        const char* fault;
    };
    // Each text goes inside the frames dict of an otherwise good sheet, so only the listed fault
    // can make it fail.
    const Case cases[] = {
        {"<key>a.png</key><dict><key>w</key><integer>3</integer></dict>", "frame 'a.png': needs w and h"},
        {"<key>a.png</key><dict><key>w</key><integer>0</integer><key>h</key><integer>3</integer></dict>",
         "sizes are positive"},
        {"<key>a.png</key><dict><key>w</key><string>3</string><key>h</key><integer>3</integer></dict>",
         "are numbers"},
        {"<key>a.png</key><dict><key>w</key><integer>3</integer><key>h</key><integer>3</integer>"
         "<key>width</key><integer>3</integer></dict>",
         "unknown key 'width'"},
        {"<key>a.png</key><string>x</string>", "not a dict"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets its own file, bad0.plist to bad4.plist, so the misses can be told apart.
        std::string file = "bad" + std::to_string(n++) + ".plist";
        write(file, std::string("<plist><dict><key>frames</key><dict>") + c.frames + "</dict></dict></plist>");
        std::string error;
        // Reading directly returns the fault as text that starts with the file name. Adding the
        // same file to the cache below logs the fault and counts a miss.
        EXPECT_FALSE(readSheet(file, &error)) << c.fault;
        EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;

        ResourceMisses::instance().expect("sheet", file);
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::instance().addSheet(file));
        EXPECT_TRUE(log.contains(c.fault));
    }
    ResourceMisses::instance().expect("sheet", "absent.plist");
    EXPECT_FALSE(SpriteFrameCache::instance().addSheet("absent.plist"));
    // No frame of a refused sheet may stay behind in the cache.
    EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
}
