/*
 * Stateless arithmetic on rectangles and 2D affine transforms, with each operation returning a new
 * value. An Affine takes (x, y) to (a x + c y + tx, b x + d y + ty), and the factories, product
 * and inverse all depend on that layout.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace qe {

// An empty rectangle is not skipped: its corner still stretches the result.
Rect Rect::unite(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

Affine Affine::scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

Affine Affine::rotationCW(float degrees) {
    // Exact values at the quarter turns keep right angles free of rounding noise.
    double r = static_cast<double>(degrees);
    double m = std::fmod(r, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here and meets the same exact case.
    if (m < 0) m += 360.0;
    float s, c;
    if (m == 0.0) { s = 0.f; c = 1.f; }
    else if (m == 90.0) { s = 1.f; c = 0.f; }
    else if (m == 180.0) { s = 0.f; c = -1.f; }
    else if (m == 270.0) { s = -1.f; c = 0.f; }
    else {
        double rad = r * 3.14159265358979323846 / 180.0;
        s = static_cast<float>(std::sin(rad));
        c = static_cast<float>(std::cos(rad));
    }
    // Clockwise in a y-up space: (x, y) -> (x cos + y sin, -x sin + y cos).
    return {c, -s, s, c, 0.f, 0.f};
}

// Applies m first, then this transform: translation(10, 0) * scaling(2, 2) takes x = 3 to 16,
// while the reverse order gives 26.
Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b,  b * m.a + d * m.b,  a * m.c + c * m.d,
            b * m.c + d * m.d,  a * m.tx + c * m.ty + tx,  b * m.tx + d * m.ty + ty};
}

Affine Affine::inverse() const {
    double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // A transform that flattens the plane, such as a zero scale, cannot be inverted. It yields the
    // identity rather than infinities.
    if (det == 0.0) return identity();
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    double itx = -(ia * tx + ic * ty);
    double ity = -(ib * tx + id * ty);
    return {static_cast<float>(ia), static_cast<float>(ib), static_cast<float>(ic),
            static_cast<float>(id), static_cast<float>(itx), static_cast<float>(ity)};
}

Rect Affine::applyRect(const Rect& r) const {
    // After a rotation any corner can be the outermost, so all four are mapped. A unit square
    // turned by 45 degrees gets a box about 1.414 wide, larger than the square itself.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace qe
