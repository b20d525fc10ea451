// The desktop's stand-ins for a phone's SDKs, all local and real: the simulated ad network (its
// adverts drawn by the given presenter), the analytics log and remote configuration in the data
// folder, sharing through the clipboard, a network switch, and the main-thread queue their
// callbacks come back through. The web page uses them too, with the browser's share sheet; a phone
// build brings its own IPlatformSdks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/ads/AdWorker.h"
#include "platform/ads/IAdPresenter.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/native/ClipboardShareSheet.h"
#include "platform/native/INetworkReachability.h"
#include "platform/native/ISystemServices.h"
#include "services/IPlatformSdks.h"
#include "services/MainThread.h"

namespace larkspur {

struct DesktopSdksOptions {
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> remoteConfigFile;  // instead of remote-config.json in the data folder
    bool online = true;
    bool fill = true;
    // The ad network works on the main thread, one step per frame, timed by the scheduler's real
    // clock: the same run twice gives the same adverts at the same moments (for a stepped clock).
    bool steppedAdNetwork = false;
    SimulatedAdNetworkOptions ads;
    // The system's own share sheet, where it has one (a browser's); null: the clipboard stands in.
    IShareSheet* shareSheet = nullptr;
};

class DesktopSdks final : public IPlatformSdks {
public:
    // `system` and `presenter` must outlive this object; so must this object the services on it.
    DesktopSdks(ISystemServices& system, IAdPresenter& presenter, DesktopSdksOptions options);
    ~DesktopSdks() override;
    DesktopSdks(const DesktopSdks&) = delete;
    DesktopSdks& operator=(const DesktopSdks&) = delete;

    IAdNetwork& Ads() override { return *adNetwork_; }
    IAnalyticsSdk& Analytics() override { return analytics_; }
    IShareSheet& Share() override { return share_ ? *share_ : clipboard_; }
    INetworkReachability& Network() override { return network_; }
    MainThread& Main() override { return mainThread_; }
    void Frame() override;
    void WindowResized(PixelSize window) override;
    bool TakeBackKey() override { return presenter_.CloseOnBack(); }

    NetworkSwitch& Switch() { return network_; }
    SimulatedAdNetwork& AdNetwork() { return *adNetwork_; }
    LocalAnalytics& LocalLog() { return analytics_; }

private:
    IAdPresenter& presenter_;
    MainThread mainThread_;  // before the SDKs: whatever work is still out posts here until the end
    NetworkSwitch network_;
    std::unique_ptr<IAdWorker> worker_;
    SteppedAdWorker* steppedWorker_ = nullptr;
    std::unique_ptr<SimulatedAdNetwork> adNetwork_;
    LocalAnalytics analytics_;
    ClipboardShareSheet clipboard_;
    IShareSheet* share_;
};

}  // namespace larkspur
