/*
 * Checks how a file name is turned into a path, how files are read and written, and which names
 * are accepted for writing, using real files in a temporary folder. The fixture builds a small
 * tree under two roots, and lookups go through its own Files object, so a changed root or search
 * path does not reach the next test. Writing, folder creation and the name check are static and
 * use none of that state. A failed lookup gives an empty string, a failed read an empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/Files.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Two resource roots, both with a "res" folder, the way the source and build trees are laid out.
class FilesTest : public ::testing::Test {
protected:
    // both.txt exists under both roots with different text, so its content tells which root
    // answered. The other names exist once, so finding b.txt proves that the search went on to the
    // second root.
    void SetUp() override {
        put("one/res/a.txt", "one-a");
        put("one/res/both.txt", "one-both");
        put("one/top.txt", "one-top");
        put("two/res/b.txt", "two-b");
        put("two/res/both.txt", "two-both");
        put("two/res/sub/c.txt", "two-c");
        files.setResourceRoots({dir / "one", dir / "two"});
        files.addSearchPath("res");
    }
    // Parent folders are made first because writeFile() does not create them. A failed ASSERT_TRUE
    // returns from put() alone; the calling test carries on.
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(dir / rel).parent_path());
        ASSERT_TRUE(qe::Files::writeFile(dir / rel, text));
    }

    qe::test::TempDir dir;
    qe::Files files;
};

TEST_F(FilesTest, ResolvesThroughSearchPathsAndRootsInOrder) {
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"a.txt", dir / "one/res/a.txt"},
        {"b.txt", dir / "two/res/b.txt"},
        {"both.txt", dir / "one/res/both.txt"},   // first root wins
        {"res/b.txt", dir / "two/res/b.txt"},     // already carries the search path
        {"sub/c.txt", dir / "two/res/sub/c.txt"},
        {"top.txt", dir / "one/top.txt"},         // the bare name, in no search path
        {"missing.txt", ""},
        {"sub", ""},                              // a folder is not a file
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files.fullPath(c.name), c.expected) << c.name;
    EXPECT_EQ(files.fullPath(dir / "two/res/b.txt"), dir / "two/res/b.txt");  // absolute
    EXPECT_EQ(files.fullPath(dir / "nothing"), "");
}

TEST_F(FilesTest, FrontRootAndAbsoluteSearchPathTakePriority) {
    // This first read matters: if the resolved path were remembered, the same name must still give
    // "front" after the new root goes in.
    EXPECT_EQ(*files.readText("both.txt"), "one-both");  // resolved before the roots change
    put("front/res/both.txt", "front");
    files.addResourceRootFront(dir / "front");
    EXPECT_EQ(*files.readText("both.txt"), "front");
    // This replaces the whole list. c.txt lies in the "sub" folder, so plain "res" would miss it
    // and the absolute entry has to find it.
    files.setSearchPaths({dir / "two/res/sub", "res"});
    EXPECT_EQ(files.fullPath("c.txt"), dir / "two/res/sub/c.txt");
    files.addSearchPath("res");  // duplicate: ignored
    EXPECT_EQ(files.searchPaths().size(), 2u);
}

TEST_F(FilesTest, ReadsTextAndBytes) {
    EXPECT_EQ(files.readText("a.txt"), "one-a");
    auto bytes = files.readBytes("b.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "two-b");
    EXPECT_FALSE(files.readText("missing.txt"));
    put("one/res/empty.txt", "");
    // An empty file gives an optional holding "", which differs from the empty optional of a
    // missing file.
    EXPECT_EQ(files.readText("empty.txt"), "");
    std::string big(200000, 'x');
    // Marks every 997th byte with a letter that moves on by 9 each time (a, j, s, b), so a lost,
    // repeated or swapped block would show up in the comparison.
    for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('a' + i % 26);
    put("one/res/big.txt", big);
    EXPECT_EQ(files.readText("big.txt"), big);
    EXPECT_FALSE(qe::Files::readWholeFile(dir / "one/res"));  // a folder
    EXPECT_TRUE(files.exists("sub/c.txt"));
    EXPECT_FALSE(files.exists("sub/none.txt"));
}

TEST(FileNames, OnlyPlainNamesAreSafe) {
    struct Case {
        std::string_view name;
        bool safe;
    } cases[] = {
        {"icon.png", true},
        {"get.php?id=1&x=..%2F", true},  // query text is part of the name
        {"..png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../settings.db", false},
        {"a/b.png", false},
        {"/etc/passwd", false},
        {std::string_view("a\0b", 3), false},
    };
    // The name with a zero byte is built with an explicit length of 3; without it the view would
    // end at "a", a name that passes.
    for (const auto& c : cases) EXPECT_EQ(qe::Files::isSafeFileName(c.name), c.safe) << c.name;
}

TEST_F(FilesTest, WritableFileStaysInsideTheProfileFolder) {
    EXPECT_EQ(files.writableFile("x.png"), "");  // no writable path yet
    files.setWritablePath(dir / "profile");
    // The stored folder gains a closing slash, so a file name can be appended directly.
    EXPECT_EQ(files.writablePath(), dir / "profile/");
    EXPECT_EQ(files.writableFile("x.png"), dir / "profile/x.png");
    EXPECT_EQ(files.writableFile("../x.png"), "");
    EXPECT_EQ(files.writableFile("a/x.png"), "");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    std::string target = dir / "profile/data.bin";
    ASSERT_TRUE(qe::Files::makeDirectories(dir / "profile/deeper/still"));
    // The length of 11 keeps the zero byte and the text after it. The next write is shorter, so
    // leftovers of the old content would show.
    ASSERT_TRUE(qe::Files::writeFileAtomic(target, std::string("old\0content", 11)));
    ASSERT_TRUE(qe::Files::writeFileAtomic(target, "new"));
    EXPECT_EQ(qe::Files::readWholeFile(target), "new");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "profile")) names.push_back(e.path().filename());
    // Directory iteration has no fixed order, hence the sort. It does not descend either, so
    // "still" is not listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data.bin", "deeper"}));
}

TEST_F(FilesTest, WritesIntoAMissingFolderFail) {
    EXPECT_FALSE(qe::Files::writeFileAtomic(dir / "nowhere/data.bin", "x"));
    EXPECT_FALSE(qe::Files::writeFile(dir / "nowhere/data.bin", "x"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_FALSE(qe::Files::makeDirectories(dir / "one/top.txt/below"));  // a file in the way
}

} // namespace
