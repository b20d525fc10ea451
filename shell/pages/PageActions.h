// What the pages around the game share: leaving the title page once the second load is in,
// the store and share buttons of the title and ending pages, and opening a web address.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/async/Task.h"

namespace larkspur {

class IResourceLoading;

struct PageActions {
    // The analytics event of the share button (the SDK's standard one).
    static constexpr std::string_view ShareEvent = "share";
    static constexpr int64_t ShareCaptureDelayMs = 500;
    static constexpr int64_t ShareWriteDelayMs = 700;

    // The provider's second load, or null (logged) when nothing offers it.
    static IResourceLoading* Loading();
    // Starts the second load on its own: it runs on after the page that started it is gone.
    static void StartAdditionalLoad();
    // Shows the loading indicator and checks once per frame until the second load is done.
    static Task<void> WaitForAdditionalLoadAsync();

    static void OpenOtherApps();
    static void OpenReview();
    // Logs the share, composes the text in the current language, captures the screen and hands
    // both to the share sheet. `hideBanner`: the banner leaves the picture and comes back after.
    static Task<void> ShareAsync(bool hideBanner);
    // The share text with the settings' name and store links.
    static std::string ShareText();

    // Hands an address to the system's browser; false (logged) when nothing can open it.
    static bool OpenUrl(std::string_view url);
    // The game's own page `address`: an address with a scheme as it is, a relative path read
    // against the settings' DocumentBaseUri. Empty when it cannot be placed.
    static std::string DocumentAddress(std::string_view address, std::string_view base);
    // Opens the privacy policy of the current language.
    static bool OpenPrivacyPolicy();
};

}  // namespace larkspur
