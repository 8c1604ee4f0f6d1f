/*
 * Picks the table that holds a language and returns a reference into it, falling back to one
 * shared empty string when the id is out of range or a grid is not built.
 */
#include "texts/TextLookup.h"

#include "texts/TextTables.h"

namespace {
const std::string& emptyText() {
    // Static, because callers receive a reference that must outlive the call.
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& localizedText(int id, int lang) {
    if (id < 0) return emptyText();
    switch (textTableKindOf(lang)) {
    case TextTableKind::Main:
        if (id < kTextRows && langTextTable.built()) return langTextTable.at(id, lang);
        break;
    case TextTableKind::ShortArray:
    case TextTableKind::FullArray: {
        const TextArrayRef& array = extraLangTexts[lang - kFirstExtraLanguage];
        if (id < array.count) return extraLanguageText(lang, id);
        break;
    }
    case TextTableKind::Table2:
        // Language 65 is column 0 of this table and 66 is column 1.
        if (id < kTable2TextSlots && langTextTable2.built()) return langTextTable2.at(id, lang - 65);
        break;
    case TextTableKind::None:
        break;
    }
    return emptyText();
}
