#include "shell/navigation/Layout.h"

#include <algorithm>

namespace larkspur {

float DefaultBannerHeight(float screenWidth, float targetWidth) { return screenWidth * 89.6f / targetWidth; }

LayoutResult ArrangeLayout(const LayoutInput& in) {
    const float Sw = in.screenWidth, Sh = in.screenHeight;
    const float Tx = in.target.x, Ty = in.target.y;
    const float targetAspectRate = Tx / Ty;

    LayoutResult out;
    out.aspectRate = Sw / Sh;
    out.bannerHeight = in.advertisedBannerHeight > 0 ? in.advertisedBannerHeight : DefaultBannerHeight(Sw, Tx);
    out.safeArea = in.safeArea;

    // R: the safe area above the banner.
    Rect R = in.safeArea;
    R.min.y += out.bannerHeight;
    R.size.y -= out.bannerHeight;

    float c = 1;
    if (out.aspectRate <= targetAspectRate) {
        // Narrower than the reference: the width decides, the rest is centred vertically.
        out.matchWidthOrHeight = 1;
        c = R.size.x / Tx;
        R.size.y = R.size.x * Ty / Tx - out.bannerHeight;
        R.min.y = out.bannerHeight + (Sh - R.size.y) * 0.5f;
        const float extra = std::min(std::max(0.0f, Tx * Sh / Sw - Ty), (Sh - R.size.y) / c);
        out.referenceResolution = {Tx + (Sw - R.size.x) / c, Ty + extra};
    } else {
        // Wider: the height decides, the page area is centred horizontally.
        out.matchWidthOrHeight = 0;
        c = R.size.y / Ty;
        R.size.x = R.size.y * Tx / Ty;
        R.min.x = (Sw - R.size.x) * 0.5f;
        out.referenceResolution = {Tx + (Sw - R.size.x) / c, Ty + (Sh - R.size.y) / c};
    }
    R.size.y += std::min(0.0f, (c * Ty - Sh) * 0.5f);

    out.c = c;
    out.area = R;
    out.offsetMin = {std::max(0.0f, R.min.x) / c, std::max(0.0f, R.min.y) / c};
    out.offsetMax = {std::min(0.0f, R.min.x + R.size.x - Sw) / c, std::min(0.0f, R.min.y + R.size.y - Sh) / c};

    // A canvas scaler that matches one side exactly: pixels per unit from that side alone.
    out.scaleFactor = out.matchWidthOrHeight == 0 ? Sw / out.referenceResolution.x : Sh / out.referenceResolution.y;
    out.canvasSize = {Sw / out.scaleFactor, Sh / out.scaleFactor};
    return out;
}

}  // namespace larkspur
