// The platform services of a desktop run, put together: the main-thread queue, the network
// switch, the simulated ad network, the local analytics, the clipboard share sheet, the region,
// and the three services on top. The program creates one after the game model, registers it, and
// calls Frame() once per frame before the scheduler runs. The screen side (system services and
// the advert presenter) comes from the backend and the view tree.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdWorker.h"
#include "platform/ads/IAdPresenter.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/native/ClipboardShareSheet.h"
#include "platform/native/INetworkReachability.h"
#include "platform/native/ISystemServices.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "services/MainThread.h"
#include "services/NativeService.h"
#include "services/RegionQuery.h"

namespace larkspur {

struct DesktopServicesOptions {
    std::filesystem::path dataFolder;
    std::optional<std::filesystem::path> remoteConfigFile;  // instead of remote-config.json in the data folder
    std::optional<std::string> region;                      // a checked two-letter code, over the locale's
    bool online = true;
    bool fill = true;
    // The ad network works on the main thread, one step per frame, timed by the scheduler's real
    // clock: the same run twice gives the same adverts at the same moments (for a stepped clock).
    bool steppedAdNetwork = false;
    SimulatedAdNetworkOptions ads;
    // The system's share sheet, where it has one (a browser's); null: the clipboard stands in.
    IShareSheet* shareSheet = nullptr;
};

class DesktopServices {
public:
    // `system` and `presenter` must outlive this object.
    DesktopServices(ISystemServices& system, IAdPresenter& presenter, DesktopServicesOptions options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Registers FirebaseService (also as IAnalyticsService), AdvertisingService, NativeService,
    // INetworkReachability and ISystemServices; the destructor takes them out again.
    void Register();
    // Once per frame, before the scheduler: SDK events reach the game here.
    void Frame();

    MainThread& Main() { return mainThread_; }
    NetworkSwitch& Network() { return network_; }
    SimulatedAdNetwork& AdNetwork() { return *adNetwork_; }
    LocalAnalytics& Analytics() { return analytics_; }
    AdvertisingService& Advertising() { return *advertising_; }
    FirebaseService& Firebase() { return *firebase_; }
    NativeService& Native() { return *native_; }

private:
    ISystemServices& system_;
    MainThread mainThread_;  // first: whatever SDK work is still out posts here until the end
    NetworkSwitch network_;
    std::unique_ptr<IAdWorker> worker_;
    SteppedAdWorker* steppedWorker_ = nullptr;
    std::unique_ptr<SimulatedAdNetwork> adNetwork_;
    LocalAnalytics analytics_;
    ClipboardShareSheet shareSheet_;
    RegionQuery region_;
    std::unique_ptr<AdvertisingService> advertising_;
    std::unique_ptr<FirebaseService> firebase_;
    std::unique_ptr<NativeService> native_;
    bool registered_ = false;
};

}  // namespace larkspur
