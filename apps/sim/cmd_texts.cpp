#include "cmd_texts.h"

#include "Commands.h"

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

namespace {

constexpr float kDefaultLabelFontSize = 30.0f;

bool parseIndex(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// ID, font, the text with line breaks as \n, and "(not shown)" for an id no screen shows.
void printTextLine(int id, int lang) {
    std::string text = localizedText(id, lang);
    std::string shown;
    for (char c : text) {
        if (c == '\n') shown += "\\n";
        else shown += c;
    }
    std::cout << id << '\t' << fontForLanguage(lang) << '\t' << shown;
    if (!isShownTextId(id)) std::cout << (shown.empty() ? "" : "\t") << "(not shown)";
    std::cout << '\n';
}

sim::CommandRegistrar textsCommand("texts", runTextsCommand, "texts L: every text id of language L (ids no screen shows marked)");
sim::CommandRegistrar textCommand("text", runTextCommand, "text ID L [--font-size F]: one text and its fitted scale");

}  // namespace

int runTextsCommand(const std::vector<std::string>& args) {
    int lang = 0;
    if (args.size() != 1 || !parseIndex(args[0], lang)) {
        std::cerr << "usage: quillora-sim texts LANGUAGE (0 to 66)\n";
        return 2;
    }
    for (int id = 0; id < kTextRows; ++id) printTextLine(id, lang);
    return 0;
}

int runTextCommand(const std::vector<std::string>& args) {
    int id = 0, lang = 0;
    float fontSize = kDefaultLabelFontSize;
    bool ok = args.size() >= 2 && parseIndex(args[0], id) && parseIndex(args[1], lang) && id >= 0 && id < kTextRows;
    for (std::size_t i = 2; ok && i < args.size(); i += 2) {
        int size = 0;
        ok = args[i] == "--font-size" && i + 1 < args.size() && parseIndex(args[i + 1], size) && size > 0;
        fontSize = static_cast<float>(size);
    }
    if (!ok) {
        std::cerr << "usage: quillora-sim text ID LANGUAGE [--font-size F]   (ID 0 to 499)\n";
        return 2;
    }
    printTextLine(id, lang);
    if (localizedText(id, lang).empty()) {
        std::cout << "no text: id " << id << " is empty in language " << lang << "\n";
        return 0;
    }
    qe::FreeTypeTextMeasurer measurer(std::vector<std::string>{QUILLORA_BUILD_RESOURCES "/res",
                                                               QUILLORA_SOURCE_RESOURCES "/res"});
    const std::string& text = localizedText(id, lang);
    qe::Size content = measurer.measure(text, fontForLanguage(lang), fontSize);
    qe::Size box = textBoxFor(id);
    char line[200];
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
