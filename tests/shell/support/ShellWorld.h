// The whole game on the headless backend, as the program runs it: a GameHost over the cooked
// assets, a real saved game in a temporary folder, the desktop SDKs with a stepped ad network
// and a scripted advert presenter, a virtual clock stepped one 60 Hz frame at a time. Taps travel
// the same path as on a screen (window pixels, routed in the next frame).
//
//     ShellWorld w;
//     w.Boot();                                  // start-up up to the first page, fade done
//     w.TapView(*w.Find("Main/UI/Viewport/TitlePage/Art/NewGame"));
//     w.Settle();
//
// Templates written in a test (`options.templates`) are checked and kept before the start-up
// reads its own, so a test page can stand in for a real one by taking its path.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Composition.h"
#include "app/DesktopSdks.h"
#include "platform/ads/ScriptedAdPresenter.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessTextMeasurer.h"
#include "platform/native/RecordingSystemServices.h"
#include "shell/navigation/MainView.h"
#include "shell/startup/GameHost.h"
#include "shell/view/ViewTree.h"
#include "tests/shell/support/MemoryAssets.h"
#include "tests/shell/view/ViewTestSupport.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {

inline std::filesystem::path CookedAssetFolder() { return LARKSPUR_ASSET_DIR; }

struct ShellWorldOptions {
    PixelSize window{720, 1280};
    std::optional<PixelRect> safeArea;  // window pixels, top-left origin
    std::string locale = "ja-JP";
    // A region where no consent is asked by default; "FR" asks for it.
    std::optional<std::string> region = std::string("JP");
    bool online = true;
    bool fill = true;
    // Shown adverts close by themselves after this much real time; nothing: only by CloseAdvert().
    std::optional<int64_t> advertCloseAfterMs = 1000;
    // Loads per frame, so every run takes the same frames.
    LoadPacing loadPacing{8, std::chrono::microseconds(0)};
    // Extra behaviour classes of the test.
    std::function<void(BehaviourRegistry&)> registerBehaviours;
    // Templates by path, checked and kept before the start-up loads its own.
    std::vector<std::pair<std::string, std::string>> templates;
    ProjectSettings settings = TestSettings();
    std::string firstScreen = "Bootstrap";
    // Runs once, before the game is first made: replace or hide assets, write a saved game.
    std::function<void(OverlayAssets&, IPreferenceStore&)> prepare;
    // Wraps the saved game each time it is opened (after `prepare`): a store that fails on demand.
    std::function<std::unique_ptr<IPreferenceStore>(std::unique_ptr<IPreferenceStore>)> wrapStore;

    static ProjectSettings TestSettings();
};

class ShellWorld {
public:
    explicit ShellWorld(ShellWorldOptions options = {});
    ~ShellWorld();
    ShellWorld(const ShellWorld&) = delete;
    ShellWorld& operator=(const ShellWorld&) = delete;

    // --- time ---
    // One frame as the program runs it: the host's frame (SDK news, scheduler, input,
    // behaviours, tweens), then the stepped ad network's turn, then drawing when asked.
    void Frame();
    void Frames(int n);
    void AdvanceMs(int64_t ms);
    int64_t NowMs() const;
    // Frames until `done` holds; false (and a test failure naming `what`) after `maxMs`.
    bool RunUntil(const std::function<bool()>& done, int64_t maxMs = 30'000, std::string_view what = "condition");
    // Runs `task` to its end frame by frame.
    void Run(Task<void> task, int64_t maxMs = 60'000);

    // --- the game ---
    // The start-up up to its first page, and until that page has faded in.
    void Boot(int64_t maxMs = 30'000);
    // Frames until no page change runs and the transition is down.
    void Settle(int64_t maxMs = 30'000);
    // Shuts the game down cleanly (saved game flushed) and starts it again on the same data.
    void Restart();

    GameHost& Host() { return *host; }
    MainView& Main() const;
    NavigatableBase* CurrentPage() const { return Main().Current(); }
    template <typename T>
    T* CurrentPageAs() const {
        return dynamic_cast<T*>(CurrentPage());
    }

    // --- the screen ---
    // A view by path from the tree's root ("Main/UI/Viewport/..."), or null.
    View* Find(std::string_view path) const;
    PixelPoint CenterOf(const View& view) const;
    void Press(PixelPoint p);
    void Release(PixelPoint p);
    // Down and up at one place, then the frame that routes them.
    void Tap(PixelPoint p);
    void TapView(const View& view);
    bool CloseAdvert() { return presenter.TapClose(); }

    // Sounds started since the world began (or since ClearSounds), effects and music, by path.
    std::vector<std::string> Sounds();
    std::vector<HeadlessAudioDevice::Played> Played();
    void ClearSounds();

    // The host's backends, kept by the world.
    ShellWorldOptions options;
    TempDir dir;
    LogCapture log;
    VirtualClock clock;
    HeadlessRenderer renderer;
    HeadlessTextMeasurer measurer;
    // The cooked folder; a test may replace or hide files before the world opens (see `options.prepare`).
    OverlayAssets assets{CookedAssetFolder()};
    HeadlessAudioDevice audio;
    RecordingSystemServices system;
    ScriptedAdPresenter presenter;
    std::unique_ptr<IPreferenceStore> store;
    std::unique_ptr<DesktopSdks> sdks;
    std::unique_ptr<GameHost> host;

private:
    void Open();
    void Collect();
    std::vector<HeadlessAudioDevice::Played> played_;
    bool prepared_ = false;
};

}  // namespace larkspur::testing
