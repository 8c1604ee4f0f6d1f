/*
 * Walks through the languages and tests the texts at the shown ids twice: against the content
 * rules and, when a measurer is given, against the size of their boxes. checkTextContent measures
 * the English texts first, because the fit of another language is a ratio to the English scale of
 * the same id. textFinding judges one text and gives back the first objection it meets. The
 * collected TextCheckReport is plain data, which the two format functions turn into text without
 * checking anything again.
 */
#include "texts/TextContentCheck.h"

#include "engine/ui/TextMeasurer.h"
#include "texts/IntFormat.h"
#include "texts/LanguageShape.h"
#include "texts/Languages.h"
#include "texts/TextBoxes.h"
#include "texts/TextData.h"
#include "texts/TextFit.h"
#include "texts/TextLookup.h"
#include "texts/TextRules.h"
#include "texts/TextScripts.h"

#include <cstdio>
#include <sstream>

namespace {

// Cuts out the first integer conversion as written, flags included, so that "% d" and "%d" compare
// as different. The end index is exclusive, and a text without an integer conversion gives "".
std::string conversionOf(const std::string& text) {
    PrintfConversionScan scan = scanPrintfConversions(text);
    if (scan.intConversions == 0) return {};
    return text.substr(scan.firstIntBegin, scan.firstIntEnd - scan.firstIntBegin);
}

// English and translation both go through here with the same font size and the same box for an id,
// which makes their scales comparable. No value means that fitScale found no usable scale.
std::optional<float> fittedScale(const qe::TextMeasurer& measurer, int lang, const std::string& text, int id) {
    qe::Size content = measurer.measure(text, fontForLanguage(lang), kCheckFontSize);
    return fitScale(lang, content, textBoxFor(id));
}

}  // namespace

// The order of the tests matters: the first rule that applies decides. The rules demanding an
// exact text come before the general ones, so a text kept in English never reaches the script test
// or the comparison with English, which would object to it.
std::string textFinding(int lang, int id, const std::string& text, const std::string& english) {
    const std::string_view placeholder = expectedPlaceholder(lang, id);
    if (!placeholder.empty())
        return text == placeholder ? std::string() : "must hold the placeholder \"" + std::string(placeholder) + "\"";
    if (text.empty()) return "missing";
    // For this one id the placeholder word is the proper text, so it is demanded below instead of
    // refused.
    const bool italianDone = lang == 21 && id == 84;
    if ((text == kTextPlaceholder && !italianDone) || text == kTextPlaceholderFull)
        return "placeholder where a translation belongs";
    if (italianDone) return text == kTextPlaceholder ? std::string() : "must read \"Fatto\"";
    const std::string_view kept = keptEnglishText(lang, id, english);
    if (!kept.empty()) return text == kept ? std::string() : "must stay \"" + std::string(kept) + "\" unchanged";
    // Id 471 lies outside the range, so the text that the others are compared with is itself
    // judged by the remaining rules.
    if ((lang == 65 || lang == 66) && id >= 472 && id <= 478 && text != localizedText(471, lang))
        return "must repeat the text of id 471";
    // The lower bound leaves out language 24, whose id 84 is a special case further down.
    if (id == 84 && lang >= 25 && textTableKindOf(lang) == TextTableKind::ShortArray && text != localizedText(25, lang))
        return "must be the same word as id 25";
    if (isFormatTextId(id)) {
        // This test comes first so that conversionOf has exactly one conversion to cut out.
        if (!isSingleIntFormat(text)) return "needs exactly one integer conversion";
        if (conversionOf(text) != expectedConversion(lang, id))
            return "writes its number with \"" + conversionOf(text) + "\", expected \"" +
                   std::string(expectedConversion(lang, id)) + "\"";
    }
    // Amharic's "Done" is the language's name written in Chinese.
    std::string script = lang == 24 && id == 84 ? std::string() : scriptProblem(lang, text);
    if (!script.empty()) return script;
    // Ids that may equal English have returned above, so equality here means an unlisted one.
    // Languages whose equal ids are not listed are let through, as is English itself.
    if (lang != 0 && listsKeptEnglish(lang) && text == english) return "same as the English text";
    return {};
}

TextCheckReport checkTextContent(const qe::TextMeasurer* measurer) {
    TextCheckReport report;
    // Indexed by text id. An entry stays empty without a measurer or when the English text has no
    // scale, and the id is then left out of the comparison.
    std::vector<std::optional<float>> englishScale(kTextRows);
    if (measurer)
        for (int id : shownTextIds()) englishScale[id] = fittedScale(*measurer, 0, localizedText(id, 0), id);

    for (int lang = 0; lang < kTextLanguageCount; ++lang) {
        LanguageCheck check;
        check.lang = lang;
        check.authored = kTextSources[lang].authored;
        check.picker = isPickerLanguage(lang);
        // A missing file is a single finding. The texts are then not passed to textFinding, which
        // would add a finding for one id after another, but empty ones still count as missing.
        if (!check.authored) check.findings.push_back("no data file lang-" + std::string(lang < 10 ? "0" : "") +
                                                      std::to_string(lang) + ".txt");
        std::vector<int> ids = shownTextIds();
        for (int id : translatedUnshownIds(lang)) ids.push_back(id);
        for (int id : ids) {
            // An id past the end of the language's own texts counts neither as checked nor as
            // missing.
            if (id >= authoredTextCountOf(lang)) continue;
            ++check.checkedIds;
            const std::string& text = localizedText(id, lang);
            if (text.empty()) ++check.missingIds;
            if (check.authored) {
                std::string finding = textFinding(lang, id, text, localizedText(id, 0));
                if (!finding.empty()) check.findings.push_back("id " + std::to_string(id) + ": " + finding);
            }
            if (!measurer || text.empty() || lang == 0 || !englishScale[id]) continue;
            // The length of a placeholder says nothing about how a translation fits, so it must
            // not become the worst fit.
            if (text == kTextPlaceholder || text == kTextPlaceholderFull) continue;
            std::optional<float> scale = fittedScale(*measurer, lang, text, id);
            if (!scale) continue;
            // With an English scale of 2.0 and a scale of 1.0 here, the ratio is 0.5, which is
            // below kTightFitRatio and makes the id a tight fit. The divisor cannot be zero, since
            // fitScale returns only positive scales.
            FitRatio fit{id, *scale / *englishScale[id]};
            // An id of -1 marks that nothing has been measured yet, so the first ratio is taken
            // whatever it is. Among equal ratios the earlier id stays.
            if (check.worstFit.id < 0 || fit.ratio < check.worstFit.ratio) check.worstFit = fit;
            if (fit.ratio < kTightFitRatio) check.tightFits.push_back(fit);
        }
        if (check.picker) {
            // The findings must be counted before check is moved into the report below.
            report.errors += static_cast<int>(check.findings.size());
            if (!check.authored || check.missingIds > 0) report.incompletePickerLanguages.push_back(lang);
        }
        report.languages.push_back(std::move(check));
    }
    return report;
}

std::string formatTextCheckReport(const TextCheckReport& report, bool verbose) {
    std::ostringstream out;
    int notes = 0;
    for (const LanguageCheck& c : report.languages) {
        char line[256];
        // The pair of numbers is filled ids over checked ids: 200 checked with 3 empty prints
        // 197/200. An overlong line would be cut at the buffer's end, not written past it.
        std::snprintf(line, sizeof line, "lang %2d %-32s %-6s %s %3d/%3d checked ids, %zu %s", c.lang,
                      languageName(c.lang), c.picker ? "picker" : "", c.authored ? "file" : "NONE",
                      c.checkedIds - c.missingIds, c.checkedIds, c.findings.size(), c.picker ? "error(s)" : "note(s)");
        out << line;
        if (c.worstFit.id >= 0) {
            std::snprintf(line, sizeof line, ", worst fit %.2f (id %d)", c.worstFit.ratio, c.worstFit.id);
            out << line;
        }
        out << '\n';
        // Notes are counted even when they are not printed, so the total is the same with and
        // without verbose.
        if (!c.picker) notes += static_cast<int>(c.findings.size());
        if (c.picker || verbose) {
            for (const std::string& f : c.findings) out << "    " << (c.picker ? "error " : "note ") << f << '\n';
            for (const FitRatio& t : c.tightFits) {
                std::snprintf(line, sizeof line, "    tight id %d: %.2f of the English scale\n", t.id, t.ratio);
                out << line;
            }
        }
    }
    out << report.errors << " error(s) in picker languages, " << notes << " note(s) in other languages";
    if (!report.incompletePickerLanguages.empty()) {
        out << "; incomplete picker languages:";
        for (int l : report.incompletePickerLanguages) out << ' ' << l;
    }
    out << '\n';
    return out.str();
}

std::string formatWorstFitTable(const TextCheckReport& report) {
    std::ostringstream out;
    out << "| Index | Language | Font | Worst fit | Id | Ids below " << kTightFitRatio << " |\n|---|---|---|---|---|---|\n";
    for (const LanguageCheck& c : report.languages) {
        // English is the reference of the ratios and has none of its own.
        if (c.lang == 0) continue;
        out << "| " << c.lang << " | " << languageName(c.lang) << (c.picker ? " (picker)" : "") << " | "
            << fontForLanguage(c.lang) << " | ";
        if (c.worstFit.id >= 0) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", c.worstFit.ratio);
            out << ratio << " | " << c.worstFit.id << " | " << c.tightFits.size() << " |\n";
        } else {
            out << "- | - | - |\n";
        }
    }
    return out.str();
}
