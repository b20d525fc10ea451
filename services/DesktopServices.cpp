/*
 * Builds the services of a desktop run in dependency order: worker, ad network, then the services
 * that use them. SDK events flow from the worker through the network into the main-thread queue,
 * which Frame empties. Register publishes the services in the global container, and the destructor
 * withdraws them before taking the objects down in reverse.
 */
#include "services/DesktopServices.h"

#include "core/DependencyContainer.h"
#include "core/async/Scheduler.h"

namespace larkspur {

DesktopServices::DesktopServices(ISystemServices& system, IAdPresenter& presenter, DesktopServicesOptions options)
    : system_(system),
      network_(options.online),
      analytics_(network_, LocalAnalyticsOptions{options.dataFolder, options.remoteConfigFile, {}}),
      shareSheet_(system),
      region_(system, options.region) {
    if (options.steppedAdNetwork) {
        // The scheduler's clock counts microseconds and the worker gets milliseconds: 5,000,000
        // becomes 5000.
        auto stepped =
            std::make_unique<SteppedAdWorker>([] { return Scheduler::Current().Now(TimeBase::Real) / 1000; });
        // Kept as a plain pointer because worker_ knows just the interface, and Frame needs
        // RunDue.
        steppedWorker_ = stepped.get();
        worker_ = std::move(stepped);
    } else {
        worker_ = std::make_unique<ThreadAdWorker>();
    }
    // The top-level switch wins over a fill value set inside options.ads.
    options.ads.fill = options.fill;
    adNetwork_ = std::make_unique<SimulatedAdNetwork>(
        *worker_, presenter, network_, [this](std::function<void()> fn) { mainThread_.Post(std::move(fn)); },
        options.ads);
    advertising_ = std::make_unique<AdvertisingService>(*adNetwork_, mainThread_, region_, network_);
    firebase_ = std::make_unique<FirebaseService>(analytics_, mainThread_);
    native_ = std::make_unique<NativeService>(system_, options.shareSheet ? *options.shareSheet : shareSheet_);
}

DesktopServices::~DesktopServices() {
    // An object that was not registered must leave the container alone.
    if (registered_) {
        auto& c = DependencyContainer::Instance();
        c.Unregister<NativeService>(*native_);
        c.Unregister<AdvertisingService>(*advertising_);
        c.Unregister<IAnalyticsService>(*firebase_);
        c.Unregister<FirebaseService>(*firebase_);
        c.Unregister<INetworkReachability>(network_);
        c.Unregister<ISystemServices>(system_);
    }
    // The services go before the network and the worker they listen to.
    native_.reset();
    firebase_.reset();
    advertising_.reset();
    adNetwork_.reset();
    worker_.reset();
}

void DesktopServices::Register() {
    auto& c = DependencyContainer::Instance();
    c.Register<FirebaseService>(*firebase_);
    c.Register<IAnalyticsService>(*firebase_);
    c.Register<AdvertisingService>(*advertising_);
    c.Register<NativeService>(*native_);
    c.Register<INetworkReachability>(network_);
    c.Register<ISystemServices>(system_);
    registered_ = true;
}

void DesktopServices::Frame() {
    // The worker steps before the queue is drained, so events it posts arrive in the same frame.
    // With the threaded worker the pointer is null.
    if (steppedWorker_) steppedWorker_->RunDue();
    mainThread_.Drain();
}

}  // namespace larkspur
