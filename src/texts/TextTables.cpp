#include "texts/TextTables.h"

#include "texts/TextData.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <unistd.h>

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

void traceRelease(const char* token) {
    if (gReleaseTraceFd < 0) return;
    ssize_t written = ::write(gReleaseTraceFd, token, std::strlen(token));
    (void)written;
}

// The authored text of an id, empty past the language's authored slots.
std::string_view sourceText(int lang, int id) {
    const TextSourceColumn& column = kTextSources[lang];
    return id >= 0 && id < column.count ? column.texts[id] : std::string_view();
}

void releaseMainTable() {
    langTextTable.release();
    traceRelease("M ");
}

void releaseTable2() {
    langTextTable2.release();
    traceRelease("T2 ");
}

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

void buildShortArray(int lang) {
    TextSlots<kShortTextSlots>& slots = gShortArrays[shortIndexOf(lang)];
    slots.build([lang](int id) { return sourceText(lang, id); });
    extraLangTexts[lang - kFirstExtraLanguage] = {slots.data(), kShortTextSlots};
    registerRelease(kExtraReleases[lang - kFirstExtraLanguage]);
}

void buildFullArray(int lang) {
    TextSlots<kFullTextSlots>& slots = gFullArrays[fullIndexOf(lang)];
    slots.build([lang](int id) { return sourceText(lang, id); });
    extraLangTexts[lang - kFirstExtraLanguage] = {slots.data(), kFullTextSlots};
    registerRelease(kExtraReleases[lang - kFirstExtraLanguage]);
}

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

void setTextReleaseTrace(int fd) { gReleaseTraceFd = fd; }
