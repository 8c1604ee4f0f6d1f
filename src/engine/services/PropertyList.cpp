/*
 * Turns property list XML into a Value tree. read() finds and loads the file and passes the text
 * to parse(), which lets pugixml build the document and then walks it with convert(); that
 * function recurses through convertDict() and convertArray() for nested containers. The first
 * error stops the walk: a converter fills the shared Failure and returns nullopt, each level
 * passes that up, and parse() turns it into a PropertyListError. No partial tree is returned.
 */
#include "engine/services/PropertyList.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/base/ResourceMisses.h"
#include "engine/services/Files.h"

namespace qe {
namespace {

struct Failure {
    std::size_t offset;
    std::string message;
};

// Nesting deeper than any property list we ship, far below what the stack holds.
constexpr int kMaxDepth = 256;

// Returns a view into s, so the text behind it must outlive the result.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// The offset of the element's '<' (pugixml points at its name).
std::size_t offsetOf(const pugi::xml_node& node) {
    auto off = node.offset_debug();
    // pugixml gives a negative offset when it has none, reported as 0. For an element whose name
    // starts at 11 the result is 10, the place of its '<'.
    if (off <= 0) return 0;
    return static_cast<std::size_t>(node.type() == pugi::node_element ? off - 1 : off);
}

std::optional<Value> convert(const pugi::xml_node& node, Failure& fail, int depth);

// Children must alternate between <key> and a value. pendingKey holds the key that waits for its
// value; a null node means a key comes next.
std::optional<Value> convertDict(const pugi::xml_node& node, Failure& fail, int depth) {
    Value out;
    auto& map = out.map();
    pugi::xml_node pendingKey;
    for (auto child : node.children()) {
        // Comments and stray text between elements are skipped.
        if (child.type() != pugi::node_element) continue;
        std::string_view tag = child.name();
        if (!pendingKey) {
            if (tag != "key") {
                fail = {offsetOf(child), "expected <key> in <dict>, found <" + std::string(tag) + ">"};
                return std::nullopt;
            }
            pendingKey = child;
            continue;
        }
        if (tag == "key") {
            fail = {offsetOf(child), std::string("key \"") + pendingKey.child_value() + "\" has no value"};
            return std::nullopt;
        }
        auto value = convert(child, fail, depth + 1);
        if (!value) return std::nullopt;
        // A repeated key keeps its last value.
        map.insert_or_assign(pendingKey.child_value(), std::move(*value));
        pendingKey = pugi::xml_node();
    }
    // A key left over at the end, as in <dict><key>a</key></dict>, is an error at that key.
    if (pendingKey) {
        fail = {offsetOf(pendingKey), std::string("key \"") + pendingKey.child_value() + "\" has no value"};
        return std::nullopt;
    }
    return out;
}

std::optional<Value> convertArray(const pugi::xml_node& node, Failure& fail, int depth) {
    Value out;
    auto& array = out.array();
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        auto value = convert(child, fail, depth + 1);
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
    }
    return out;
}

// from_chars() accepts neither blanks nor a leading '+', so both are removed first. The whole text
// must be used up: "+12" gives 12, while "12x", an empty element and a number beyond 64 bits fail.
std::optional<Value> convertInteger(const pugi::xml_node& node, Failure& fail) {
    std::string_view text = trim(node.child_value());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        fail = {offsetOf(node), "bad integer \"" + std::string(trim(node.child_value())) + "\""};
        return std::nullopt;
    }
    return Value(v);
}

// Follows the same rules as convertInteger() and does not depend on the locale: the decimal sign
// is always a point.
std::optional<Value> convertReal(const pugi::xml_node& node, Failure& fail) {
    std::string_view text = trim(node.child_value());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        fail = {offsetOf(node), "bad real \"" + std::string(trim(node.child_value())) + "\""};
        return std::nullopt;
    }
    return Value(v);
}

std::optional<Value> convert(const pugi::xml_node& node, Failure& fail, int depth) {
    std::string_view tag = node.name();
    // The root has depth 0, so 256 containers may be nested (depths 0 to 255) and the next one is
    // refused. This bounds the recursion; plain values inside the deepest container still pass.
    if ((tag == "dict" || tag == "array") && depth >= kMaxDepth) {
        fail = {offsetOf(node), "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        return std::nullopt;
    }
    if (tag == "dict") return convertDict(node, fail, depth);
    if (tag == "array") return convertArray(node, fail, depth);
    // The text is taken untrimmed, and dates and data stay as written, without decoding.
    if (tag == "string" || tag == "date" || tag == "data") return Value(std::string(node.child_value()));
    if (tag == "integer") return convertInteger(node, fail);
    if (tag == "real") return convertReal(node, fail);
    if (tag == "true") return Value(true);
    if (tag == "false") return Value(false);
    fail = {offsetOf(node), "unexpected element <" + std::string(tag) + ">"};
    return std::nullopt;
}

pugi::xml_node firstElement(const pugi::xml_node& parent) {
    for (auto child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

} // namespace

std::string PropertyListError::text() const {
    return file + ": offset " + std::to_string(offset) + ": " + message;
}

// The outer <plist> is optional: a bare <dict> is converted as the root too. Only the first
// element counts, and error, which may be null, is written on failure only.
std::optional<Value> PropertyList::parse(std::string_view xml, std::string_view name,
                                         PropertyListError* error) {
    auto report = [&](std::size_t offset, std::string message) -> std::optional<Value> {
        if (error) *error = {std::string(name), offset, std::move(message)};
        return std::nullopt;
    };
    pugi::xml_document doc;
    // The extra flag keeps blank text that is an element's only content, so <string> </string>
    // gives " " and not an empty string.
    auto result = doc.load_buffer(xml.data(), xml.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) return report(static_cast<std::size_t>(result.offset), result.description());
    pugi::xml_node root = firstElement(doc);
    if (!root) return report(0, "no root element");
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node plist = root;
        root = firstElement(plist);
        if (!root) return report(offsetOf(plist), "empty <plist>");
    }
    Failure fail{0, {}};
    auto value = convert(root, fail, 0);
    if (!value) return report(fail.offset, std::move(fail.message));
    return value;
}

std::optional<Value> PropertyList::read(std::string_view file, PropertyListError* error) {
    std::string path = Files::shared().fullPath(file);
    std::optional<std::string> text;
    if (!path.empty()) text = Files::readWholeFile(path);
    if (!text) {
        // Only a name that resolves to no file is reported as a miss; a file that exists but
        // cannot be read shows up in error alone.
        if (path.empty()) reportMiss("file", file);
        if (error) *error = {std::string(file), 0, path.empty() ? "not found" : "cannot be read"};
        return std::nullopt;
    }
    return parse(*text, file, error);
}

} // namespace qe
