/*
 * Opens the store pages and the share sheet, each time after asking the advertising service to
 * skip an interstitial. Initialize settles the app id that goes into the review link: the
 * platform's own identifier first, then the id in the settings' store link. The advertising
 * service is fetched by Initialize or, failing that, on the first call that needs it.
 */
#include "services/NativeService.h"

#include "core/DependencyContainer.h"
#include "core/Logger.h"
#include "core/ProjectSettings.h"
#include "core/StringFormat.h"
#include "services/AdvertisingService.h"
#include "services/Services.h"

namespace larkspur {

void NativeService::Initialize() {
    settings_ = &Settings();
    data_ = &Data();
    advertising_ = &Services::Advertising();
    std::string id =
        packageIdentifier_.empty() ? PackageIdFromStoreUri(settings_->AndroidApplicationUri) : packageIdentifier_;
    // When neither source gives an id, the earlier value stays, which is UnknownAppId at first.
    if (!id.empty()) appId_ = std::move(id);
    Logger::LogFormat("NativeService: AppId={0}", appId_);
}

std::string NativeService::PackageIdFromStoreUri(std::string_view uri) {
    // Cutting the fragment first keeps a '#' part out of the id; with no '#', find gives npos and
    // substr keeps the whole text.
    uri = uri.substr(0, uri.find('#'));
    const auto query = uri.find('?');
    if (query == std::string_view::npos) return {};
    std::string_view rest = uri.substr(query + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const auto pair = rest.substr(0, amp);
        // For "details?hl=en&id=com.example.game" the first pair "hl=en" fails, six characters are
        // dropped, and the next pair gives "com.example.game". A key such as "uid=" does not
        // match, since the test is on the start of the pair.
        if (pair.substr(0, 3) == "id=") return std::string(pair.substr(3));
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return {};
}

void NativeService::SkipNextInterstitial() {
    if (!advertising_) advertising_ = DependencyContainer::Instance().Resolve<AdvertisingService>();
    // A missing service costs only the skip: the error is logged and the caller goes on to open
    // its page.
    if (advertising_)
        advertising_->SetIsSkipInterstitial(true);
    else
        Logger::LogError("NativeService: no advertising service to tell about leaving the app");
}

void NativeService::Open(const std::string& url) {
    Logger::LogFormat("NativeService: opening {0}", url);
    if (!system_.OpenUrl(url)) Logger::LogErrorFormat("NativeService: the system could not open {0}", url);
}

void NativeService::OpenReviewPage() {
    SkipNextInterstitial();
    Open(Format(ReviewUriFormat, appId_));
}

void NativeService::OpenPublisherPage() {
    SkipNextInterstitial();
    Open(std::string(PublisherPageUri));
}

void NativeService::Share(std::string_view text, std::string_view linkUri, std::string_view imageUri) {
    SkipNextInterstitial();
    Logger::LogFormat("NativeService: share \"{0}\", link \"{1}\", picture {2}", text, linkUri, imageUri);
    shareSheet_.Share(text, linkUri, imageUri);
}

}  // namespace larkspur
