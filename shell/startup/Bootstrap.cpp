/*
 * Runs the start-up as one coroutine, which Start spawns after Awake has moved the long-lived
 * object out of the start-up screen. The services come up one after another, the main screen
 * replaces the start-up one, the resources load, and a first page is requested. The outcome goes
 * into `status` when one was given: the page requested, or the text of the exception that ended
 * the sequence.
 */
#include "shell/startup/Bootstrap.h"

#include <algorithm>
#include <stdexcept>

#include "core/names/PrefabNames.h"
#include "assets/ResourceProvider.h"
#include "assets/SoundMixer.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/services/INavigator.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "services/NativeService.h"
#include "shell/startup/Screens.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

PixelSize Bootstrap::RenderResolution(PixelSize screen) {
    // An empty or negative size comes back unchanged, which also keeps the division below from a
    // zero height.
    if (screen.height <= 0 || screen.width <= 0) return screen;
    // A 320 x 640 screen gets scale 2 and renders at 640 x 1280; for 1080 x 1920 the ratio is
    // below 1, so the scale stays 1.
    const float scale = std::max(1.0f, MaxHeight / static_cast<float>(screen.height));
    return {static_cast<int>(static_cast<float>(screen.width) * scale),
            static_cast<int>(static_cast<float>(screen.height) * scale)};
}

void Bootstrap::Awake() {
    // The long-lived object leaves the start-up screen, so unloading the screen spares it.
    if (dontDestloies && Tree() && dontDestloies->Parent() != &Tree()->Root()) dontDestloies->SetParent(Tree()->Root());
}

void Bootstrap::Start() { Spawn(RunAsync(), "start-up"); }

Task<void> Bootstrap::RunAsync() {
    try {
        // Thrown inside the try, so a missing record ends in the Failed phase like the other
        // exceptions caught below.
        if (!settings) throw std::logic_error("Bootstrap has no settings record");
        DependencyContainer::Instance().Register<ProjectSettings>(*settings);

        co_await Model().InitializeAsync();
        co_await Firebase().InitializeAsync();
        Native().Initialize();
        if (auto* mixer = CachedService<SoundMixer>()) mixer->Initialize();

        auto& screens = RequiredService<Screens>("Screens");
        co_await screens.LoadAdditiveAsync(std::string(SceneName));
        // This destroys the start-up screen's views; the coroutine goes on because Awake moved its
        // own view to the tree's root.
        co_await screens.UnloadAsync(std::string(StartupScreen));
        co_await NextFrame();

        Navigator().SetIsLoading(true);
        co_await RequiredService<ResourceProvider>("ResourceProvider").InitializeAsync();
        Navigator().SetIsLoading(false);

        // Empty means the player never answered; a stored no is an answer too and skips the
        // question.
        if (!Data().IsPersonalizable().has_value()) {
            if (Advertising().RequiredConsent()) {
                // The consent page carries the start-up on from here.
                Navigator().NavigateTo(PrefabNames::OptoutPage, {}, true, true);
                if (status) {
                    status->firstPage = PrefabNames::OptoutPage;
                    status->phase = StartupStatus::Phase::FirstPageRequested;
                }
                // Advertising is still uninitialised when the sequence ends here.
                co_return;
            }
            Data().SetIsPersonalizable(true);
        }
        co_await Advertising().InitializeAsync();
        Navigator().NavigateTo(PrefabNames::TitlePage, {}, true, true);
        if (status) {
            status->firstPage = PrefabNames::TitlePage;
            status->phase = StartupStatus::Phase::FirstPageRequested;
        }
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("start-up failed: {0}", e.what());
        if (status) {
            status->phase = StartupStatus::Phase::Failed;
            status->error = e.what();
        }
    }
}

}  // namespace larkspur
