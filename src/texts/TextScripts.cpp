/*
 * Decides whether a text is written in the script of its language. scriptProblem decodes the UTF-8
 * text one code point at a time, sorts each into a script by its block and compares that with the
 * script expected for the language. It keeps a little state for the whole text and for the current
 * word, and stops at the first objection. Digits, blanks and punctuation count as Common, which
 * fits any script but proves none.
 */
#include "texts/TextScripts.h"

#include "engine/base/Utf8.h"

namespace {

// An inclusive range of code points that belong to one script.
struct Block {
    char32_t first, last;
    TextScript script;
};

// Letters and marks by block (U+0250 to U+02AF for the schwa of Azerbaijani); what is in
// no block and below U+02B0 or among the punctuation blocks is Common.
constexpr Block kBlocks[] = {
    {0x0041, 0x005A, TextScript::Latin},     {0x0061, 0x007A, TextScript::Latin},
    {0x00C0, 0x00D6, TextScript::Latin},     {0x00D8, 0x00F6, TextScript::Latin},
    {0x00F8, 0x02AF, TextScript::Latin},     {0x0370, 0x03FF, TextScript::Greek},
    {0x1F00, 0x1FFF, TextScript::Greek},     {0x0400, 0x052F, TextScript::Cyrillic},
    {0x0530, 0x058F, TextScript::Armenian},  {0x0590, 0x05FF, TextScript::Hebrew},
    {0x0600, 0x06FF, TextScript::Arabic},    {0x0750, 0x077F, TextScript::Arabic},
    {0xFB50, 0xFDFF, TextScript::Arabic},    {0xFE70, 0xFEFF, TextScript::Arabic},
    {0x0900, 0x097F, TextScript::Devanagari}, {0x0980, 0x09FF, TextScript::Bengali},
    {0x0B80, 0x0BFF, TextScript::Tamil},     {0x0C00, 0x0C7F, TextScript::Telugu},
    {0x0C80, 0x0CFF, TextScript::Kannada},   {0x0D00, 0x0D7F, TextScript::Malayalam},
    {0x0D80, 0x0DFF, TextScript::Sinhala},   {0x0E00, 0x0E7F, TextScript::Thai},
    {0x0E80, 0x0EFF, TextScript::Lao},       {0x1000, 0x109F, TextScript::Myanmar},
    {0x10A0, 0x10FF, TextScript::Georgian},  {0x1100, 0x11FF, TextScript::Hangul},
    {0x1200, 0x139F, TextScript::Ethiopic},  {0x1780, 0x17FF, TextScript::Khmer},
    {0x19E0, 0x19FF, TextScript::Khmer},     {0x1E00, 0x1EFF, TextScript::Latin},
    {0x3040, 0x30FF, TextScript::Kana},      {0x31F0, 0x31FF, TextScript::Kana},
    {0xFF66, 0xFF9F, TextScript::Kana},      {0x3130, 0x318F, TextScript::Hangul},
    {0xAC00, 0xD7AF, TextScript::Hangul},    {0x3400, 0x4DBF, TextScript::Han},
    {0x4E00, 0x9FFF, TextScript::Han},       {0xF900, 0xFAFF, TextScript::Han},
    {0x20000, 0x2FA1F, TextScript::Han},
};

// Characters that only simplified Chinese writes; each has a distinct traditional form.
constexpr std::u32string_view kSimplifiedOnly =
    U"币买卖开关级续奖设戏选语这们个时间视频领费赢钱锁击连给发动两说会对过还没让从宝试评价务线礼爱气显载观"
    U"龙门东车马鱼鸟无万与专业乐书亲仅优传体冲区华单历压参双变号启员围图圆场块处备头夺层岁帮广应弹归态总恶惊战"
    U"执扩护报挡换数旧条来杀权极构标样检灭灯热现环电画确种积称类红组终经结继维网联节获蓝补装见规觉计认记"
    U"请读调谢质资赛赠转轮输边达运进远递钟钮钻银链长闪闭问难页题颜风飞验";

}  // namespace

// The blocks are searched before the Common ranges, so a code point below U+02B0 is Common only if
// no block claims it. The multiplication sign U+00D7, for example, falls into the gap between two
// Latin blocks. What neither step knows is Other, which scriptProblem accepts in no language.
TextScript scriptOfCodePoint(char32_t cp) {
    for (const Block& b : kBlocks)
        if (cp >= b.first && cp <= b.last) return b.script;
    if (cp < 0x02B0 || (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
        (cp >= 0xFF00 && cp <= 0xFF65) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F000 && cp <= 0x1FAFF) ||
        (cp >= 0x0300 && cp <= 0x036F))
        return TextScript::Common;
    return TextScript::Other;
}

const char* scriptName(TextScript script) {
    switch (script) {
    case TextScript::Common: return "common";
    case TextScript::Latin: return "Latin";
    case TextScript::Greek: return "Greek";
    case TextScript::Cyrillic: return "Cyrillic";
    case TextScript::Armenian: return "Armenian";
    case TextScript::Hebrew: return "Hebrew";
    case TextScript::Arabic: return "Arabic";
    case TextScript::Devanagari: return "Devanagari";
    case TextScript::Bengali: return "Bengali";
    case TextScript::Tamil: return "Tamil";
    case TextScript::Telugu: return "Telugu";
    case TextScript::Kannada: return "Kannada";
    case TextScript::Malayalam: return "Malayalam";
    case TextScript::Sinhala: return "Sinhala";
    case TextScript::Thai: return "Thai";
    case TextScript::Lao: return "Lao";
    case TextScript::Myanmar: return "Myanmar";
    case TextScript::Georgian: return "Georgian";
    case TextScript::Hangul: return "Hangul";
    case TextScript::Ethiopic: return "Ethiopic";
    case TextScript::Khmer: return "Khmer";
    case TextScript::Kana: return "Japanese kana";
    case TextScript::Han: return "Han";
    case TextScript::Other: return "other";
    }
    // Reached only by a value that is not one of the enumerators.
    return "other";
}

// Languages not listed are taken as Latin. One written in another script needs a case here, or its
// first letter would be reported as foreign.
TextScript scriptOfLanguage(int lang) {
    switch (lang) {
    case 4: case 11: case 18: return TextScript::Arabic;
    case 5: return TextScript::Kana;
    case 7: return TextScript::Hangul;
    case 8: case 46: case 51: return TextScript::Devanagari;
    case 9: return TextScript::Han;
    case 10: case 19: case 28: case 29: case 36: case 48: case 49: case 54: return TextScript::Cyrillic;
    case 15: return TextScript::Bengali;
    case 16: case 66: return TextScript::Thai;
    case 24: return TextScript::Ethiopic;
    case 34: return TextScript::Khmer;
    case 35: return TextScript::Georgian;
    case 40: return TextScript::Kannada;
    case 43: return TextScript::Lao;
    case 47: return TextScript::Malayalam;
    case 50: return TextScript::Myanmar;
    case 55: return TextScript::Sinhala;
    case 59: return TextScript::Telugu;
    case 60: return TextScript::Tamil;
    case 61: return TextScript::Hebrew;
    case 62: return TextScript::Greek;
    case 63: return TextScript::Armenian;
    default: return TextScript::Latin;
    }
}

std::string scriptProblem(int lang, std::string_view utf8) {
    const TextScript own = scriptOfLanguage(lang);
    // Scripts written without blanks between words may run Latin letters into a word.
    const bool wordsAreBlankSeparated = own != TextScript::Kana && own != TextScript::Han && own != TextScript::Thai &&
                                        own != TextScript::Lao && own != TextScript::Khmer && own != TextScript::Myanmar;
    // Covers the whole text, while the two flags below cover the current word and are cleared at
    // its end.
    bool hasOwn = false;
    bool wordHasOwn = false, wordHasLatin = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp;
        // The loop has no step of its own and relies on this call to move i past the code point.
        if (!qe::decodeUtf8At(utf8, i, cp)) return "not valid UTF-8";
        if (cp == '%') {  // a printf conversion ("%d", "% d") is no word
            while (i < utf8.size() && std::string_view(" +-0123456789.").find(utf8[i]) != std::string_view::npos) ++i;
            if (i < utf8.size() && utf8[i] != '%') ++i;
        }
        TextScript s = scriptOfCodePoint(cp);
        // A Common character ends the word, so "USB-кабель" passes as two words. Combining marks
        // are Common too but belong to the letter before them, so they leave the word's flags
        // alone.
        if (s == TextScript::Common && !(cp >= 0x0300 && cp <= 0x036F)) {
            wordHasOwn = wordHasLatin = false;
            continue;
        }
        if (s == TextScript::Common) continue;
        wordHasOwn = wordHasOwn || s == own;
        wordHasLatin = wordHasLatin || s == TextScript::Latin;
        // Finds Latin letters that slipped into a word of another script, where some look the
        // same, such as Latin and Cyrillic "a". In "USBкабель" the first Cyrillic letter triggers
        // it. It must come before the acceptance tests below, which would let each of the letters
        // through on its own.
        if (own != TextScript::Latin && wordsAreBlankSeparated && wordHasOwn && wordHasLatin)
            return std::string("a word mixes Latin and ") + scriptName(own) + " letters";
        // Limited to language 9, because Japanese texts also accept Han and share some of these
        // forms, such as 来 and 数.
        if (lang == 9 && kSimplifiedOnly.find(cp) != std::u32string_view::npos)
            return "simplified Chinese character in a traditional-character text";
        // Han counts as an own letter for Japanese and Korean, so a Japanese text without any kana
        // still passes.
        bool accepted = s == own || (own == TextScript::Kana && s == TextScript::Han) ||
                        (own == TextScript::Hangul && s == TextScript::Han);
        if (accepted) {
            hasOwn = true;
            continue;
        }
        // A Latin letter is tolerated here but does not set hasOwn, so a text of nothing but Latin
        // words still fails after the loop.
        if (own != TextScript::Latin && s == TextScript::Latin) continue;
        return std::string(scriptName(s)) + " letter in a " + scriptName(own) + " text";
    }
    // Digits and punctuation alone are not enough either: "100" passes in a Latin-script language,
    // but is reported in a Cyrillic one.
    if (!hasOwn && own != TextScript::Latin) return std::string("no ") + scriptName(own) + " letter";
    return {};
}
