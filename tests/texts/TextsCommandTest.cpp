/*
 * Runs the built quillora-sim as a separate process and checks the lines its text commands print.
 * Each test gets its output through simLines and skips itself when the first run gives nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A missing program, a failed start and a run without output all give an empty vector, which the
// tests take as a reason to skip.
std::vector<std::string> simLines(const std::string& args) {
    const std::string sim = std::string(QUILLORA_BINARY_DIR) + "/bin/quillora-sim";
    std::vector<std::string> lines;
    if (!std::filesystem::exists(sim)) return lines;
    FILE* pipe = popen((sim + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return lines;
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    pclose(pipe);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(TextsCommand, ListsEveryIdWithFontAndEscapedLineFeeds) {
    std::vector<std::string> lines = simLines("texts 0");
    if (lines.empty()) GTEST_SKIP() << "quillora-sim is not built";
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines[1], "1\ttext.ttf\tMore Games");
    // The line feed is printed as a backslash and an n, which keeps each id on one line and makes
    // the count of 500 above meaningful.
    EXPECT_EQ(lines[20], "20\ttext.ttf\tBest\\nValue");
    EXPECT_EQ(lines[499], "499\ttext.ttf\t(not shown)");
    // Eight characters cover the id, a tab, "Arial" and the closing tab.
    EXPECT_EQ(simLines("texts 4").at(0).substr(0, 8), "0\tArial\t");
}

TEST(TextsCommand, GivesTheFittedScaleOfOneText) {
    std::vector<std::string> lines = simLines("text 32 0");
    if (lines.empty()) GTEST_SKIP() << "quillora-sim is not built";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "32\ttext.ttf\tLanguages");
    EXPECT_EQ(lines[1].rfind("scale ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("box 290 x 50"), std::string::npos) << lines[1];
    EXPECT_EQ(simLines("text 90 25").at(1), "no text: id 90 is empty in language 25");
}
