/*
 * These types are plain copies without owned resources; their defaults are zero vectors, sizes and
 * rectangles, opaque white, and the identity transform. Rect is built from Vec2 and Size and works
 * out its edges on demand, so nothing needs refreshing after a field changes. Affine maps points
 * and rectangles and composes from right to left. Equality is exact, field by field, so floats
 * that differ only by rounding compare unequal.
 */
#pragma once
// Plain value types for positions, sizes, rectangles, colours and 2D affine transforms.
// Coordinates are y-up: the origin is the bottom-left corner of the design area.

#include <cmath>
#include <cstdint>

namespace qe {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so it suits comparing lengths: (3, 4) gives 25 where length() gives
    // 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Signed area spanned by the two vectors: positive when o lies counter-clockwise from this
    // one, zero when they are parallel. (1, 0) with (0, 1) gives 1, and swapping them gives -1.
    float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // The zero vector has no direction and comes back as zero instead of dividing by zero, so
    // callers cannot count on a length of 1.
    Vec2 normalized() const {
        float l = length();
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The origin is the lower-left corner only while width and height are not negative, which nothing
// here enforces. With a negative width maxX() falls below minX() and contains() is false for every
// point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // Edges included.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // True unless one rectangle lies wholly beyond a side of the other, so touching counts: x
    // spans 0 to 10 and 10 to 20 meet if the y spans do too.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // Smallest rectangle holding both.
    Rect unite(const Rect& o) const;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3() = default;
    constexpr Color3(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3&) const = default;

    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
    static constexpr Color3 grey(std::uint8_t v) { return {v, v, v}; }
};

struct Color4 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4() = default;
    constexpr Color4(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4(Color3 c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr Color3 rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // (a, b) is where the x unit vector lands and (c, d) where the y unit vector lands. The
    // defaults leave points where they are, which is why identity() can return an empty
    // initialiser.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y);
    static Affine scaling(float sx, float sy);
    // Clockwise rotation by the given degrees (y-up), matching Node::setRotation.
    static Affine rotationCW(float degrees);

    // this applied after `inner`: (this * inner)(p) == this(inner(p)).
    Affine operator*(const Affine& inner) const;
    // With a = 2, d = 3, tx = 10 and the rest 0, the point (1, 1) maps to (12, 3), while
    // applyVector() gives (2, 3).
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (for directions and sizes).
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Mathematically an inverse exists only when a * d - b * c is not zero; a scale of 0 on one
    // axis cannot be undone.
    Affine inverse() const;
    // Axis-aligned bounds of a transformed rectangle.
    Rect applyRect(const Rect& r) const;
};

constexpr float kPi = 3.14159265358979323846f;
// Changes the unit, not the direction: angle() counts counter-clockwise but rotationCW() takes
// clockwise degrees, so going from one to the other also needs a sign change.
inline float degToRad(float deg) { return deg * kPi / 180.f; }
inline float radToDeg(float rad) { return rad * 180.f / kPi; }

}  // namespace qe
