// The root layout: where the pages go on a screen of any shape, above the footer banner, and at
// what scale the 720 x 1280 reference layout is drawn. All in 32-bit floats; pixels are the
// rendering resolution's, with y up from the bottom edge.
#pragma once

#include "shell/view/Geometry.h"

namespace larkspur {

struct LayoutInput {
    float screenWidth = 720;    // Sw, pixels
    float screenHeight = 1280;  // Sh
    Rect safeArea{{0, 0}, {720, 1280}};
    float advertisedBannerHeight = 0;  // the advertising service's, pixels; 0 when it has none yet
    Vec2 target{720, 1280};            // Tx, Ty: the reference resolution
};

struct LayoutResult {
    float aspectRate = 0;
    float bannerHeight = 0;  // pixels: the service's when it has one, else 89.6 of 720 scaled to the width
    Rect safeArea;
    // The canvas scaler: 0 matches the reference width, 1 its height.
    float matchWidthOrHeight = 1;
    Vec2 referenceResolution;
    float c = 1;  // pixels per layout unit of the page area
    Rect area;    // R, the page area in pixels after the last step
    // The viewport's insets from the canvas edges, layout units: bottom-left and top-right.
    Vec2 offsetMin;
    Vec2 offsetMax;
    // What the canvas scaler makes of it: pixels per layout unit, and the canvas in layout units.
    float scaleFactor = 1;
    Vec2 canvasSize;
};

// The banner height when the advertising service has none: 89.6 units of the 720-wide reference.
float DefaultBannerHeight(float screenWidth, float targetWidth = 720);

LayoutResult ArrangeLayout(const LayoutInput& in);

}  // namespace larkspur
