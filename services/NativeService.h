// The game's door out of the app: the store's review page of this game, the publisher's page,
// and sharing a text with the captured picture. Each one first tells the advertising service to
// skip the interstitial that coming back would show. On Android the store addresses go to the
// store app; on the desktop they open in the browser, and sharing puts the text on the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "model/DependencyObject.h"
#include "platform/native/ISystemServices.h"
#include "platform/native/IShareSheet.h"

namespace larkspur {

class AdvertisingService;

class NativeService : public DependencyObject {
public:
    static constexpr std::string_view MarketReviewUriFormat = "market://details?id={0}";
    static constexpr std::string_view WebReviewUriFormat = "https://play.google.com/store/apps/details?id={0}";
    static constexpr std::string_view PublisherPageUri = "https://play.google.com/store/apps/developer?id=Morrowlane";
#if defined(__ANDROID__)
    static constexpr std::string_view ReviewUriFormat = MarketReviewUriFormat;
#else
    static constexpr std::string_view ReviewUriFormat = WebReviewUriFormat;
#endif
    static constexpr std::string_view UnknownAppId = "unknown";

    // `packageIdentifier` is the platform's own for this app; where the platform has none (the
    // desktop) leave it empty and the id of the Android store link in the settings is taken.
    NativeService(ISystemServices& system, IShareSheet& shareSheet, std::string packageIdentifier = {})
        : system_(system), shareSheet_(shareSheet), packageIdentifier_(std::move(packageIdentifier)) {}

    void Initialize();
    const std::string& AppId() const { return appId_; }

    void OpenReviewPage();
    void OpenPublisherPage();
    // The message, a link (the game passes none) and the absolute path of the picture. A failure
    // of the share sheet reaches the caller.
    void Share(std::string_view text, std::string_view linkUri, std::string_view imageUri);

    // "…/details?id=com.example.game&hl=en" → "com.example.game"; empty when there is no id.
    static std::string PackageIdFromStoreUri(std::string_view uri);

private:
    void SkipNextInterstitial();
    void Open(const std::string& url);

    ISystemServices& system_;
    IShareSheet& shareSheet_;
    std::string packageIdentifier_;
    std::string appId_{UnknownAppId};
    const ProjectSettings* settings_ = nullptr;
    DataModel* data_ = nullptr;
    AdvertisingService* advertising_ = nullptr;
};

}  // namespace larkspur
