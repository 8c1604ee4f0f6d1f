#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qe {

// A font file on disk and the face inside it (collections hold several).
struct FontFileRef {
    std::string path;
    int faceIndex = 0;
};

// The system font a system-font name stands for: every name, "Arial" included, maps to
// Liberation Sans (metric-compatible with Arial), from fonts-liberation2.
FontFileRef systemFontFile(std::string_view name);

// The fallback faces tried, in order, for a code point that the label's own font lacks:
// DejaVu Sans, then Noto Sans and the Noto faces of the scripts the Latin fonts lack
// (Arabic, Hebrew, Devanagari, Bengali, Thai, Lao, Khmer, Myanmar, Ethiopic, Georgian,
// Armenian, Sinhala, Tamil, Telugu, Kannada, Malayalam, Gujarati, Gurmukhi, Oriya), then
// Noto Sans CJK. Files that are not installed are skipped when the faces are loaded.
const std::vector<FontFileRef>& fallbackFontFiles();

}  // namespace qe
