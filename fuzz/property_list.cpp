// Property lists: the XML reader into a value tree, and a level's property list read from it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzQuiet.h"
#include "board/LevelProperties.h"
#include "engine/services/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    qe::PropertyListError error;
    if (!qe::PropertyList::parse(xml, "fuzz.plist", &error)) (void)error.text();
    LevelProperties props;
    std::vector<std::string> issues;
    parseLevelProperties(xml, props, issues);
    return 0;
}
