/*
 * Builds the view trees of the simulated network's adverts: a banner strip, and a full-screen
 * overlay that is either an interstitial or a rewarded video. Small helpers place, stretch or fill
 * a view and mostly return it, so that calls can be nested. Positions count from the parent's
 * bottom-left corner, with y going up. BuildOverlay returns references to the views it made: the
 * root in both cases, and the countdown, progress fill and kite only for a rewarded advert.
 */
#include "shell/ads/AdViews.h"

#include <algorithm>
#include <cstdint>

#include "core/Constants.h"
#include "shell/view/View.h"

namespace larkspur::adviews {

namespace {

// Takes 0xRRGGBB and scales each byte to the range 0 to 1: 0xF5D27F has 245, 210 and 127, so about
// 0.96, 0.82 and 0.50. Opacity comes only from `alpha`; bits above the lowest 24 are masked away.
constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The network's adverts are not the game's room: plain white and slate, with the game's own
// inks only where a product's picture asks for them.
constexpr Color kInk = Rgb(0x35302C);
constexpr Color kMuted = Rgb(0x6B645C);
constexpr Color kFaint = Rgb(0x9A938A);
constexpr Color kBannerPaper = Rgb(0xFFFFFF);
constexpr Color kBannerRule = Rgb(0xD8D2C8);
constexpr Color kInterstitialBackdrop = Rgb(0xFBF7F0);
constexpr Color kVideoBackdrop = Rgb(0x1F2429);
constexpr Color kVideoText = Rgb(0xFFF8EE);
constexpr Color kVideoMuted = Rgb(0xC3CDD4);
constexpr Color kVideoFaint = Rgb(0x7F8D98);
constexpr Color kButter = Rgb(0xF5D27F);
// White at a quarter opacity, so the dark backdrop shows through the unfilled part of the progress
// bar.
constexpr Color kTrack = Rgb(0xFFFFFF, 0.25f);

constexpr const char* kBadgePicture = "Textures/Ads/AdBadge";
constexpr const char* kClosePicture = "Textures/Ads/AdClose";
constexpr const char* kTeaCupPicture = "Textures/Ads/TeaCup";
constexpr const char* kSconesPicture = "Textures/Ads/Scones";
constexpr const char* kSkyPicture = "Textures/Ads/KiteSky";
constexpr const char* kKitePicture = "Textures/Ads/Kite";

// Anchors on the parent's opposite corners with zero offsets make the view cover its parent
// exactly, whatever size that has.
View& Stretch(View& v) {
    v.SetAnchors({0, 0}, {1, 1});
    v.SetOffsets({0, 0}, {0, 0});
    return v;
}

// A box anchored at the parent's bottom-left corner; `x, y` is its own bottom-left.
View& Box(View& parent, std::string name, float x, float y, float w, float h) {
    View& v = parent.CreateChild(std::move(name));
    v.SetAnchors({0, 0}, {0, 0});
    v.SetOffsets({x, y}, {x + w, y + h});
    return v;
}

Label& Text(View& v, std::string text, float size, const Color& color, TextAlign align = TextAlign::Center) {
    Label& label = v.AddLabel();
    label.SetText(std::move(text));
    // The advert texts are fixed English, so the font does not follow the game's language.
    label.SetFont(std::string(Constants::FontOf(Language::English)));
    label.SetSize(size);
    label.SetColor(color);
    label.SetAlignment(align);
    return label;
}

// Returns the view rather than the image, so the result can still be used as a parent or asked for
// its reference.
View& Picture(View& v, const char* path) {
    v.AddImage().SetTexturePath(path);
    return v;
}

// Box and lettering share one scale, which keeps the proportions: at 0.5 the badge is 28 by 16
// with text of size 11.
View& Badge(View& parent, float x, float y, float scale) {
    View& badge = Picture(Box(parent, "AdBadge", x, y, 56 * scale, 32 * scale), kBadgePicture);
    Text(Stretch(badge.CreateChild("Label")), "Ad", 22 * scale, kInk).SetWrap(false);
    return badge;
}

// The texts run from x = 40 to 680 and the picture from 120 to 600, so all share the centre line x
// = 360.
void BuildInterstitialBody(View& frame) {
    Text(Box(frame, "AdHeadline", 40, 880, 640, 96), "Marigold Bakery", 64, kInk);
    Picture(Box(frame, "AdPicture", 120, 480, 480, 360), kSconesPicture);
    Text(Box(frame, "AdTagline", 40, 380, 640, 72), "Warm scones, baked at dawn", 40, kMuted);
    Text(Box(frame, "AdNote", 40, 64, 640, 48), "A sample advert from the simulated ad network", 24, kFaint);
}

void BuildVideoBody(View& frame, OverlayViews& out) {
    View& video = Picture(Box(frame, "AdVideo", 40, 480, 640, 480), kSkyPicture);
    // The kite is a child of the sky picture, so its position counts from that picture's corner:
    // it spans 400 to 560 of 640 across and 220 to 428 of 480 up, and starts wholly inside.
    out.kite = Picture(Box(video, "Kite", 400, 220, 160, 208), kKitePicture).GetRef();

    View& track = Box(frame, "AdProgress", 40, 456, 640, 8);
    track.AddImage().SetColor(kTrack);
    View& fill = track.CreateChild("Fill");
    // Both x anchors at 0 give the fill no width, which stands for no progress, while the y
    // anchors keep it as tall as the track. A right anchor of 0.5 would cover half the track, 320
    // of its 640 units.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetOffsets({0, 0}, {0, 0});
    fill.AddImage().SetColor(kButter);
    out.progress = fill.GetRef();

    Text(Box(frame, "AdHeadline", 40, 340, 640, 80), "Windmill Kites", 56, kVideoText);
    Text(Box(frame, "AdTagline", 40, 280, 640, 56), "Fly higher this spring", 36, kVideoMuted);
    Text(Box(frame, "AdNote", 40, 64, 640, 48), "A sample video from the simulated ad network", 24, kVideoFaint);
}

}  // namespace

View& BuildBanner(View& layer, float height, float bottom) {
    // The measures below are written for a strip of BannerDesignHeight and multiplied by `s`. At
    // half that height `s` is 0.5 and the 80-unit product picture becomes 40 units square.
    const float s = height / BannerDesignHeight;
    View& banner = layer.CreateChild(std::string(BannerName));
    // Anchored to both sides of the layer's bottom edge: the width follows the layer, while
    // `bottom` only lifts the strip.
    banner.SetAnchors({0, 0}, {1, 0});
    banner.SetOffsets({0, bottom}, {0, bottom + height});
    Image& strip = banner.AddImage();
    strip.SetColor(kBannerPaper);
    strip.SetCatchesTouches(true);  // a tap on the advert is not a tap on the page behind it

    View& rule = banner.CreateChild("Rule");
    rule.SetAnchors({0, 1}, {1, 1});
    // Hangs down from the top edge, so the line lies inside the strip and adds nothing to its
    // height.
    rule.SetOffsets({0, -2 * s}, {0, 0});
    rule.AddImage().SetColor(kBannerRule);

    Badge(banner, 14 * s, 34 * s, s);
    Picture(Box(banner, "AdProduct", 84 * s, 10 * s, 80 * s, 80 * s), kTeaCupPicture);

    View& name = banner.CreateChild("AdProductName");
    name.SetAnchors({0, 0}, {1, 0});
    // The left edge is fixed beyond the picture and the right one stays 16 * s short of the
    // banner's, so a wider banner gives the text more room.
    name.SetOffsets({180 * s, 50 * s}, {-16 * s, 92 * s});
    Label& nameText = Text(name, "Larkspur Tea Co.", 34 * s, kInk, TextAlign::Left);
    nameText.SetWrap(false);
    nameText.SetVerticalAlignment(VerticalAlign::Bottom);

    View& line = banner.CreateChild("AdProductLine");
    line.SetAnchors({0, 0}, {1, 0});
    line.SetOffsets({180 * s, 10 * s}, {-16 * s, 46 * s});
    Label& lineText = Text(line, "Brew a cosy cup", 26 * s, kMuted, TextAlign::Left);
    lineText.SetWrap(false);
    // The name sits at the bottom of its row (50 to 92) and this line at the top of its own (10 to
    // 46), so the two read as one block.
    lineText.SetVerticalAlignment(VerticalAlign::Top);
    return banner;
}

OverlayViews BuildOverlay(View& layer, AdOverlayKind kind, std::function<void()> onClose) {
    // Any kind other than Rewarded is built as an interstitial.
    const bool rewarded = kind == AdOverlayKind::Rewarded;
    OverlayViews out;
    View& root = Stretch(layer.CreateChild(std::string(OverlayName)));
    Image& backdrop = root.AddImage();
    backdrop.SetColor(rewarded ? kVideoBackdrop : kInterstitialBackdrop);
    backdrop.SetCatchesTouches(true);  // nothing below takes a touch while the advert is up
    out.root = root.GetRef();

    View& frame = root.CreateChild("Frame");
    frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The frame keeps a fixed size in the middle of the root, while the backdrop behind it fills
    // whatever the layer has beyond that.
    frame.SetOffsets({-FrameWidth / 2, -FrameHeight / 2}, {FrameWidth / 2, FrameHeight / 2});

    // The network's bar across the top: its badge, what it is, and the way out.
    constexpr float barY = FrameHeight - 72;
    // `barY` is the bar's middle line. Each item starts half its height below it: the badge 16 of
    // 32, the countdown 24 of 48, the close picture 36 of 72.
    Badge(frame, 28, barY - 16, 1);
    if (rewarded) {
        View& countdown = Box(frame, std::string(CountdownName), 100, barY - 24, 460, 48);
        // Opens with the full waiting time; the integer division drops a part of a second, so 5500
        // ms would read as 5.
        Text(countdown, CountdownText(static_cast<int>(AdOverlay::RewardCountdownMs / 1000), false), 34, kButter,
             TextAlign::Left)
            .SetWrap(false);
        out.countdown = countdown.GetRef();
    } else {
        Text(Box(frame, "AdLabel", 100, barY - 20, 460, 40), "Advertisement", 26, kMuted, TextAlign::Left)
            .SetWrap(false);
    }
    View& close = Picture(Box(frame, std::string(AdOverlay::CloseButtonName), FrameWidth - 104, barY - 36, 72, 72),
                          kClosePicture);
    // The button is there from the start for both kinds; what a press means while the countdown
    // runs is left to `onClose`.
    close.AddButton().SetHandler(std::string(CloseHandler), std::move(onClose));

    if (rewarded)
        BuildVideoBody(frame, out);
    else
        BuildInterstitialBody(frame);
    return out;
}

std::string CountdownText(int secondsLeft, bool granted) {
    if (granted) return "Reward granted";
    // The number stops at 1: with 0 seconds left but the reward not yet granted, the text still
    // reads "Reward in 1".
    return "Reward in " + std::to_string(std::max(1, secondsLeft));
}

}  // namespace larkspur::adviews
