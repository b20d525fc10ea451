// The whole game for one set of platform backends: the scheduler, the view tree, the saved game,
// the game model, the resource provider, the sound mixer, the platform services, the behaviour
// classes and the screens, all created and registered in the order the start-up needs, and the
// start-up screen loaded. The frame loop of the program (or a test) then only runs frames, draws
// when asked, and passes on input, the back key, pauses and screen changes.
//
// The host builds nothing of a platform: the backends, the SDKs under the services, the scenes
// and the classes beyond the shell's own all come from the caller (app/ composes them).
//
//     GameHost host(backends, options);
//     while (running) {
//         host.RunFrame();
//         if (host.NeedsRedraw()) host.Draw();
//         if (!host.HasPendingWork()) /* sleep until input, host.NextWakeUs() or a wake call */;
//     }
//     host.Shutdown();  // flushes the saved game
//
// One host at a time: it owns the service registry while it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/ResourceProvider.h"
#include "core/Enums.h"
#include "core/ProjectSettings.h"
#include "model/SceneRegistration.h"
#include "platform/IAssetLoader.h"
#include "platform/IAudio.h"
#include "core/async/IClock.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRenderer.h"
#include "platform/ITextMeasurer.h"
#include "platform/native/ISystemServices.h"
#include "services/GameServices.h"
#include "services/IPlatformSdks.h"
#include "shell/navigation/BackKey.h"
#include "shell/navigation/Screen.h"
#include "shell/pages/StartupNotices.h"
#include "shell/startup/SaveWatch.h"
#include "shell/startup/Bootstrap.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

class BehaviourRegistry;
class DataModel;
class GameModel;
class INavigator;
class IScreenCapture;
class MainView;
class RandomGenerator;
class Scheduler;
class Screens;
class SoundMixer;
class TemplateLibrary;
class TextureCache;
class ViewTree;

// What the game runs on. Everything must outlive the host.
struct GameBackends {
    IRenderer& renderer;
    const ITextMeasurer& textMeasurer;
    const IAssetLoader& assets;
    IAudioDevice& audio;
    IClock& clock;
    IPreferenceStore& store;
    ISystemServices& system;
    // The advertising, analytics and share SDKs under the game's services.
    IPlatformSdks& sdks;
    // Optional: the share buttons' screen capture.
    IScreenCapture* screenCapture = nullptr;
};

// What the game is about, given by the composition root: the shell knows the scenes and the
// boards only through this.
struct GameContent {
    SceneTable scenes;
    std::function<void(BehaviourRegistry&)> registerClasses;
};

struct GameHostOptions {
    // The window, in window pixels; the safe area inside it (top-left origin, y down), or the
    // whole window.
    PixelSize window{720, 1280};
    std::optional<PixelRect> safeArea;
    ProjectSettings settings;
    // A checked two-letter region that overrides the locale's (for the consent question).
    std::optional<std::string> region;
    // The room: its scenes, and the classes its templates name beyond the shell's own (the
    // boards and their buttons).
    GameContent content;
    // The system language, which a first start takes as the game's; nothing: from the locale.
    std::optional<Language> deviceLanguage;
    // The generator's seed; nothing: the low 32 bits of the current time in ticks.
    std::optional<uint32_t> randomSeed;
    LoadPacing loadPacing;
    // The screen the game opens with: the start-up screen, or "Main" to open the main screen on
    // its own (it then goes through the start-up screen by itself).
    std::string firstScreen = std::string(Bootstrap::StartupScreen);
    // What the player is told once, on the first title page (a damaged saved game, no sound).
    std::vector<StartupNotice> notices;
    // What a yes to the title page's "quit?" does; empty where the system owns that choice (a
    // phone, which then gets the back key there: Back() says ForSystem).
    std::function<void()> quit;
    // Called with the registry after the game's classes are in and before anything is loaded:
    // tests and tools add their own classes here.
    std::function<void(BehaviourRegistry&)> registerExtraBehaviours;
};

class GameHost {
public:
    GameHost(GameBackends backends, GameHostOptions options);
    // Tears everything down without flushing: what Shutdown() did not commit is lost, as if the
    // game had been killed.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // --- the frame loop ---
    void RunFrame();
    bool NeedsRedraw() const;
    void Draw();
    // Whether the next frame has something to do at once (a wait due, a tween, an SDK event);
    // when false, the loop may sleep until input arrives or NextWakeUs() passes.
    bool HasPendingWork() const;
    // Microseconds until the next timed wait of the game is due, or -1 when none is.
    int64_t NextWakeUs() const;
    // Called from any thread when an SDK event was posted for the main thread.
    void SetWakeHandler(std::function<void()> wake);

    // --- the platform's news ---
    // Pointer input in window pixels; it is routed in the next frame.
    void PostPointer(const PointerEvent& event);
    void SetApplicationPaused(bool paused);
    // Escape or the phone's back key: the navigator decides what it does (MainView::Back).
    BackKeyResult Back();
    void Resize(PixelSize window, std::optional<PixelRect> safeArea = std::nullopt);
    // Flushes the saved game and ends every sequence; the host stays until destroyed. Idempotent.
    void Shutdown();
    // Commits what the saved game holds, unless a player action is still writing (it commits at
    // its end): for the system's "the app is leaving". Nothing after the teardown.
    void SaveNow();
    bool IsShutDown() const { return shutDown_; }

    // --- what the program, the tests and the debug tools look at ---
    ViewTree& Tree() { return *tree_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    BehaviourRegistry& Registry() { return *registry_; }
    TemplateLibrary& Templates() { return *templates_; }
    ResourceProvider& Resources() { return *resources_; }
    DataModel& Data() { return *data_; }
    GameModel& Model() { return *model_; }
    SoundMixer& Sound() { return *sound_; }
    GameServices& PlatformServices() { return *services_; }
    Screens& GetScreens() { return *screens_; }
    // The root view once the main screen is loaded, else null.
    MainView* Navigator() const;
    const StartupStatus& Startup() const { return status_; }
    const ProjectSettings& Settings() const { return settings_; }
    // The rendering resolution the layout works in (at least 1280 pixels high).
    PixelSize RenderSize() const { return renderSize_; }
    const ScreenMetrics& Metrics() const { return metrics_; }

    static Language LanguageOfLocale(std::string_view locale);

private:
    void CreateServices();
    void DefineScreens();
    void UpdateMetrics(PixelSize window, std::optional<PixelRect> safeArea);
    void TearDown();
    void TellPlayer(LocalizeResource message);
    static Task<void> ShowNoticeAsync(INavigator* navigator, LocalizeResource message);

    GameBackends backends_;
    GameHostOptions options_;
    ProjectSettings settings_;
    StartupStatus status_;
    ScreenMetrics metrics_;
    PixelSize renderSize_;
    bool shutDown_ = false;
    bool tornDown_ = false;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<BehaviourRegistry> registry_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ViewTree> tree_;
    std::unique_ptr<Screens> screens_;
    std::unique_ptr<DataModel> data_;
    std::unique_ptr<GameModel> model_;
    std::unique_ptr<ResourceProvider> resources_;
    std::unique_ptr<RandomGenerator> random_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<SoundMixer> sound_;
    StartupNotices notices_;
    std::unique_ptr<SaveWatch> saveWatch_;
};

}  // namespace larkspur
