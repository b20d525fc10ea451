// The game's three platform services over whatever SDKs the platform has: advertising, analytics
// with the remote values, and the native calls, with the region they ask about. The host creates
// one after the game model, registers it, and calls Frame() once per frame before the scheduler
// runs. The SDKs themselves come from the caller (IPlatformSdks).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/native/ISystemServices.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "services/IPlatformSdks.h"
#include "services/NativeService.h"
#include "services/RegionQuery.h"

namespace larkspur {

class GameServices {
public:
    // `system` and `sdks` must outlive this object. `region`: a checked two-letter code that
    // overrides the locale's.
    GameServices(ISystemServices& system, IPlatformSdks& sdks, std::optional<std::string> region = std::nullopt);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Registers FirebaseService (also as IAnalyticsService), AdvertisingService, NativeService,
    // INetworkReachability, ISystemServices and IPlatformSdks; the destructor takes them out again.
    void Register();
    // Once per frame, before the scheduler: SDK events reach the game here.
    void Frame();

    MainThread& Main() { return sdks_.Main(); }
    IPlatformSdks& Sdks() { return sdks_; }
    AdvertisingService& Advertising() { return *advertising_; }
    FirebaseService& Firebase() { return *firebase_; }
    NativeService& Native() { return *native_; }

private:
    ISystemServices& system_;
    IPlatformSdks& sdks_;
    RegionQuery region_;
    std::unique_ptr<AdvertisingService> advertising_;
    std::unique_ptr<FirebaseService> firebase_;
    std::unique_ptr<NativeService> native_;
    bool registered_ = false;
};

}  // namespace larkspur
