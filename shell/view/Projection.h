// Between layout units (y-up, origin at the canvas's bottom-left) and window pixels (y-down,
// origin at the top-left). The canvas fills the window: pixels = units x pixelsPerUnit.
#pragma once

#include "platform/IRenderer.h"
#include "shell/view/Geometry.h"

namespace larkspur {

class View;

struct Projection {
    Vec2 canvasSize{720, 1280};
    float pixelsPerUnit = 1;

    PixelPoint ToPixels(Vec2 world) const {
        return {world.x * pixelsPerUnit, (canvasSize.y - world.y) * pixelsPerUnit};
    }
    Vec2 ToWorld(PixelPoint p) const { return {p.x / pixelsPerUnit, canvasSize.y - p.y / pixelsPerUnit}; }

    // Where `local` (a rectangle in `view`'s own units) lands in the window: unrotated rect,
    // rotation and pivot (the view's pivot). A mirrored view is drawn unmirrored.
    DrawQuad QuadFor(const View& view, const Rect& local) const;
    // The axis-aligned box around `local` in window pixels.
    PixelRect BoundsFor(const View& view, const Rect& local) const;
};

}  // namespace larkspur
