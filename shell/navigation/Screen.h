// What the root view shares about the screen: the platform's screen (registered by the host),
// and the canvas scaler and viewport that the last layout produced (registered by the root view;
// the game page reads them).
#pragma once

#include "shell/view/Geometry.h"
#include "shell/view/View.h"

namespace larkspur {

// In the rendering resolution's pixels, y up from the bottom edge.
struct ScreenMetrics {
    Vec2 size{720, 1280};
    Rect safeArea{{0, 0}, {720, 1280}};
    // Input and drawing are in window pixels; the layout's numbers are in rendering pixels.
    float windowPixelsPerPixel = 1;

    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

struct CanvasScaler {
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 1;  // 0: the width decides, 1: the height
    float scaleFactor = 1;         // rendering pixels per layout unit
};

// The rectangle pages and dialogs are created in. It stretches over the canvas; its offsets are
// the insets of the last layout, in layout units.
struct Viewport {
    View* view = nullptr;
    Vec2 OffsetMin() const { return view ? view->OffsetMin() : Vec2{}; }
    Vec2 OffsetMax() const { return view ? view->OffsetMax() : Vec2{}; }
    // The viewport's height for a canvas `referenceHeight` high.
    float Height(float referenceHeight) const { return referenceHeight + OffsetMax().y - OffsetMin().y; }
};

}  // namespace larkspur
