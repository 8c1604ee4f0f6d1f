#pragma once

#include "engine/ui/TextMeasurer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

// Measures label texts as a renderer would draw them: FreeType loads the faces, HarfBuzz
// shapes each run (ligatures, contextual forms, marks, kerning). A font name ending in
// ".ttf", ".otf" or ".ttc" is a resource file found through the resolver; any other name
// is a system font (see FontChain.h). Code points the label's font lacks are measured with
// the first fallback face that has them. Advances are unhinted, so the result scales
// linearly with the font size and is the same on every machine with the same font files.
//
// Content size: width = the widest line, height = line count x the line height of the
// label's font (its ascender-to-descender height plus line gap); lines split at '\n'; the
// empty text is 0 x 0. When no face at all can be loaded it degrades to the estimate of
// 0.55 em per code point and 1.2 em per line.
class FreeTypeTextMeasurer : public TextMeasurer {
public:
    // Returns the full path of a font resource, or "" when it is missing.
    using ResourceResolver = std::function<std::string(std::string_view fileName)>;

    explicit FreeTypeTextMeasurer(ResourceResolver resolver);
    // Looks font resources up in these folders, first match wins.
    explicit FreeTypeTextMeasurer(std::vector<std::string> resourceDirs);
    ~FreeTypeTextMeasurer() override;

    FreeTypeTextMeasurer(const FreeTypeTextMeasurer&) = delete;
    FreeTypeTextMeasurer& operator=(const FreeTypeTextMeasurer&) = delete;

    Size measure(std::string_view utf8, std::string_view font, float fontSize) const override;

    // Whether the label font itself could be loaded (fallback faces aside).
    bool hasFont(std::string_view font) const;
    // Code points of the text that no loaded face has a glyph for.
    int missingGlyphs(std::string_view utf8, std::string_view font) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Makes labels measure with one process-wide FreeType measurer whose font files resolve
// through Files::shared() (the name itself, then under "res/"). Returns the measurer that
// was installed before. Call it once the resource roots are set.
const TextMeasurer* installFreeTypeTextMeasurer();

}  // namespace qe
