#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qe {

// A tree of plain values, as read from property lists: null, bool, integer, real, string,
// array and map (keys sorted).
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Map };
    using Array = std::vector<Value>;
    using Map = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Map m) : data_(std::move(m)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isMap() const { return type() == Type::Map; }

    // Conversions answer the fallback when the value is of another kind. Numbers convert
    // between int and double (a double is truncated towards zero and clamped to the int range);
    // a bool reads as 0/1; a string of digits does not count as a number.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    // The string itself, or the fallback for a non-string.
    const std::string& asString() const;
    std::string asString(std::string_view fallback) const;

    // Empty containers for a value of another kind.
    const Array& asArray() const;
    const Map& asMap() const;
    Array& array();   // turns a non-array into an empty array first
    Map& map();       // turns a non-map into an empty map first

    // Map lookup: nullptr when absent or not a map.
    const Value* find(std::string_view key) const;
    // Map or array member, or a shared null value when absent.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](std::size_t index) const;
    std::size_t size() const;  // members of an array or map, else 0

    bool operator==(const Value& other) const { return data_ == other.data_; }

    // Compact single-line form for logs and test failures.
    std::string describe() const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Map> data_;
};

} // namespace qe
