// Layout geometry in reference units. The layout is y-up: (0, 0) is the bottom-left of the canvas,
// as the 720 x 1280 reference layout is written; only drawing turns it into y-down pixels.
#pragma once

#include <cmath>

namespace larkspur {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
    float Length() const { return std::hypot(x, y); }
};

// An axis-aligned rectangle: `min` is its bottom-left corner.
struct Rect {
    Vec2 min;
    Vec2 size;
    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        // A negative size (offsets crossed over) still covers the area between its edges.
        const float x0 = std::fmin(min.x, min.x + size.x), x1 = std::fmax(min.x, min.x + size.x);
        const float y0 = std::fmin(min.y, min.y + size.y), y1 = std::fmax(min.y, min.y + size.y);
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    friend Affine operator*(const Affine& m, const Affine& n) {  // m after n
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    float Determinant() const { return a * d - b * c; }
    // The inverse map; the caller checks Determinant() first.
    Affine Inverse() const {
        const float k = 1.0f / Determinant();
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Clockwise as seen on screen, in degrees.
    static Affine RotateClockwise(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
};

}  // namespace larkspur
