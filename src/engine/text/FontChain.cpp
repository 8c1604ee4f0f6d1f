/*
 * Supplies font file locations under /usr/share/fonts: one for system-font names and an ordered
 * fallback list. It only builds paths and never touches the disk, so the code that opens the files
 * has to cope with absent ones.
 */
#include "engine/text/FontChain.h"

namespace qe {

namespace {
const std::string kTrueType = "/usr/share/fonts/truetype/";
const std::string kNoto = kTrueType + "noto/";
}  // namespace

FontFileRef systemFontFile(std::string_view) {
    return {kTrueType + "liberation2/LiberationSans-Regular.ttf", 0};
}

const std::vector<FontFileRef>& fallbackFontFiles() {
    // Built on the first call and constant afterwards, so callers may keep the reference and
    // remember positions in it.
    static const std::vector<FontFileRef> files = [] {
        std::vector<FontFileRef> list = {{kTrueType + "dejavu/DejaVuSans.ttf", 0}, {kNoto + "NotoSans-Regular.ttf", 0}};
        // Each name is spliced into the path: "Thai" gives noto/NotoSansThai-Regular.ttf.
        for (const char* script : {"Arabic", "Hebrew", "Devanagari", "Bengali", "Thai", "Lao", "Khmer", "Myanmar",
                                   "Ethiopic", "Georgian", "Armenian", "Sinhala", "Tamil", "Telugu", "Kannada",
                                   "Malayalam", "Gujarati", "Gurmukhi", "Oriya"})
            list.push_back({kNoto + "NotoSans" + script + "-Regular.ttf", 0});
        // Face 3 of the collection is the traditional-Chinese one; it covers kana and
        // hangul as well.
        list.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3});
        // Symbol faces come last, so they serve only what no earlier face has.
        list.push_back({kNoto + "NotoSansSymbols-Regular.ttf", 0});
        list.push_back({kNoto + "NotoSansSymbols2-Regular.ttf", 0});
        return list;
    }();
    return files;
}

}  // namespace qe
