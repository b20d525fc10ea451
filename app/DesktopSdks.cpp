/*
 * Wires up the simulated ad network, local analytics and sharing, with either a ThreadAdWorker or
 * a worker stepped by Frame. What the ad network calls back goes through the mainThread_ queue.
 */
#include "app/DesktopSdks.h"

#include "core/async/Scheduler.h"

namespace larkspur {

DesktopSdks::DesktopSdks(ISystemServices& system, IAdPresenter& presenter, DesktopSdksOptions options)
    : presenter_(presenter),
      network_(options.online),
      analytics_(network_, LocalAnalyticsOptions{options.dataFolder, options.remoteConfigFile, {}}),
      clipboard_(system),
      share_(options.shareSheet) {
    if (options.steppedAdNetwork) {
        auto stepped =
            std::make_unique<SteppedAdWorker>([] { return Scheduler::Current().Now(TimeBase::Real) / 1000; });
        // worker_ has only the interface's type, so this plain pointer is kept for Frame to call
        // RunDue; it stays null with the other worker.
        steppedWorker_ = stepped.get();
        worker_ = std::move(stepped);
    } else {
        worker_ = std::make_unique<ThreadAdWorker>();
    }
    // options.fill wins over a fill already set in options.ads.
    options.ads.fill = options.fill;
    adNetwork_ = std::make_unique<SimulatedAdNetwork>(
        *worker_, presenter, network_, [this](std::function<void()> fn) { mainThread_.Post(std::move(fn)); },
        options.ads);
}

DesktopSdks::~DesktopSdks() {
    // The network goes before the worker whose jobs it gave out.
    adNetwork_.reset();
    worker_.reset();
}

void DesktopSdks::Frame() {
    if (steppedWorker_) steppedWorker_->RunDue();
}

void DesktopSdks::WindowResized(PixelSize window) { adNetwork_->SetScreenWidth(static_cast<float>(window.width)); }

}  // namespace larkspur
