/*
 * Checks how a number is put into a translated text, and the build-time generator that refuses
 * texts unfit for it. formatWithInt replaces the first plain integer conversion and copies the
 * rest, so a faulty translation cannot make it read an argument that was not passed. The scan and
 * isSingleIntFormat tell whether a text has exactly one such conversion. The generator tests run
 * the real program on a temporary data folder and look at its exit status and log.
 */
#include "texts/IntFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <unistd.h>

TEST(IntFormat, PutsTheNumberInLikePrintf) {
    // Flags and width work as in printf: the space flag in "% d" puts a blank before 25, and
    // "%03d" pads 5 to 005. A text without a conversion comes back unchanged, and a doubled
    // percent sign becomes one.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Reach the level  %d\nto open Box!", 10, "Reach the level  10\nto open Box!"},
        {"You got  %d  Gold Bars!", 500, "You got  500  Gold Bars!"},
        {"Kaptál % d aranyat", 25, "Kaptál  25 aranyat"},
        {"[%5d]", 42, "[   42]"},
        {"[%-4d]", 7, "[7   ]"},
        {"[%+d]", 3, "[+3]"},
        {"[%03d]", 5, "[005]"},
        {"[%i]", -12, "[-12]"},
        {"%d", INT_MIN, "-2147483648"},
        {"100%% of %d", 9, "100% of 9"},
        {"Fatto", 500, "Fatto"},
        {"", 1, ""},
    };
    for (auto [text, value, expected] : cases) EXPECT_EQ(formatWithInt(text, value), expected) << text;
}

// A translated text is never a printf format: foreign or extra conversions stay as written.
TEST(IntFormat, LeavesEveryOtherConversionAsWritten) {
    // Just the first integer conversion takes the 5; a second %d stays. A length modifier, a star
    // or a width of 999 makes a conversion foreign, so it is copied as text.
    const std::tuple<const char*, const char*> cases[] = {
        {"%s got %d", "%s got 5"},
        {"%n%d", "%n5"},
        {"%d and %d", "5 and %d"},
        {"%ld", "%ld"},
        {"%999d", "%999d"},
        {"%*d", "%*d"},
        {"50%", "50%"},
        {"%x %d", "%x 5"},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(formatWithInt(text, 5), expected) << text;
}

TEST(IntFormat, CountsConversions) {
    EXPECT_TRUE(isSingleIntFormat("Reach the level  %d\nto open Box!"));
    EXPECT_TRUE(isSingleIntFormat("% d arany"));
    EXPECT_TRUE(isSingleIntFormat("%d%%"));
    // A doubled percent sign is no conversion, so "%d%%" passes above, but the lone one at the end
    // of "%d %" spoils the text.
    for (const char* bad : {"none", "%d %d", "%s %d", "%ld", "%u", "%d %", "%.3f %d", "%1000d"})
        EXPECT_FALSE(isSingleIntFormat(bad)) << bad;
    PrintfConversionScan scan = scanPrintfConversions("a %s b %d c %d");
    EXPECT_EQ(scan.intConversions, 2);
    EXPECT_EQ(scan.otherConversions, 1);
    // The range is half open and counted from 0: in "a %s b %d" the percent sign is at 7 and the d
    // at 8, so the end is 9.
    EXPECT_EQ(scan.firstIntBegin, 7u);
    EXPECT_EQ(scan.firstIntEnd, 9u);
}

namespace {

namespace fs = std::filesystem;

// Runs the build-time generator on a data folder holding the given language 20 file.
int runGenerator(const std::string& lang20, std::string* log = nullptr) {
    // The process id keeps test programs running side by side out of each other's folder. Calls
    // within one process reuse the name, which works because the folder is removed at the end.
    const fs::path dir = fs::temp_directory_path() / ("textgen-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(QUILLORA_SOURCE_DIR) / "data/texts/boxes.txt", dir / "boxes.txt",
                  fs::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // generator reads it.
    std::ofstream(dir / "lang-20.txt") << lang20;
    const std::string cmd = std::string(QUILLORA_BINARY_DIR) + "/bin/textgen " + dir.string() + " " +
                            (dir / "out.cpp").string() + " 2>" + (dir / "log.txt").string();
    int status = std::system(cmd.c_str());
    // The log must be read before remove_all deletes it with the folder.
    if (log) {
        std::ifstream in(dir / "log.txt");
        log->assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove_all(dir);
    return status;
}

}  // namespace

TEST(TextGenerator, AcceptsFormatsWithOneIntegerConversion) {
    EXPECT_EQ(runGenerator("# Hungarian (index 20)\n300\tÉrd el a(z)  %d. szintet!\n461\tKaptál % d aranyat!\n"), 0);
    EXPECT_EQ(runGenerator("# Hungarian (index 20)\n# the placeholder is no format\n461\tFatto\n"), 0);
}

TEST(TextGenerator, RefusesFormatsWithAnotherConversion) {
    // The last text fails because of "% a", which printf reads as a conversion with a space flag.
    // The third has no conversion at all and is not the accepted placeholder.
    for (const char* text : {"Kaptál %s aranyat", "%d és %d", "Kaptál aranyat", "%ld arany", "100% arany %d"}) {
        std::string log;
        EXPECT_NE(runGenerator(std::string("# Hungarian (index 20)\n461\t") + text + "\n", &log), 0) << text;
        EXPECT_NE(log.find("lang-20.txt:2"), std::string::npos) << log;
    }
}

TEST(TextGenerator, RefusesMalformedFiles) {
    const char* bad[] = {
        "# Hungarian (index 21)\n1\tx\n",          // header names another index
        "# Hungarian (index 20)\n1 x\n",           // no tab
        "# Hungarian (index 20)\n1\ta\\qb\n",      // unknown escape
        "# Hungarian (index 20)\n1\ta\n1\tb\n",    // id twice
        "# Hungarian (index 20)\n482\tx\n",        // past the main table's texts
        "# Hungarian (index 20)\n1\t\xC3\x28\n",   // invalid UTF-8
    };
    for (const char* file : bad) EXPECT_NE(runGenerator(file), 0) << file;
}
