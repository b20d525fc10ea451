// Start-up on the headless backend: from making the game to the title page faded in, frames run
// back to back on a virtual 60 Hz clock. The wall time is the work the start-up costs; the
// counters say how many frames it takes and how long those frames last at 60 Hz, which is what a
// player waits on a device that keeps up.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/Composition.h"
#include "app/DesktopSdks.h"
#include "core/async/IClock.h"
#include "platform/ads/ScriptedAdPresenter.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessTextMeasurer.h"
#include "platform/native/RecordingSystemServices.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "shell/navigation/MainView.h"
#include "shell/startup/GameHost.h"

namespace larkspur {
namespace {

std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() / ("larkspur-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// range(0): loads per frame (0: the game's 8 ms budget per frame).
void BM_StartupToTitlePage(benchmark::State& state) {
    const FileAssetLoader assets(LARKSPUR_ASSET_DIR);
    const auto folder = BenchFolder();
    int64_t frames = 0;
    for (auto _ : state) {
        VirtualClock clock;
        HeadlessRenderer renderer;
        HeadlessTextMeasurer measurer;
        HeadlessAudioDevice audio;
        MemoryPreferenceStore store;
        RecordingSystemServices system("ja-JP");
        ScriptedAdPresenter presenter(1000);
        DesktopSdksOptions sdkOptions;
        sdkOptions.dataFolder = folder;
        sdkOptions.steppedAdNetwork = true;
        DesktopSdks sdks(system, presenter, sdkOptions);
        GameHostOptions options;
        options.region = "JP";
        options.content = RoomContent();
        options.randomSeed = 1;
        if (state.range(0) > 0) options.loadPacing = {static_cast<int>(state.range(0)), std::chrono::microseconds(0)};
        GameHost host(GameBackends{renderer, measurer, assets, audio, clock, store, system, sdks}, options);
        frames = 0;
        for (;;) {
            clock.Advance(VirtualClock::kFrameUs);
            host.RunFrame();
            if (host.NeedsRedraw()) host.Draw();
            ++frames;
            MainView* main = host.Navigator();
            if (host.Startup().phase != StartupStatus::Phase::Running && main && main->RunningNavigations() == 0 &&
                !main->transition->IsCovering())
                break;
            if (frames > 10'000) {
                state.SkipWithError("the title page never came");
                break;
            }
        }
        state.PauseTiming();
        host.Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["ms_at_60Hz"] = static_cast<double>(frames) * VirtualClock::kFrameUs / 1000.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToTitlePage)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace larkspur
