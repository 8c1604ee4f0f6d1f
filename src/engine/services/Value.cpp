/*
 * Reads, converts and prints a tagged value without throwing when the kind is wrong. Scalar
 * getters try their own kind first, then the convertible ones, then give the fallback, while
 * container and string getters answer a shared empty object. Lookups build on find() and null(),
 * so a chain such as v["a"]["b"] can run through absent members. array() and map() are the
 * exception: they change the value to the kind asked for.
 */
#include "engine/services/Value.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace qe {
namespace {

int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Casting a double outside the target range is undefined in C++, so NaN and both ends are handled
// before the cast. The bound is 2^63, one more than the largest int64, which a double cannot hold
// exactly; hence >= and not >.
std::int64_t doubleToInt64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

void describeTo(std::ostringstream& out, const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: out << "null"; break;
    case Value::Type::Bool: out << (v.asBool() ? "true" : "false"); break;
    case Value::Type::Int: out << v.asInt64(); break;
    case Value::Type::Double: out << v.asDouble(); break;
    case Value::Type::String: out << '"' << v.asString() << '"'; break;
    case Value::Type::Array: {
        out << '[';
        // The separator is empty for the first member only, so two integers print as [1, 2].
        const char* sep = "";
        for (const auto& m : v.asArray()) { out << sep; describeTo(out, m); sep = ", "; }
        out << ']';
        break;
    }
    case Value::Type::Map: {
        out << '{';
        const char* sep = "";
        for (const auto& [k, m] : v.asMap()) { out << sep << k << ": "; describeTo(out, m); sep = ", "; }
        out << '}';
        break;
    }
    }
}

} // namespace

// The one instance lives until the program ends, so references to it stay valid after the value
// that was searched is gone.
const Value& Value::null() {
    static const Value v;
    return v;
}

bool Value::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    if (auto* i = std::get_if<std::int64_t>(&data_)) return *i != 0;
    // Compared before any truncation: 0.5 is true here although asInt64() gives 0 for it.
    if (auto* d = std::get_if<double>(&data_)) return *d != 0.0;
    return fallback;
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (auto* d = std::get_if<double>(&data_)) return doubleToInt64(*d);
    if (auto* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
    return fallback;
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647. The fallback is an int already and
// passes through unchanged.
int Value::asInt(int fallback) const { return clampToInt(asInt64(fallback)); }

double Value::asDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&data_)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(&data_)) return *b ? 1.0 : 0.0;
    return fallback;
}

const std::string& Value::asString() const {
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return empty;
}

std::string Value::asString(std::string_view fallback) const {
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return std::string(fallback);
}

const Value::Array& Value::asArray() const {
    static const Array empty;
    if (auto* a = std::get_if<Array>(&data_)) return *a;
    return empty;
}

const Value::Map& Value::asMap() const {
    static const Map empty;
    if (auto* m = std::get_if<Map>(&data_)) return *m;
    return empty;
}

// Replacing another kind destroys the old content, so references obtained from it earlier are dead
// after this call.
Value::Array& Value::array() {
    if (!isArray()) data_ = Array{};
    return std::get<Array>(data_);
}

Value::Map& Value::map() {
    if (!isMap()) data_ = Map{};
    return std::get<Map>(data_);
}

const Value* Value::find(std::string_view key) const {
    auto* m = std::get_if<Map>(&data_);
    if (!m) return nullptr;
    // The map's transparent comparator lets the string_view be compared directly, with no
    // temporary std::string.
    auto it = m->find(key);
    return it == m->end() ? nullptr : &it->second;
}

// A stored null and an absent key look alike here; use find() to tell them apart.
const Value& Value::operator[](std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : null();
}

const Value& Value::operator[](std::size_t index) const {
    auto* a = std::get_if<Array>(&data_);
    return (a && index < a->size()) ? (*a)[index] : null();
}

std::size_t Value::size() const {
    if (auto* a = std::get_if<Array>(&data_)) return a->size();
    if (auto* m = std::get_if<Map>(&data_)) return m->size();
    return 0;
}

std::string Value::describe() const {
    std::ostringstream out;
    describeTo(out, *this);
    return out.str();
}

} // namespace qe
