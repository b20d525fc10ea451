/*
 * Builds the services in the constructor, publishes them in the dependency container through
 * Register, and brings SDK callbacks to the game through Frame. The container is handed references
 * to objects owned here or by the caller, so the destructor withdraws them before it destroys any
 * service.
 */
#include "services/GameServices.h"

#include "core/DependencyContainer.h"

namespace larkspur {

GameServices::GameServices(ISystemServices& system, IPlatformSdks& sdks, std::optional<std::string> region)
    : system_(system), sdks_(sdks), region_(system, std::move(region)) {
    advertising_ = std::make_unique<AdvertisingService>(sdks_.Ads(), sdks_.Main(), region_, sdks_.Network());
    firebase_ = std::make_unique<FirebaseService>(sdks_.Analytics(), sdks_.Main());
    native_ = std::make_unique<NativeService>(system_, sdks_.Share());
}

GameServices::~GameServices() {
    // Without a call to Register there is nothing to withdraw.
    if (registered_) {
        auto& c = DependencyContainer::Instance();
        c.Unregister<NativeService>(*native_);
        c.Unregister<AdvertisingService>(*advertising_);
        c.Unregister<IAnalyticsService>(*firebase_);
        c.Unregister<FirebaseService>(*firebase_);
        c.Unregister<INetworkReachability>(sdks_.Network());
        c.Unregister<ISystemServices>(system_);
        c.Unregister<IPlatformSdks>(sdks_);
    }
    // Released in the reverse order of their construction.
    native_.reset();
    firebase_.reset();
    advertising_.reset();
}

void GameServices::Register() {
    auto& c = DependencyContainer::Instance();
    c.Register<FirebaseService>(*firebase_);
    c.Register<IAnalyticsService>(*firebase_);
    c.Register<AdvertisingService>(*advertising_);
    c.Register<NativeService>(*native_);
    c.Register<INetworkReachability>(sdks_.Network());
    c.Register<ISystemServices>(system_);
    c.Register<IPlatformSdks>(sdks_);
    registered_ = true;
}

void GameServices::Frame() {
    // The SDK step comes first, so a callback it posts runs in the Drain below, in this frame
    // rather than the next.
    sdks_.Frame();
    sdks_.Main().Drain();
}

}  // namespace larkspur
