#pragma once

// Shape of the built-in text tables: which table holds a language and how many of its
// slots carry authored texts. Header-only and free of the engine, so the build-time text
// generator shares it with the library.

inline constexpr int kTextLanguageCount = 67;           // language indices 0 to 66
inline constexpr int kTextRows = 500;                   // text ids 0 to 499
inline constexpr int kMainTextLanguages = 24;           // columns of the main table
inline constexpr int kMainTextIds = 482;                // rows 0 to 481 hold texts
inline constexpr int kTextBoxCount = 480;               // ids 0 to 479 have a text box
inline constexpr int kShortTextSlots = 100;             // slots of a short further-language array
inline constexpr int kShortTextIds = 85;                // of which ids 0 to 84 hold texts
inline constexpr int kFullTextSlots = 480;              // slots of a full further-language array
inline constexpr int kTable2TextSlots = 480;            // rows of the two-column table
inline constexpr int kTable2TextIds = 479;              // of which rows 0 to 478 hold texts
inline constexpr int kFirstExtraLanguage = 24;
inline constexpr int kLastExtraLanguage = 64;           // 24..64 live in the further-language arrays
inline constexpr int kExtraTextArrayCount = kLastExtraLanguage - kFirstExtraLanguage + 1;

enum class TextTableKind { Main, ShortArray, FullArray, Table2, None };

constexpr bool isFullExtraLanguage(int lang) {
    return lang == 31 || lang == 45 || lang == 53 || lang == 62;
}

constexpr TextTableKind textTableKindOf(int lang) {
    if (lang >= 0 && lang < kMainTextLanguages) return TextTableKind::Main;
    if (lang >= kFirstExtraLanguage && lang <= kLastExtraLanguage)
        return isFullExtraLanguage(lang) ? TextTableKind::FullArray : TextTableKind::ShortArray;
    if (lang == 65 || lang == 66) return TextTableKind::Table2;
    return TextTableKind::None;
}

// Slots of the table (or column) that a language reads.
constexpr int textSlotCountOf(int lang) {
    switch (textTableKindOf(lang)) {
    case TextTableKind::Main: return kTextRows;
    case TextTableKind::ShortArray: return kShortTextSlots;
    case TextTableKind::FullArray: return kFullTextSlots;
    case TextTableKind::Table2: return kTable2TextSlots;
    case TextTableKind::None: break;
    }
    return 0;
}

// Leading slots that hold the language's authored texts; the rest stay empty.
constexpr int authoredTextCountOf(int lang) {
    switch (textTableKindOf(lang)) {
    case TextTableKind::Main: return kMainTextIds;
    case TextTableKind::ShortArray: return kShortTextIds;
    case TextTableKind::FullArray: return kFullTextSlots;
    case TextTableKind::Table2: return kTable2TextIds;
    case TextTableKind::None: break;
    }
    return 0;
}

