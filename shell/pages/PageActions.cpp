/*
 * Static helpers that several pages call, with no state of their own: services are looked up on
 * each call. The second load is started by one function and polled by another, which meet only
 * through the object Loading() finds. The store and share functions set the skip-interstitial flag
 * before handing over to the native service. Web addresses go through DocumentAddress, which
 * builds them, and OpenUrl, which reports failure as false.
 */
#include "shell/pages/PageActions.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/Constants.h"
#include "core/DependencyContainer.h"
#include "model/DependencyObject.h"
#include "core/Logger.h"
#include "core/ProjectSettings.h"
#include "core/StringFormat.h"
#include "core/async/Scheduler.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "platform/native/ISystemServices.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "services/NativeService.h"
#include "services/Services.h"
#include "core/services/IResourceLoading.h"
#include "shell/pages/IScreenCapture.h"

namespace larkspur {

IResourceLoading* PageActions::Loading() {
    auto& container = DependencyContainer::Instance();
    // A loader registered under its own type wins; otherwise the resource provider serves if it
    // also implements the interface, which the cast finds out.
    if (auto* loading = container.Resolve<IResourceLoading>()) return loading;
    if (auto* provider = container.Resolve<IResourceProvider>())
        if (auto* loading = dynamic_cast<IResourceLoading*>(provider)) return loading;
    Logger::LogError("pages: no resource provider offers the second load (IResourceLoading)");
    return nullptr;
}

void PageActions::StartAdditionalLoad() {
    // Null has already been logged by Loading(), so nothing is started and nothing more is said.
    if (auto* loading = Loading())
        Scheduler::Current().Detached().Spawn(loading->AdditionalLoadAsync(), "additional load");
}

// Only polls: the load must have been started by StartAdditionalLoad, or the loop has nothing to
// wait on that would end it. When the load is already complete, no frame is spent here.
Task<void> PageActions::WaitForAdditionalLoadAsync() {
    auto& navigator = DependencyObject::Navigator();
    navigator.SetIsLoading(true);
    // Without a provider to ask there is nothing to wait for; hanging here would lock the title.
    if (auto* loading = Loading())
        while (!loading->IsLoadCompleted()) co_await NextFrame();
    navigator.SetIsLoading(false);
}

void PageActions::OpenOtherApps() {
    Services::Firebase().LogEvent(Constants::OtherAppsKey, {});
    Services::Advertising().SetIsSkipInterstitial(true);
    Services::Native().OpenPublisherPage();
}

void PageActions::OpenReview() {
    // The review button logs the same event as the other-apps button.
    Services::Firebase().LogEvent(Constants::ReviewKey, {});
    Services::Advertising().SetIsSkipInterstitial(true);
    Services::Native().OpenReviewPage();
}

std::string PageActions::ShareText() {
    const auto& settings = DependencyObject::Settings();
    auto& resources = DependencyObject::Resources();
    // Every language but Japanese gets the English name.
    const std::string& name =
        resources.Language() == Language::Japanese ? settings.ShortName : settings.ShortNameEnglish;
    return Format(resources.LocalizedText(LocalizeResource::ShareTextFormat), name, settings.IOSApplicationUri,
                  settings.AndroidApplicationUri);
}

Task<void> PageActions::ShareAsync(bool hideBanner) {
    Services::Firebase().LogEvent(ShareEvent, {});
    // Composed now: the text keeps the language it was asked in.
    const std::string message = ShareText();
    // The banner goes before the first wait, so it has 500 ms to leave the screen ahead of the
    // capture, and returns only after the second wait, 1200 ms of delays in all.
    if (hideBanner) Services::Advertising().HideBanner();
    co_await Delay(ShareCaptureDelayMs);

    std::string imagePath;
    if (auto* capture = DependencyContainer::Instance().Resolve<IScreenCapture>()) {
        const auto path = capture->PersistentDataPath() / std::string(Constants::CaptureImageFileNeame);
        std::error_code ec;
        // Removed first so that a failed capture cannot send the picture of an earlier share. A
        // file that does not exist is no error to remove(), so a first share logs nothing.
        std::filesystem::remove(path, ec);
        if (ec) Logger::LogErrorFormat("share: could not remove the old {0}: {1}", path.string(), ec.message());
        // The capture writes the file on its own; the wait below gives it the time it needs.
        Scheduler::Current().Detached().Spawn(capture->CaptureAsync(path), "share screen capture");
        imagePath = path.string();
    } else {
        Logger::LogError("share: no screen capture; sharing the text alone");
    }
    co_await Delay(ShareWriteDelayMs);

    if (hideBanner) Services::Advertising().ShowBanner();
    Services::Advertising().SetIsSkipInterstitial(true);
    Services::Native().Share(message, "", imagePath);
}

bool PageActions::OpenUrl(std::string_view url) {
    auto* system = DependencyContainer::Instance().Resolve<ISystemServices>();
    if (!system) {
        Logger::LogErrorFormat("pages: no system services to open {0}", url);
        return false;
    }
    Logger::LogFormat("pages: opening {0}", url);
    // An exception ends up like a refusal: logged and returned as false, so callers need no
    // handler of their own.
    try {
        if (system->OpenUrl(url)) return true;
        Logger::LogErrorFormat("pages: the system could not open {0}", url);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("pages: opening {0} failed: {1}", url, e.what());
    }
    return false;
}

std::string PageActions::DocumentAddress(std::string_view address, std::string_view base) {
    // "https:", "file:" and the like: a scheme is letters, digits, "+", "-" or "." before a colon.
    const size_t colon = address.find(':');
    // Every character before the first colon must fit, so "a/b:c" counts as a relative path
    // because of its slash, and so does a leading colon with nothing before it.
    if (colon != std::string_view::npos && colon > 0 &&
        std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return std::string(address);
    // A full address has returned by now, so a missing base only stops relative ones. The empty
    // result is what OpenPrivacyPolicy tests for.
    if (base.empty() || address.empty()) return "";
    std::string out(base);
    // Exactly one slash joins the two: "docs" or "docs/" with "/privacy.html" both give
    // "docs/privacy.html".
    if (out.back() != '/') out.push_back('/');
    while (!address.empty() && address.front() == '/') address.remove_prefix(1);
    out.append(address);
    return out;
}

// Does not set the skip-interstitial flag, unlike the store and share functions; the consent page
// sets it before calling.
bool PageActions::OpenPrivacyPolicy() {
    const std::string text = DependencyObject::Resources().LocalizedText(LocalizeResource::PrivactPolicyUri);
    auto* settings = DependencyContainer::Instance().Resolve<ProjectSettings>();
    // Settings are optional here: without them the base is empty, and only a text that carries its
    // own scheme can be opened.
    const std::string address = DocumentAddress(text, settings ? settings->DocumentBaseUri : std::string());
    if (address.empty()) {
        Logger::LogErrorFormat("pages: the privacy policy '{0}' has no address to open it at (no DocumentBaseUri)", text);
        return false;
    }
    return OpenUrl(address);
}

}  // namespace larkspur
