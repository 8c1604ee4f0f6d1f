/*
 * Binds the built-in source texts to statically stored tables, most languages in the two grids or
 * the short arrays and four in full-size arrays. Each builder attaches a source callback, then
 * registers a release with atexit. Since atexit runs handlers in reverse, the start-up order of
 * main table, further languages, second table is undone as T2, E64 down to E24, then M.
 */
#include "texts/TextTables.h"

#include "texts/TextData.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <unistd.h>

// Constant initialization matters because another source file's static initializer fills these
// tables. A dynamic initializer here could run after that one and wipe what it built.
constinit TextGrid<kTextRows, kMainTextLanguages> langTextTable;
constinit TextArrayRef extraLangTexts[kExtraTextArrayCount] = {};
constinit TextGrid<kTable2TextSlots, 2> langTextTable2;

namespace {

constexpr int kFullLanguages[] = {31, 45, 53, 62};

constexpr int fullIndexOf(int lang) {
    for (int i = 0; i < 4; ++i)
        if (kFullLanguages[i] == lang) return i;
    return -1;
}

// Counts from the first extra language, less the full languages below lang: 46 gives 22 - 2 = 20.
// Pass only short languages, since 31 would yield 7, which is the slot of 32.
constexpr int shortIndexOf(int lang) {
    int index = lang - kFirstExtraLanguage;
    for (int full : kFullLanguages)
        if (full < lang) --index;
    return index;
}

constexpr int kShortArrayCount = kExtraTextArrayCount - 4;
static_assert(shortIndexOf(kLastExtraLanguage) == kShortArrayCount - 1);

constinit TextSlots<kShortTextSlots> gShortArrays[kShortArrayCount];
constinit TextSlots<kFullTextSlots> gFullArrays[4];
constinit int gReleaseTraceFd = -1;

// Writes straight to the descriptor, so tokens appear in release order with no stdio buffer to
// flush during exit. A failed or short write is ignored.
void traceRelease(const char* token) {
    if (gReleaseTraceFd < 0) return;
    ssize_t written = ::write(gReleaseTraceFd, token, std::strlen(token));
    (void)written;
}

// The authored text of an id, empty past the language's authored slots.
std::string_view columnText(const TextSourceColumn& column, int id) {
    return id >= 0 && id < column.count ? column.texts[id] : std::string_view();
}

std::string_view sourceText(int lang, int id) { return columnText(kTextSources[lang], id); }

// The source of a further-language array: slot i is its language's text i.
std::string_view arraySource(const void* column, int i) {
    return columnText(*static_cast<const TextSourceColumn*>(column), i);
}

void releaseMainTable() {
    langTextTable.release();
    traceRelease("M ");
}

void releaseTable2() {
    langTextTable2.release();
    traceRelease("T2 ");
}

// An atexit handler takes no arguments, so the language has to be a template parameter. Clearing
// the published reference keeps it from pointing at released slots.
template <int Lang>
void releaseExtraArray() {
    if constexpr (isFullExtraLanguage(Lang))
        gFullArrays[fullIndexOf(Lang)].release();
    else
        gShortArrays[shortIndexOf(Lang)].release();
    extraLangTexts[Lang - kFirstExtraLanguage] = {};
    char token[8];
    std::snprintf(token, sizeof token, "E%d ", Lang);
    traceRelease(token);
}

template <int... I>
constexpr std::array<void (*)(), sizeof...(I)> extraReleases(std::integer_sequence<int, I...>) {
    return {&releaseExtraArray<kFirstExtraLanguage + I>...};
}

constexpr auto kExtraReleases = extraReleases(std::make_integer_sequence<int, kExtraTextArrayCount>{});

void registerRelease(void (*release)()) { std::atexit(release); }

// N comes from the storage passed in, so the published count always matches the array behind it.
template <int N>
void buildArray(TextSlots<N>& slots, int lang) {
    slots.prepare(&arraySource, &kTextSources[lang]);
    extraLangTexts[lang - kFirstExtraLanguage] = {slots.storage(), N};
    registerRelease(kExtraReleases[lang - kFirstExtraLanguage]);
}

void buildShortArray(int lang) { buildArray(gShortArrays[shortIndexOf(lang)], lang); }

void buildFullArray(int lang) { buildArray(gFullArrays[fullIndexOf(lang)], lang); }

}  // namespace

void initLangTextTable() {
    langTextTable.build([](int id, int lang) { return sourceText(lang, id); });
    registerRelease(&releaseMainTable);
}

void initLangTexts31() { buildFullArray(31); }
void initLangTexts45() { buildFullArray(45); }
void initLangTexts53() { buildFullArray(53); }
void initLangTexts62() { buildFullArray(62); }

void initLangTextTable2() {
    langTextTable2.build([](int id, int column) { return sourceText(65 + column, id); });
    registerRelease(&releaseTable2);
}

void buildExtraLanguageTables() {
    for (int lang = kFirstExtraLanguage; lang <= kLastExtraLanguage; ++lang) {
        switch (lang) {
        case 31: initLangTexts31(); break;
        case 45: initLangTexts45(); break;
        case 53: initLangTexts53(); break;
        case 62: initLangTexts62(); break;
        default: buildShortArray(lang); break;
        }
    }
}

// Picks the array by the same split the builders use. The id is not checked here, so the caller
// must keep it in range.
const std::string& extraLanguageText(int lang, int id) {
    if (isFullExtraLanguage(lang)) return gFullArrays[fullIndexOf(lang)][id];
    return gShortArrays[shortIndexOf(lang)][id];
}

void setTextReleaseTrace(int fd) { gReleaseTraceFd = fd; }
