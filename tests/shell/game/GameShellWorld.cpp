/*
 * Drives the game page in tests frame by frame, with scripted scenes and dialogs around real
 * services. A test fills the static room data, constructs the world, opens the page and posts
 * taps; Frame() is where time moves, so waits, tasks and taps all end up in it. A tap that reaches
 * a scene is recorded, and the scene's handler runs the test's story or a plain state change. The
 * room data and the service container are process-wide: the room keeps its content until
 * FakeRoom::Reset(), while a new world empties and refills the container.
 */
#include "tests/shell/game/GameShellWorld.h"

#include <stdexcept>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "core/DependencyContainer.h"
#include "shell/game/GameResources.h"
#include "shell/startup/BehaviourRegistration.h"

namespace larkspur::testing::game {

// --- the stand-in room -------------------------------------------------------------------------

namespace {

// Holds no scene data of its own: pictures and targets are looked up in FakeRoom on each call, so
// a test may rewrite a scene while its node is alive.
template <State S, bool Puzzle>
class FakeNode final : public std::conditional_t<Puzzle, PuzzleBase, StateBase> {
public:
    FakeNode() {
        if (S == State::Spot01) this->UseCompassDirections();
    }
    larkspur::State State() const override { return S; }
    StateImage GetBaseImage() const override {
        const auto& images = Images();
        return images.empty() ? StateImage::Empty : images.front();
    }
    std::vector<StateImage> GetImages() override {
        const auto& images = Images();
        return images.empty() ? std::vector<StateImage>{StateImage::Empty} : images;
    }
    std::vector<DirectionalState> GetTransitableStates() override {
        std::vector<DirectionalState> offered;
        // Rebuilt on each call, or areas from an earlier facing would stay in the map. A target
        // listed twice is offered twice but keeps only the later area.
        this->tapAreas.clear();
        for (const auto& t : Scene().targets) {
            // With one target for the current facing and one for another, a spot offers the first
            // alone; a node without directions offers both.
            if (!this->directions.empty() && t.target.Direction != this->Direction()) continue;
            offered.push_back(t.target);
            this->tapAreas[t.target] = t.area;
        }
        return offered;
    }
    DirectionalState GetNextState(int32_t x, int32_t y) override {
        // Recorded before the base class resolves the point, so taps that hit no target are listed
        // too.
        FakeRoom::asked.push_back({x, y});
        return StateBase::GetNextState(x, y);
    }
    AnimationType GetAnimation() override { return Scene().animation; }

private:
    // The map's operator[] adds an empty scene for a state the test never described, so such a
    // node shows the Empty picture and offers no targets.
    static const FakeScene& Scene() { return FakeRoom::scenes[S]; }
    const std::vector<StateImage>& Images() const {
        const auto& scene = Scene();
        // An entry for the facing wins even when its list is empty: the node then shows Empty and
        // does not fall back to the scene's general images.
        if (auto it = scene.facing.find(this->Direction()); it != scene.facing.end()) return it->second;
        return scene.images;
    }
};

class FakeHandler final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    Task<void> TransitAsync(DirectionalState target, StateBase& next) override {
        // A story replaces the plain change entirely, so one that wants the scene to change must
        // change the model itself.
        if (FakeRoom::story) {
            co_await FakeRoom::story(target, next);
            co_return;
        }
        Model().ChangeState(next.State());
    }
    // As the puzzle handlers do: back to the close-up, without a fade.
    Task<void> SolvedAsync() override {
        ++FakeRoom::solvedCalls;
        Model().GoBack(true);
        co_return;
    }
};

template <State S, bool Puzzle = false>
SceneRegistration Fake() {
    return {S, []() -> std::unique_ptr<StateBase> { return std::make_unique<FakeNode<S, Puzzle>>(); },
            [](StateBase& n) -> std::unique_ptr<TransitionBase> { return std::make_unique<FakeHandler>(n); }};
}

}  // namespace

SceneTable FakeRoom::Table() {
    SceneTable table;
    table.push_back(Fake<State::Spot01>());
    table.push_back(Fake<State::Zoom01>());
    table.push_back(Fake<State::Zoom02>());
    table.push_back(Fake<State::Puzzle01, true>());
    table.push_back(Fake<State::Puzzle15, true>());
    return table;
}

// --- the navigator -----------------------------------------------------------------------------

Task<std::optional<int32_t>> TreeNavigator::OpenAsync(std::string path, std::any parameter) {
    // The log takes copies, because path and parameter are moved into Build() next.
    dialogs.push_back({testing::NowMs(), path, parameter});
    if (built.count(path)) co_return co_await Build(std::move(path), std::move(parameter));
    co_return co_await StandIn(false);
}

Task<std::optional<int32_t>> TreeNavigator::OpenMessageAsync(LocalizeResource message,
                                                             std::vector<LocalizeResource> options, std::string sub) {
    // A message is logged twice, with its text here and as a dialog path below, so DialogPaths()
    // keeps messages and other dialogs in one order.
    messages.push_back({testing::NowMs(), message, std::string(EnumName(message)), options, sub});
    dialogs.push_back({testing::NowMs(), std::string(PrefabNames::MessageDialog), {}});
    co_return co_await StandIn(!options.empty());
}

Task<std::optional<int32_t>> TreeNavigator::OpenMessageAsync(std::string message,
                                                             std::vector<LocalizeResource> options, std::string sub) {
    messages.push_back({testing::NowMs(), std::nullopt, message, options, sub});
    dialogs.push_back({testing::NowMs(), std::string(PrefabNames::MessageDialog), {}});
    co_return co_await StandIn(!options.empty());
}

Task<std::optional<int32_t>> TreeNavigator::StandIn(bool question) {
    if (!holdStandIns) {
        if (!answers.empty()) {
            auto answer = answers.front();
            answers.pop_front();
            co_return answer;
        }
        co_return question ? std::optional<int32_t>(0) : std::nullopt;
    }
    CompletionSource<std::optional<int32_t>> done;
    // The queued copy shares its completion with the local one, so CloseStandIn() can wake this
    // waiter.
    standIns_.push_back(done);
    co_return co_await done.WaitAsync();
}

bool TreeNavigator::CloseStandIn(std::optional<int32_t> answer) {
    while (!standIns_.empty()) {
        auto next = standIns_.front();
        standIns_.pop_front();
        // An entry that is already completed refuses the result and is dropped, and the loop goes
        // on to the next, so one answer closes at most one dialog.
        if (next.TrySetResult(answer)) return true;
    }
    return false;
}

size_t TreeNavigator::OpenStandIns() const {
    size_t n = 0;
    for (const auto& s : standIns_)
        if (!s.IsCompleted()) ++n;
    return n;
}

// As the game's navigator does: the dialog is the last child of the viewport, it closes through
// its Close subject, and all but the silent ones close with the close sound.
Task<std::optional<int32_t>> TreeNavigator::Build(std::string path, std::any parameter) {
    View& view = InstantiatePrefab(path, viewport_);
    auto* dialog = view.GetBehaviour<DialogBase>();
    if (!dialog) throw std::runtime_error(path + " has no dialog on its root");
    // Held by pointer so its address survives growth of the vector: the dialog keeps a pointer to
    // the close subject and the callback a reference to the whole entry.
    auto& open = *built_.emplace_back(std::make_unique<OpenDialog>());
    dialog->SetClose(&open.close);
    dialog->SetParameter(std::move(parameter));
    // Worked out now, because the view is destroyed before the callback decides about the sound.
    const bool silent = dynamic_cast<ISupressCloseSoundDialog*>(dialog) != nullptr;
    CompletionSource<std::optional<int32_t>> done;
    Ref<View> ref = view.GetRef();
    open.subscription = open.close.Subscribe([&open, ref, done, silent](const std::optional<int32_t>& result) mutable {
        // A second close, such as a double tap on the button, must not destroy the view or play
        // the sound again.
        if (open.closed) return;
        open.closed = true;
        if (View* v = ref.Get()) v->Destroy();
        done.TrySetResult(result);
        if (!silent) DependencyObject::Sound().PlaySound(AudioNames::Close);
    });
    co_return co_await done.WaitAsync();
}

std::vector<std::string> TreeNavigator::DialogPaths() const {
    std::vector<std::string> out;
    for (const auto& d : dialogs) out.push_back(d.path);
    return out;
}

// Messages given as plain text have no key and are skipped, so positions here need not match those
// in `messages`.
std::vector<LocalizeResource> TreeNavigator::MessageKeys() const {
    std::vector<LocalizeResource> keys;
    for (const auto& m : messages)
        if (m.key) keys.push_back(*m.key);
    return keys;
}

// --- the world ---------------------------------------------------------------------------------

GameShellWorld::GameShellWorld() {
    GamePage::SetDebugShowTapAreas(false);
    world.settings.AndroidAdMobBannerId = "banner-unit";
    world.settings.AndroidAdMobInterstitialId = "interstitial-unit";
    world.settings.AndroidAdMobMovieId = "video-unit";

    RegisterShellBehaviours(registry);
    RegisterPageBehaviours(registry);
    RegisterGameBehaviours(registry);

    tree.SetTextMeasurer(&measurer);
    tree.SetTextureCache(&textures);
    tree.SetDefaultFont("Fonts/Antonio-Regular");

    // The container is filled before the provider loads and the mixer starts, and the behaviours
    // above are registered before any template is instantiated.
    RegisterAll();
    provider.SetPacing(LoadPacing{0, std::chrono::microseconds(0)});
    Run(provider.InitializeAsync());
    provider.ChangeLanguage(world.data->Language());
    mixer.Initialize();
    world.NewGame();
}

GameShellWorld::~GameShellWorld() {
    // Tasks started by tests stop first, so none resumes on a view that is being destroyed.
    sequences.CancelAll();
    // The views go first, while everything they reach is still there.
    for (size_t i = 0; i < viewport.ChildCount(); ++i) viewport.Child(i).Destroy();
    // Gives the tree one more turn to finish the destruction while the services still exist.
    Frame();
    GamePage::SetDebugShowTapAreas(false);
}

// The core's services, with the real provider, mixer and navigator in place of the doubles.
void GameShellWorld::RegisterAll() {
    auto& c = DependencyContainer::Instance();
    // Drops what an earlier world registered. Since the container is a singleton, two worlds
    // cannot be used side by side.
    c.Reset();
    c.Register<Scheduler>(world.scheduler);
    c.Register<ProjectSettings>(world.settings);
    c.Register<DataModel>(*world.data);
    c.Register<GameModel>(*world.model);
    c.Register<IResourceProvider>(provider);
    c.Register<RandomGenerator>(world.random);
    c.Register<INavigator>(navigator);
    c.Register<ISoundMixer>(mixer);
    c.Register<IAnalyticsService>(world.analytics);
    c.Register<AdvertisingService>(advertising);
    c.Register<INetworkReachability>(network);
    c.Register<CanvasScaler>(scaler);
    c.Register<Viewport>(viewportService);
}

void GameShellWorld::Frame() {
    // Ad callbacks posted by the worker at the end of one frame are delivered here at the start of
    // the next, before the clock moves.
    mainThread.Drain();
    world.clock.Advance(VirtualClock::kFrameUs);
    tree.RunFrame();
    worker.RunDue();
    for (auto& p : audio.TakePlayed()) sounds.push_back({NowMs(), p.path, p.music, p.audible});
}

void GameShellWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void GameShellWorld::AdvanceMs(int64_t ms) {
    // Runs whole frames, so time may pass the goal by less than one frame; zero or a negative `ms`
    // runs none.
    const int64_t end = world.clock.GameTimeUs() + ms * 1000;
    while (world.clock.GameTimeUs() < end) Frame();
}

void GameShellWorld::Run(Task<void> task, int64_t maxMs) {
    bool done = false;
    std::exception_ptr failure;
    // Declared after the flag and the exception, so it is destroyed before them: a task left over
    // after a timeout cannot write to dead locals.
    TaskScope scope;
    // Everything is passed as a parameter, not captured: parameters live in the coroutine's frame,
    // while captures would die with this temporary lambda.
    scope.Spawn([](Task<void> inner, bool& flag, std::exception_ptr& error) -> Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            error = std::current_exception();
        }
        // Set after a failure too, so the loop ends and the stored exception is rethrown to the
        // caller.
        flag = true;
    }(std::move(task), done, failure));
    const int64_t start = world.clock.GameTimeUs();
    while (!done) {
        if (world.clock.GameTimeUs() - start > maxMs * 1000) {
            ADD_FAILURE() << "a sequence was still running after " << maxMs << " ms";
            throw std::runtime_error("sequence did not finish");
        }
        Frame();
    }
    if (failure) std::rethrow_exception(failure);
}

GamePage& GameShellWorld::OpenPage() {
    View& view = InstantiatePrefab(PrefabNames::GamePage, viewport);
    page = view.GetBehaviour<GamePage>();
    if (!page) throw std::runtime_error("the game page template has no GamePage");
    // Set before the first frame, so anything that asks the navigator for the current page during
    // it gets this one.
    navigator.current = page;
    Frame();
    return *page;
}

void GameShellWorld::TapPixel(PixelPoint p) {
    // Both events are queued before the frame runs, so press and release arrive in the same frame.
    tree.PostPointer({PointerEvent::Type::Down, p});
    tree.PostPointer({PointerEvent::Type::Up, p});
    Frame();
}

void GameShellWorld::TapView(const View& v) {
    // Corners 0 and 2 lie opposite each other, so their midpoint is the view's centre.
    const auto c = v.WorldCorners();
    TapPixel(tree.WorldToPixel({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}));
}

PixelPoint GameShellWorld::ScenePixel(float x, float y) const {
    // The picture's top-left corner is 140 units below the viewport's top, in the middle.
    const auto corners = viewport.WorldCorners();
    const float left = (corners[0].x + corners[2].x) / 2 - GamePage::GapX;
    const float top = corners[2].y - GamePage::PictureTop;
    // Scene y grows downwards and world y upwards, hence the minus. If TapRate were 2, scene point
    // (100, 50) would lie 50 units right of the picture's corner and 25 below it.
    return tree.WorldToPixel({left + x / GamePage::TapRate, top - y / GamePage::TapRate});
}

void GameShellWorld::TapScene(float x, float y) { TapPixel(ScenePixel(x, y)); }

void GameShellWorld::Settle() {
    // Gives up quietly after 120 frames, so a redraw that never ends does not fail here. Without a
    // page only the final frame runs.
    for (int i = 0; i < 120 && page && page->RunningRedraws() > 0; ++i) Frame();
    Frame();
}

void GameShellWorld::OpenDialog(std::string_view path, std::any parameter) {
    // The dialog's result is discarded. The task belongs to `sequences`, so a dialog still open at
    // the end of the test is cancelled by the destructor.
    sequences.Spawn([](Task<std::optional<int32_t>> open) -> Task<void> { co_await std::move(open); }(
                        navigator.OpenAsync(std::string(path), std::move(parameter))),
                    "open " + std::string(path));
}

void GameShellWorld::InitializeAds() {
    Run(advertising.InitializeAsync());
    for (int i = 0; i < 600 && !advertising.Initialized(); ++i) Frame();
    // A failed assertion returns from this function only; the calling test carries on unless it
    // checks for the failure.
    ASSERT_TRUE(advertising.Initialized());
    // Stops early once the worker has nothing queued, so this can return without a loaded video,
    // and a test that needs one should check.
    for (int i = 0; i < 600 && !advertising.IsMovieRewardLoaded() && worker.PendingCount() > 0; ++i) Frame();
}

// Muted effects are included, since only the music flag is tested; `audible` in `sounds` tells
// them apart.
std::vector<std::string> GameShellWorld::SoundPaths() const {
    std::vector<std::string> out;
    for (const auto& s : sounds)
        if (!s.music) out.push_back(s.path);
    return out;
}

}  // namespace larkspur::testing::game
