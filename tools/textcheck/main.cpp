// Content check of the built-in texts: prints each language's state, the findings and its
// worst fit relative to English. Exits 1 when a language that the picker offers has an
// error.
//
//   textcheck [--verbose] [--fit-table] [--update-doc docs/texts.md]

#include "engine/text/FreeTypeTextMeasurer.h"
#include "texts/TextContentCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const char* const kBegin = "<!-- worst-fit table: begin -->";
const char* const kEnd = "<!-- worst-fit table: end -->";

// Replaces the part between the two markers of the document with the table.
bool updateDocument(const std::string& path, const std::string& table) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string doc = buffer.str();
    std::size_t begin = doc.find(kBegin);
    std::size_t end = doc.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    begin += std::string(kBegin).size();
    doc.replace(begin, end - begin, "\n" + table);
    std::ofstream out(path, std::ios::trunc);
    out << doc;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false, fitTable = false;
    std::string docPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--verbose") verbose = true;
        else if (arg == "--fit-table") fitTable = true;
        else if (arg == "--update-doc" && i + 1 < argc) docPath = argv[++i];
        else {
            std::cerr << "usage: textcheck [--verbose] [--fit-table] [--update-doc FILE]\n";
            return 2;
        }
    }
    qe::FreeTypeTextMeasurer measurer(std::vector<std::string>{QUILLORA_BUILD_RESOURCES "/res",
                                                               QUILLORA_SOURCE_RESOURCES "/res"});
    TextCheckReport report = checkTextContent(&measurer);
    std::cout << formatTextCheckReport(report, verbose);
    if (fitTable) std::cout << '\n' << formatWorstFitTable(report);
    if (!docPath.empty() && !updateDocument(docPath, formatWorstFitTable(report))) {
        std::cerr << "textcheck: cannot update " << docPath << " (markers missing?)\n";
        return 2;
    }
    return report.errors > 0 ? 1 : 0;
}
