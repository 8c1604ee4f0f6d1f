/*
 * Measures text by splitting each line into runs of one face, shaping every run and adding up the
 * advances in em; the font size is multiplied in only at the end. The public methods take the
 * mutex, build a Chain for the label's font and ask it which face serves each code point. Faces
 * are opened on demand and cached in Impl until the measurer is destroyed. The Impl methods do not
 * lock, so they must be called with the mutex held.
 */
#include "engine/text/FreeTypeTextMeasurer.h"

#include "engine/base/Utf8.h"
#include "engine/services/Files.h"
#include "engine/text/FontChain.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace qe {

namespace {

// One opened font, seen through FreeType for glyph lookup and through HarfBuzz for shaping.
// Impl::load() creates it and Impl::faces owns it; other Face pointers are borrowed.
struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    float unitsPerEm = 1.0f;
    float lineHeight = 0.0f;  // in font units

    // Glyph index 0 is the font's missing-glyph entry, so it means the code point is not covered.
    bool has(char32_t cp) const { return FT_Get_Char_Index(ft, cp) != 0; }
};

bool isFontFileName(std::string_view name) {
    auto endsWith = [&](std::string_view suffix) {
        if (name.size() < suffix.size()) return false;
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            // Only the name is folded to lower case, so "Title.TTF" matches while the suffixes
            // passed in must be lower case.
            char c = name[name.size() - suffix.size() + i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != suffix[i]) return false;
        }
        return true;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

// Code points that belong to the cluster before them and must be shaped with its face.
bool joinsPrevious(char32_t cp) {
    // The zero-width joiners are format characters, not marks, so the category test below would
    // not catch them.
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

}  // namespace

struct FreeTypeTextMeasurer::Impl {
    ResourceResolver resolver;
    FT_Library library = nullptr;
    // Needed even by const calls, since measuring opens faces and fills the caches below.
    mutable std::mutex mutex;
    std::map<std::pair<std::string, int>, Face*> faces;  // by file and face index; null = unloadable
    std::map<std::string, Face*, std::less<>> labelFonts;
    // The installed fallbacks in order, each opened the first time a text needs a code point
    // that the faces before it lack: most texts never need the later ones.
    std::vector<Face*> fallbacks;
    // Next position in fallbackFontFiles() to try. It runs ahead of fallbacks.size() when files
    // fail to open.
    std::size_t fallbacksTried = 0;

    // HarfBuzz fonts go before the FreeType faces they read from, and the library goes last
    // because closing it would destroy faces still open.
    ~Impl() {
        for (auto& [key, face] : faces) {
            if (!face) continue;
            hb_font_destroy(face->hb);
            FT_Done_Face(face->ft);
            delete face;
        }
        if (library) FT_Done_FreeType(library);
    }

    // Opens each file and face index at most once. A failure is cached as null too, so a path that
    // failed is not tried again by this measurer.
    Face* load(const FontFileRef& ref) {
        if (ref.path.empty()) return nullptr;
        auto key = std::make_pair(ref.path, ref.faceIndex);
        if (auto it = faces.find(key); it != faces.end()) return it->second;
        Face* face = nullptr;
        FT_Face ft = nullptr;
        if (library && FT_New_Face(library, ref.path.c_str(), ref.faceIndex, &ft) == 0) {
            face = new Face;
            face->ft = ft;
            // The HarfBuzz face takes its own reference on ft, and the font in turn keeps the
            // HarfBuzz face alive, so the local reference can be dropped right after.
            hb_face_t* hbFace = hb_ft_face_create_referenced(ft);
            face->hb = hb_font_create(hbFace);  // scale = units per em: advances in font units
            hb_face_destroy(hbFace);
            // Fonts without scalable outlines may report 0 here; the substitute keeps later
            // divisions by unitsPerEm valid.
            face->unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000.0f;
            face->lineHeight = ft->height > 0 ? ft->height : 1.2f * face->unitsPerEm;
        }
        faces.emplace(key, face);
        return face;
    }

    Face* labelFont(std::string_view name) {
        if (auto it = labelFonts.find(name); it != labelFonts.end()) return it->second;
        // An unset resolver or an unresolved file gives an empty path, which load() rejects
        // without caching it.
        FontFileRef ref = isFontFileName(name) ? FontFileRef{resolver ? resolver(name) : std::string(), 0}
                                               : systemFontFile(name);
        Face* face = load(ref);
        // A font not found yet is looked up again next time: resources may arrive later.
        if (face) labelFonts.emplace(std::string(name), face);
        return face;
    }

    // Fallback i, opening the fallbacks up to it; null past the last one that opens.
    Face* fallback(std::size_t i) {
        // Files that do not open are skipped, so i counts usable faces, not list positions. If the
        // first file is absent and the second opens, fallback(0) is the second.
        const std::vector<FontFileRef>& files = fallbackFontFiles();
        while (fallbacks.size() <= i && fallbacksTried < files.size())
            if (Face* f = load(files[fallbacksTried++])) fallbacks.push_back(f);
        return i < fallbacks.size() ? fallbacks[i] : nullptr;
    }

    // The label's face first, then every installed fallback.
    struct Chain {
        Impl* impl;
        Face* label;

        // Without a label face the first usable fallback stands in; null means that no face could
        // be opened at all.
        Face* front() const { return label ? label : impl->fallback(0); }
        bool empty() const { return front() == nullptr; }
        // The first face of the chain that has cp, or null.
        Face* first(char32_t cp) const {
            if (label && label->has(cp)) return label;
            // The label's face has already been asked, so it is skipped if it turns up among the
            // fallbacks too.
            for (std::size_t i = 0; Face* f = impl->fallback(i); ++i)
                if (f != label && f->has(cp)) return f;
            return nullptr;
        }
    };

    Chain chain(std::string_view name) { return Chain{this, labelFont(name)}; }

    // Stays with the current face while it covers cp, so a space after Thai text remains in the
    // Thai face if that has one. A code point that no face covers is left to the current or front
    // face and gets the width of its missing glyph. The result is null only for an empty chain.
    static Face* faceFor(const Chain& chain, Face* current, char32_t cp) {
        if (current && (joinsPrevious(cp) || current->has(cp))) return current;
        if (Face* f = chain.first(cp)) return f;
        return current ? current : chain.front();
    }

    // Shapes line[begin, end) with one face, the whole line as context; em units.
    static float shapeRun(std::string_view line, std::size_t begin, std::size_t end, Face* face) {
        hb_buffer_t* buffer = hb_buffer_create();
        // Passing the whole line with an offset and length lets HarfBuzz see the neighbours of the
        // run, so letters that join across its edge still take their contextual form.
        hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), static_cast<unsigned>(begin),
                           static_cast<int>(end - begin));
        // Derives script and direction from the buffer's content, so it has to follow the adding
        // of the text.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->hb, buffer, nullptr, 0);
        unsigned count = 0;
        hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        long advance = 0;
        for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance;
        hb_buffer_destroy(buffer);
        // Advances are in font units: 3072 in a face of 2048 units per em is 1.5 em.
        return static_cast<float>(advance) / face->unitsPerEm;
    }

    // A run is closed when the face changes. With three ASCII letters in the label's face and then
    // a three-byte character from a fallback, [0, 3) and [3, 6) are shaped separately. The offset
    // is saved before decoding because decodeUtf8At() moves i past the code point.
    static float lineWidthEm(std::string_view line, const Chain& chain) {
        float width = 0.0f;
        Face* runFace = nullptr;
        std::size_t runBegin = 0;
        for (std::size_t i = 0; i < line.size();) {
            char32_t cp;
            const std::size_t at = i;
            decodeUtf8At(line, i, cp);
            Face* face = faceFor(chain, runFace, cp);
            if (face != runFace) {
                if (runFace) width += shapeRun(line, runBegin, at, runFace);
                runFace = face;
                runBegin = at;
            }
        }
        // No face change follows the last run, so it is closed here; an empty line has no run and
        // stays at 0.
        if (runFace) width += shapeRun(line, runBegin, line.size(), runFace);
        return width;
    }
};

FreeTypeTextMeasurer::FreeTypeTextMeasurer(ResourceResolver resolver) : impl_(std::make_unique<Impl>()) {
    impl_->resolver = std::move(resolver);
    // With a null library every load() fails, which leads measure() to its estimate.
    if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
}

FreeTypeTextMeasurer::FreeTypeTextMeasurer(std::vector<std::string> resourceDirs)
    : FreeTypeTextMeasurer([dirs = std::move(resourceDirs)](std::string_view file) {
          for (const std::string& dir : dirs) {
              std::filesystem::path p = std::filesystem::path(dir) / file;
              // The error_code overload does not throw, so a folder that cannot be examined just
              // counts as having no match.
              std::error_code ec;
              if (std::filesystem::is_regular_file(p, ec)) return p.string();
          }
          return std::string();
      }) {}

FreeTypeTextMeasurer::~FreeTypeTextMeasurer() = default;

Size FreeTypeTextMeasurer::measure(std::string_view utf8, std::string_view font, float fontSize) const {
    if (utf8.empty()) return Size(0.0f, 0.0f);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Impl::Chain chain = impl_->chain(font);
    float widest = 0.0f;
    int lines = 0;
    std::size_t begin = 0;
    // Runs once more than there are newlines: "a\n" counts as two lines, the second with zero
    // width.
    while (true) {
        std::size_t end = utf8.find('\n', begin);
        std::string_view line = utf8.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        float em;
        if (chain.empty()) {
            std::size_t cps = 0;
            for (std::size_t i = 0; i < line.size(); ++cps) {
                char32_t cp;
                decodeUtf8At(line, i, cp);
            }
            // Four code points give 2.2 em, which is 44 wide at font size 20.
            em = 0.55f * static_cast<float>(cps);
        } else {
            em = Impl::lineWidthEm(line, chain);
        }
        widest = std::max(widest, em);
        ++lines;
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    // The line height comes from the front face alone, even if a taller fallback drew part of the
    // text. At 1.15 em per line, two lines at size 20 are 46 high.
    const Face* front = chain.front();
    const float lineEm = front ? front->lineHeight / front->unitsPerEm : 1.2f;
    return Size(widest * fontSize, static_cast<float>(lines) * lineEm * fontSize);
}

bool FreeTypeTextMeasurer::hasFont(std::string_view font) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->labelFont(font) != nullptr;
}

int FreeTypeTextMeasurer::missingGlyphs(std::string_view utf8, std::string_view font) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Impl::Chain chain = impl_->chain(font);
    int missing = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        decodeUtf8At(utf8, i, cp);
        // Line breaks, joining code points and the zero-width space need no glyph of their own, so
        // they do not count as missing.
        if (cp == '\n' || joinsPrevious(cp) || cp == 0x200B) continue;
        // Each occurrence counts, and a code point that no face has makes the chain open every
        // remaining fallback.
        if (!chain.first(cp)) ++missing;
    }
    return missing;
}

const TextMeasurer* installFreeTypeTextMeasurer() {
    // Static because its address is handed to setTextMeasurer() and must outlive this call. Paths
    // are resolved when a font is first needed, not here.
    static FreeTypeTextMeasurer measurer([](std::string_view file) {
        std::string path = Files::shared().fullPath(file);
        if (path.empty()) path = Files::shared().fullPath("res/" + std::string(file));
        return path;
    });
    return setTextMeasurer(&measurer);
}

}  // namespace qe
