// The other text resources of the record format: skeletons with their atlases (the input up to
// its first NUL byte is the skeleton, the rest the atlas) and models.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/media/Model3D.h"
#include "engine/media/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\0');
    const std::string_view skeleton = text.substr(0, cut);
    const std::string_view atlas = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    qe::FormatError error;
    (void)qe::parseSkeleton(skeleton, "fuzz.skel", atlas, "fuzz.atlas", &error);
    (void)qe::parseModel(text, "fuzz.model", &error);
    return 0;
}
