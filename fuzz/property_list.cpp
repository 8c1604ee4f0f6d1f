// Property lists: the XML reader into a value tree, what sprite sheets and particle effects
// read from that tree, and a level's property list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzQuiet.h"
#include "board/LevelProperties.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SheetFile.h"
#include "engine/services/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    qe::PropertyListError error;
    if (const std::optional<qe::Value> value = qe::PropertyList::parse(xml, "fuzz.plist", &error)) {
        std::string why;
        (void)qe::parseSheet(*value, "fuzz.plist", &why);
        (void)qe::checkParticleDefinition(*value);
    } else {
        (void)error.text();
    }
    LevelProperties props;
    std::vector<std::string> issues;
    parseLevelProperties(xml, props, issues);
    return 0;
}
