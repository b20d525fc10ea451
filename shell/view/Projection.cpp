/*
 * Maps a rectangle in a view's own units to window pixels, through the view's world transform and
 * then ToPixels. One result is an unrotated rectangle with an angle and a pivot, for drawing; the
 * other is an upright box around the four corners. Angles and lengths are taken from the converted
 * points, so the y flip is already in them.
 */
#include "shell/view/Projection.h"

#include <algorithm>
#include <cmath>

#include "shell/view/View.h"

namespace larkspur {

namespace {
float Distance(PixelPoint a, PixelPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

DrawQuad Projection::QuadFor(const View& view, const Rect& local) const {
    const Affine& m = view.LocalToWorld();
    const PixelPoint bl = ToPixels(m.Apply(local.min));
    const PixelPoint br = ToPixels(m.Apply({local.min.x + local.size.x, local.min.y}));
    const PixelPoint tl = ToPixels(m.Apply({local.min.x, local.min.y + local.size.y}));
    const PixelPoint pivot = ToPixels(m.Apply({0, 0}));

    // Distances between corners are never negative, which is why a mirrored view loses its
    // mirroring here.
    const float width = Distance(bl, br), height = Distance(bl, tl);
    // Pixels are y-down, so a positive angle turns clockwise as seen.
    float rotation = std::atan2(br.y - bl.y, br.x - bl.x) * 180.0f / 3.14159265358979f;
    if (std::fabs(rotation) < 1e-4f) rotation = 0;
    // The pivot's place in the rectangle, from its top-left corner, as fractions.
    const float u = local.size.x != 0 ? -local.min.x / local.size.x : 0;
    // With min.y = -25 and size.y = 100 the top edge is 75 above the pivot, and v = 1 - 0.25 =
    // 0.75 from the top. A zero size gives 0 instead of a division by zero.
    const float v = local.size.y != 0 ? 1 + local.min.y / local.size.y : 0;
    DrawQuad quad;
    quad.rect = {pivot.x - u * width, pivot.y - v * height, width, height};
    quad.rotation = rotation;
    quad.pivot = {u * width, v * height};
    return quad;
}

PixelRect Projection::BoundsFor(const View& view, const Rect& local) const {
    const Affine& m = view.LocalToWorld();
    const Vec2 corners[4] = {
        local.min, {local.min.x + local.size.x, local.min.y}, local.Max(), {local.min.x, local.min.y + local.size.y}};
    // The box starts inside out, so the first corner sets all four sides.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec2& c : corners) {
        const PixelPoint p = ToPixels(m.Apply(c));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace larkspur
