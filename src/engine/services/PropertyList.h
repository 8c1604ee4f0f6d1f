#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Value.h"

namespace qe {

struct PropertyListError {
    std::string file;
    std::size_t offset = 0;  // byte offset into the file
    std::string message;

    std::string text() const;  // "FILE: offset N: MESSAGE"
};

// Reads XML property lists (plist/dict/array/key/string/integer/real/true/false; date and data
// are kept as their text) into a Value tree: dict -> map, array -> array, integer -> int,
// real -> double, string, true/false -> bool. A dict key given twice keeps the later value.
class PropertyList {
public:
    // `name` only labels errors.
    static std::optional<Value> parse(std::string_view xml, std::string_view name,
                                      PropertyListError* error = nullptr);
    // Reads a resource name (resolved through Files::shared()) or a full path. A file that
    // does not exist is also reported as a resource miss.
    static std::optional<Value> read(std::string_view file, PropertyListError* error = nullptr);
};

} // namespace qe
