#pragma once

#include "texts/LanguageShape.h"
#include "texts/TextSlots.h"

#include <string>

// The built-in text tables, built once at library load by initLocalizedTexts and read in
// place afterwards. Row = text id, column = language. A language's texts are constructed from
// the built-in data at its first look-up (TextSlots).

template <int Rows, int Cols>
class TextGrid {
public:
    static constexpr int kRows = Rows;
    static constexpr int kCols = Cols;
    using Source = std::string_view (*)(int row, int col);

    const std::string& at(int row, int col) const { return slots_.inGroup(row * Cols + col, col); }
    bool built() const { return slots_.built(); }

    // Slot (row, col) will hold source(row, col).
    void build(Source source) {
        source_ = source;
        slots_.prepare([](const void* grid, int i) { return static_cast<const TextGrid*>(grid)->source_(i / Cols, i % Cols); }, this);
    }
    void release() { slots_.release(); }

private:
    TextSlots<Rows * Cols, Cols> slots_;
    Source source_ = nullptr;
};

// One further-language array as the look-up sees it. Its slots are read through
// extraLanguageText, which constructs the language's texts at their first look-up.
struct TextArrayRef {
    const std::string* slots;
    int count;
};

// Languages 0 to 23.
extern TextGrid<kTextRows, kMainTextLanguages> langTextTable;
// Languages 24 to 64, index = language - 24: 100 slots, or 480 for 31, 45, 53 and 62.
extern TextArrayRef extraLangTexts[kExtraTextArrayCount];
// Languages 65 (column 0) and 66 (column 1).
extern TextGrid<kTable2TextSlots, 2> langTextTable2;

// The table builders, each registering its table's release at exit as its last step.
void initLangTextTable();
void initLangTexts31();
void initLangTexts45();
void initLangTexts53();
void initLangTexts62();
void initLangTextTable2();
// The arrays of languages 24 to 64 in language order, the full ones through their builders.
void buildExtraLanguageTables();

// Slot id of the array of language lang (24 to 64); id below the array's count.
const std::string& extraLanguageText(int lang, int id);

// Builds every table, then the text boxes, once; later calls do nothing. Runs among the
// library's static initializers.
void initLocalizedTexts();

// Diagnostics: while fd is not negative, each table release writes a token to it
// ("T2 " for langTextTable2, "E<lang> " for a further-language array, "M " for the main
// table), so the exit order can be observed.
void setTextReleaseTrace(int fd);
