/*
 * Looks up the game's texts by id and language and prints them, one tab-separated line per text.
 * The `texts` command walks through every id of a language; `text` prints a single one, then
 * measures it with FreeType and reports the scale that fits it into its box. Both turn their
 * language argument into an index through language() and share printTextLine. Results go to
 * standard output, while bad arguments give a message on stderr and exit code 2.
 */
#include "cmd_texts.h"

#include "Commands.h"
#include "LanguageOption.h"

#include "engine/text/FreeTypeTextMeasurer.h"
#include "texts/LanguageShape.h"
#include "texts/Languages.h"
#include "texts/TextBoxes.h"
#include "texts/TextFit.h"
#include "texts/TextLookup.h"
#include "texts/TextRules.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>

namespace {

constexpr float kDefaultLabelFontSize = 30.0f;

// Used for ids and font sizes alike, so "30.5" is refused as a size. Negative numbers pass; each
// caller checks its own range.
bool parseIndex(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// ID, font, the text with line breaks as \n, and "(not shown)" for an id no screen shows.
void printTextLine(int id, int lang) {
    // A line break inside a text would split its record in two, so it is written as a backslash
    // and an n. Other characters go out unchanged.
    std::string text = localizedText(id, lang);
    std::string shown;
    for (char c : text) {
        if (c == '\n') shown += "\\n";
        else shown += c;
    }
    std::cout << id << '\t' << fontForLanguage(lang) << '\t' << shown;
    // With an empty text the line already ends in the tab after the font, so a second one is left
    // out.
    if (!isShownTextId(id)) std::cout << (shown.empty() ? "" : "\t") << "(not shown)";
    std::cout << '\n';
}

// A language as --lang takes it: a code or an index; nothing, with the message, otherwise.
std::optional<int> language(const std::string& text, const char* command) {
    // The command name only serves as the prefix of the message. As the message is printed here,
    // callers just return 2 when they get nothing.
    std::optional<int> index = sim::languageFromOption(text);
    if (!index)
        std::cerr << command << ": the language is a code (" << sim::languageCodeList() << ") or an index from 0 to "
                  << sim::kLanguageCount - 1 << ", not '" << text << "'\n";
    return index;
}

sim::CommandRegistrar textsCommand("texts", runTextsCommand,
                                   "texts L: every text id of language L, a code or 0-66 (ids no screen shows marked)");
sim::CommandRegistrar textCommand("text", runTextCommand, "text ID L [--font-size F]: one text and its fitted scale");

}  // namespace

int runTextsCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: quillora-sim texts LANGUAGE (a code or an index from 0 to 66)\n";
        return 2;
    }
    const std::optional<int> lang = language(args[0], "texts");
    if (!lang) return 2;
    for (int id = 0; id < kTextRows; ++id) printTextLine(id, *lang);
    return 0;
}

int runTextCommand(const std::vector<std::string>& args) {
    float fontSize = kDefaultLabelFontSize;
    bool ok = args.size() >= 2;
    // Options come in pairs after the id and language. The first bad pair clears ok and ends the
    // loop; an option without its value fails on i + 1 before args is read there. When the option
    // is repeated, the last size wins.
    for (std::size_t i = 2; ok && i < args.size(); i += 2) {
        int size = 0;
        ok = args[i] == "--font-size" && i + 1 < args.size() && parseIndex(args[i + 1], size) && size > 0;
        // This also runs for a refused pair, but the check of ok below returns before the size is
        // used.
        fontSize = static_cast<float>(size);
    }
    if (!ok) {
        std::cerr << "usage: quillora-sim text ID LANGUAGE [--font-size F]   (ID 0 to " << kTextRows - 1 << ")\n";
        return 2;
    }
    int id = 0;
    // The id is checked ahead of the language, so when both are wrong only the id is reported.
    if (!parseIndex(args[0], id) || id < 0 || id >= kTextRows) {
        std::cerr << "text: the id is a number from 0 to " << kTextRows - 1 << ", not '" << args[0] << "'\n";
        return 2;
    }
    const std::optional<int> found = language(args[1], "text");
    if (!found) return 2;
    const int lang = *found;
    printTextLine(id, lang);
    // An empty text is a valid answer, not an error: it exits with 0 and skips the measuring.
    if (localizedText(id, lang).empty()) {
        std::cout << "no text: id " << id << " is empty in language " << lang << "\n";
        return 0;
    }
    // Both macros must expand to string literals, because "/res" is joined to them at compile
    // time.
    qe::FreeTypeTextMeasurer measurer(std::vector<std::string>{QUILLORA_BUILD_RESOURCES "/res",
                                                               QUILLORA_SOURCE_RESOURCES "/res"});
    const std::string& text = localizedText(id, lang);
    qe::Size content = measurer.measure(text, fontForLanguage(lang), fontSize);
    qe::Size box = textBoxFor(id);
    char line[200];
    // Tested before fitScale is called: ids from kTextBoxCount up to kTextRows - 1 have a text but
    // no box to fit it into.
    if (id >= kTextBoxCount) {
        std::snprintf(line, sizeof line, "scale none (id %d has no box)\n", id);
    } else if (std::optional<float> scale = fitScale(lang, content, box)) {
        std::snprintf(line, sizeof line, "scale %.4f (content %.1f x %.1f at font size %g, box %g x %g)\n", *scale,
                      content.width, content.height, fontSize, box.width, box.height);
    } else {
        std::snprintf(line, sizeof line, "scale unchanged (empty text, box %g x %g)\n", box.width, box.height);
    }
    std::cout << line;
    return 0;
}
