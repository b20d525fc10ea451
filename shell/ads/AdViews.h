// The look of the simulated adverts: the footer strip and the two full-screen overlays, built as
// views in code (they belong to the ad network, not to the game's templates). Every product is
// made up; every text is English, as the network's test adverts are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ads/AdOverlay.h"
#include "shell/view/Ref.h"

namespace larkspur {

class Label;
class View;

namespace adviews {

constexpr std::string_view BannerName = "AdBanner";
constexpr std::string_view OverlayName = "AdOverlay";
constexpr std::string_view CountdownName = "AdCountdown";
constexpr std::string_view CloseHandler = "OnAdCloseButtonClicked";

// The full-screen adverts are laid out on this frame, centred on the canvas.
constexpr float FrameWidth = 720;
constexpr float FrameHeight = 1280;
// The banner is designed 100 units high and scaled to the height the network asks for.
constexpr float BannerDesignHeight = 100;

// The strip across the bottom of `layer`: `height` units high, its lower edge `bottom` units up.
// It catches the touches on it, and only those.
View& BuildBanner(View& layer, float height, float bottom);

// What a running overlay updates.
struct OverlayViews {
    Ref<View> root;
    Ref<View> countdown;  // rewarded only: its label
    Ref<View> progress;   // rewarded only: the bar's fill, its right anchor is the fraction done
    Ref<View> kite;       // rewarded only: what bobs in the video
};

// A full-screen advert over everything in `layer`: it blocks every touch below it, and its
// `AdCloseButton` calls `onClose`.
OverlayViews BuildOverlay(View& layer, AdOverlayKind kind, std::function<void()> onClose);

// "Reward in N" (never below 1 while the reward is on its way), then "Reward granted".
std::string CountdownText(int secondsLeft, bool granted);

}  // namespace adviews
}  // namespace larkspur
