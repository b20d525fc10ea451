// The game page in a headless view tree over a whole game core: the real cooked templates, the
// real resource provider and sound mixer over the headless audio device, the advertising service
// over the simulated ad network on a stepped worker, and a small room of stand-in scenes whose
// pictures, targets and stories each test writes. The navigator builds the game's own dialogs
// (hint, camera, memo) in the tree from their templates and stands in for the other dialogs,
// recording what they were asked to show and answering from a script.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/ResourceProvider.h"
#include "assets/SoundMixer.h"
#include "model/GameModel.h"
#include "core/async/CompletionSource.h"
#include "core/services/INavigator.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/ScriptedAdPresenter.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessTextMeasurer.h"
#include "platform/native/INetworkReachability.h"
#include "platform/native/RecordingSystemServices.h"
#include "services/AdvertisingService.h"
#include "services/MainThread.h"
#include "services/RegionQuery.h"
#include "shell/game/GamePage.h"
#include "shell/navigation/Screen.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"
#include "shell/view/ViewTree.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing::game {

// --- the stand-in room -------------------------------------------------------------------------

struct FakeTarget {
    DirectionalState target;
    TapArea area;
};

struct FakeScene {
    std::vector<StateImage> images;  // empty: the Empty picture alone
    std::map<larkspur::Direction, std::vector<StateImage>> facing;  // a spot's pictures by facing, over `images`
    std::vector<FakeTarget> targets;  // offered in this order; a spot offers those of its facing
    AnimationType animation = AnimationType::None;
};

// Spot01 (four facings), Zoom01, Zoom02, Puzzle01 and Puzzle15 (the last puzzle).
struct FakeRoom {
    static inline std::map<State, FakeScene> scenes;
    // Every point a scene was asked about, in scene coordinates.
    static inline std::vector<GamePage::ScenePoint> asked;
    // The story of a tap; empty: a plain change to the tapped scene.
    static inline std::function<Task<void>(DirectionalState, StateBase&)> story;
    static inline int solvedCalls = 0;

    static void Reset() {
        scenes.clear();
        asked.clear();
        story = nullptr;
        solvedCalls = 0;
    }
    static SceneTable Table();
};

// --- the navigator -----------------------------------------------------------------------------

class TreeNavigator final : public INavigator {
public:
    struct Opened {
        int64_t atMs = 0;
        std::string path;
        std::any parameter;
    };

    explicit TreeNavigator(View& viewport) : viewport_(viewport) {}

    NavigatableBase* Current() const override { return current; }
    void NavigateTo(std::string_view path, std::any, bool, bool, InputHold held) override {
        navigations.emplace_back(path);
        pageChangeHold = std::move(held);
    }
    Task<std::optional<int32_t>> OpenAsync(std::string path, std::any parameter) override;
    Task<std::optional<int32_t>> OpenMessageAsync(LocalizeResource message, std::vector<LocalizeResource> options,
                                                  std::string sub) override;
    Task<std::optional<int32_t>> OpenMessageAsync(std::string message, std::vector<LocalizeResource> options,
                                                  std::string sub) override;
    bool IsLoading() const override { return false; }
    void SetIsLoading(bool) override {}
    TransitionViewBase& Transition() override { return transition; }

    // Closes the oldest stand-in dialog still open with `answer`; false when none is open.
    bool CloseStandIn(std::optional<int32_t> answer = std::nullopt);
    size_t OpenStandIns() const;
    // Paths of every dialog opened so far, the messages as "MessageDialog".
    std::vector<std::string> DialogPaths() const;
    std::vector<LocalizeResource> MessageKeys() const;
    // The dialog of the game's own that is open on top, or null.
    template <typename T>
    T* Top() const {
        for (size_t i = viewport_.ChildCount(); i-- > 0;)
            if (auto* d = viewport_.Child(i).GetBehaviour<T>(); d && !viewport_.Child(i).IsDestroyed()) return d;
        return nullptr;
    }

    NavigatableBase* current = nullptr;
    // Dialogs built from their templates in the tree; every other one is a stand-in.
    std::set<std::string> built{"Prefabs/Dialogs/HintDialog", "Prefabs/Dialogs/CaptureDialog",
                                "Prefabs/Dialogs/MemoDialog"};
    // Stand-ins close at once with the next scripted answer (a question's first option when none is
    // scripted), unless held: then a test closes them.
    bool holdStandIns = false;
    std::deque<std::optional<int32_t>> answers;
    std::vector<Opened> dialogs;
    std::vector<MessageRecord> messages;
    std::vector<std::string> navigations;
    InputHold pageChangeHold;  // what a real page change would keep until its page shows
    RecordingTransition transition;

private:
    struct OpenDialog {
        Subject<std::optional<int32_t>> close;
        Subscription subscription;
        bool closed = false;
    };
    Task<std::optional<int32_t>> StandIn(bool question);
    Task<std::optional<int32_t>> Build(std::string path, std::any parameter);

    View& viewport_;
    std::vector<std::unique_ptr<OpenDialog>> built_;
    std::deque<CompletionSource<std::optional<int32_t>>> standIns_;
};

// --- the world ---------------------------------------------------------------------------------

struct TimedSound {
    int64_t atMs;
    std::string path;
    bool music;    // started as the music, not as an effect
    bool audible;  // not muted
};

class GameShellWorld {
public:
    GameShellWorld();
    ~GameShellWorld();

    // One frame as the game loop runs it: SDK news, the clock, the tree (and its scheduler), the
    // ad network's turn; what was heard is noted with the time.
    void Frame();
    void Frames(int n);
    void AdvanceMs(int64_t ms);
    // Runs `task` to its end frame by frame; fails the test when it takes longer than `maxMs`.
    void Run(Task<void> task, int64_t maxMs = 60'000);
    int64_t NowMs() const { return world.scheduler.NowGameMs(); }

    // Creates the game page from its template as the navigator would and runs its first frame.
    GamePage& OpenPage();
    // A tap at a window pixel, routed in the next frame.
    void TapPixel(PixelPoint p);
    void TapView(const View& v);
    // A tap at the window pixel over scene point (x, y) of the picture.
    void TapScene(float x, float y);
    PixelPoint ScenePixel(float x, float y) const;
    // Frames until the page's redraws are over (at most two seconds).
    void Settle();

    // Opens a dialog through the navigator without waiting for it; it stays open until it closes.
    void OpenDialog(std::string_view path, std::any parameter = {});

    // Lets the advertising service start and its first video load.
    void InitializeAds();

    // The effects heard so far, in order (the music apart).
    std::vector<std::string> SoundPaths() const;
    void ClearSounds() { sounds.clear(); }

    TestWorld world{FakeRoom::Table()};

    // The adverts; they outlive the views.
    MainThread mainThread;
    NetworkSwitch network;
    SteppedAdWorker worker{[this] { return world.clock.RealTimeUs() / 1000; }};
    ScriptedAdPresenter presenter;
    SimulatedAdNetwork ads{worker, presenter, network, [this](std::function<void()> fn) { mainThread.Post(std::move(fn)); },
                           SimulatedAdNetworkOptions{100, 500, true, 720}};
    RecordingSystemServices system{"ja-JP"};
    RegionQuery region{system};
    AdvertisingService advertising{ads, mainThread, region, network};

    // The assets and the screen.
    FileAssetLoader assets{LARKSPUR_ASSET_DIR};
    HeadlessRenderer renderer;
    HeadlessTextMeasurer measurer;
    TextureCache textures{assets, renderer};
    BehaviourRegistry registry;
    TemplateLibrary library{assets, registry};
    HeadlessAudioDevice audio;
    ResourceProvider provider{assets, library, textures, audio};
    SoundMixer mixer{audio, [this](std::string_view path) { return provider.FindAudio(path); }};
    ViewTree tree{world.scheduler};
    View& viewport{tree.Root().CreateChild("Viewport")};
    TreeNavigator navigator{viewport};
    // What the root view registers for the game page, as its layout left them.
    CanvasScaler scaler;
    Viewport viewportService{&viewport};

    GamePage* page = nullptr;
    std::vector<TimedSound> sounds;
    TaskScope sequences;  // last: what the tests started ends before anything it uses

private:
    void RegisterAll();
};

}  // namespace larkspur::testing::game
