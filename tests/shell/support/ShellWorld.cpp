/*
 * Builds the real game over headless backends and drives it from a test, one virtual frame at a
 * time. Open makes the saved-game store, the SDKs and the host in that order, each resting on what
 * came before, and teardown runs the other way. Time moves only in Frame; every wait, tap and task
 * comes down to calls of it. Input is posted to the host and takes effect in a later frame, while
 * started sounds are gathered from the audio device into one list.
 */
#include "tests/shell/support/ShellWorld.h"

#include <stdexcept>

#include "core/async/Scheduler.h"
#include "core/async/TaskScope.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/View.h"

namespace larkspur::testing {

ProjectSettings ShellWorldOptions::TestSettings() {
    ProjectSettings s;
    s.AndroidAdMobBannerId = "banner-unit";
    s.AndroidAdMobInterstitialId = "interstitial-unit";
    s.AndroidAdMobMovieId = "video-unit";
    s.AndroidApplicationUri = "https://play.google.com/store/apps/details?id=com.example.larkspur";
    s.IOSApplicationUri = "https://apps.apple.com/app/id0000000000";
    return s;
}

// `options` is the first member declared, so it already holds the moved-in value when the
// renderer, system and presenter read from it; they must not read `o`, which has been moved from.
ShellWorld::ShellWorld(ShellWorldOptions o)
    : options(std::move(o)), renderer(options.window), system(options.locale), presenter(options.advertCloseAfterMs) {
    Open();
}

// The host was built over `*sdks` and `*store`, so it goes first.
ShellWorld::~ShellWorld() {
    host.reset();
    sdks.reset();
    store.reset();
}

void ShellWorld::Open() {
    auto opened = SqlitePreferenceStore::Open(dir.Path() / "savedata.db");
    // Restart reopens this same path, so a store without a file behind it would lose the saved
    // game between runs.
    if (!opened.persistent) throw std::runtime_error("the test's saved game could not be opened on disk");
    store = std::move(opened.store);
    // Only the first opening prepares; a Restart must find what the game saved, not have it
    // written over. It gets the bare store, so a wrapper made to fail cannot disturb the
    // preparation.
    if (options.prepare && !prepared_) options.prepare(assets, *store);
    prepared_ = true;
    if (options.wrapStore) store = options.wrapStore(std::move(store));

    // The SDKs come before the host and go after it, fresh for each opening: what an old run
    // left queued for the main thread never reaches a new one.
    DesktopSdksOptions sdkOptions;
    sdkOptions.dataFolder = dir.Path();
    sdkOptions.online = options.online;
    sdkOptions.fill = options.fill;
    sdkOptions.steppedAdNetwork = true;
    sdks = std::make_unique<DesktopSdks>(system, presenter, sdkOptions);

    GameHostOptions o;
    o.window = options.window;
    o.safeArea = options.safeArea;
    o.settings = options.settings;
    o.region = options.region;
    o.content = RoomContent();
    o.randomSeed = 1234;
    o.loadPacing = options.loadPacing;
    o.firstScreen = options.firstScreen;
    o.registerExtraBehaviours = options.registerBehaviours;
    host = std::make_unique<GameHost>(
        GameBackends{renderer, measurer, assets, audio, clock, *store, system, *sdks, nullptr}, std::move(o));

    // A new host knows none of the test's templates, so each opening adds them again, before its
    // first frame.
    for (const auto& [path, json] : options.templates)
        host->Resources().AddPrefab(path, host->Templates().LoadFromText(path, json));
}

// Shutdown needs the store and SDKs still alive, and the old store is released before Open opens
// the same database. Clock, audio, assets and collected sounds carry on. No frame is run here, so
// call Boot afterwards; views and pages found earlier are gone.
void ShellWorld::Restart() {
    host->Shutdown();
    host.reset();
    sdks.reset();
    store.reset();
    Open();
}

// --- time ---

void ShellWorld::Frame() {
    clock.Advance(VirtualClock::kFrameUs);
    host->RunFrame();
    if (host->NeedsRedraw()) host->Draw();
    Collect();
}

void ShellWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Only whole frames run, so time may pass the target by less than one frame: 10 ms still costs a
// full 60 Hz frame, and 0 ms costs none.
void ShellWorld::AdvanceMs(int64_t ms) {
    const int64_t end = clock.GameTimeUs() + ms * 1000;
    while (clock.GameTimeUs() < end) Frame();
}

int64_t ShellWorld::NowMs() const { return clock.GameTimeUs() / 1000; }

bool ShellWorld::RunUntil(const std::function<bool()>& done, int64_t maxMs, std::string_view what) {
    const int64_t end = clock.GameTimeUs() + maxMs * 1000;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // met by the very last frame still counts.
    while (!done()) {
        if (clock.GameTimeUs() >= end) {
            ADD_FAILURE() << "still waiting for " << what << " after " << maxMs << " ms";
            return false;
        }
        Frame();
    }
    return true;
}

// The task and both references are parameters, not captures: the lambda object dies at the end of
// the statement, while parameters live in the coroutine's own frame. `scope` is declared last so
// that it is destroyed before the locals its coroutine refers to.
void ShellWorld::Run(Task<void> task, int64_t maxMs) {
    bool done = false;
    std::exception_ptr failure;
    TaskScope scope;
    scope.Spawn([](Task<void> inner, bool& flag, std::exception_ptr& error) -> Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            error = std::current_exception();
        }
        // Set after a failure too, so the wait ends at once and the exception is rethrown to the
        // caller instead of showing up as a timeout.
        flag = true;
    }(std::move(task), done, failure));
    if (!RunUntil([&] { return done; }, maxMs, "a sequence to end")) throw std::runtime_error("sequence did not end");
    if (failure) std::rethrow_exception(failure);
}

// --- the game ---

void ShellWorld::Boot(int64_t maxMs) {
    // Waiting for the phase to leave Running lets a failed start-up end the wait early. Settle
    // then gets a fresh `maxMs`, so 30,000 can allow 60,000 ms in all.
    RunUntil([this] { return host->Startup().phase != StartupStatus::Phase::Running; }, maxMs,
             "the start-up to ask for its first page");
    if (host->Startup().phase == StartupStatus::Phase::Failed)
        ADD_FAILURE() << "the start-up failed: " << host->Startup().error;
    Settle(maxMs);
}

void ShellWorld::Settle(int64_t maxMs) {
    RunUntil(
        [this] {
            MainView* main = host->Navigator();
            // Returns without a frame if nothing is changing, so the action that starts a page
            // change must have been routed first; Tap's own frame does that.
            return main && main->RunningNavigations() == 0 && !main->transition->IsCovering();
        },
        maxMs, "the page change to end");
}

MainView& ShellWorld::Main() const {
    MainView* main = host->Navigator();
    if (!main) throw std::logic_error("the main screen is not loaded yet");
    return *main;
}

// --- the screen ---

View* ShellWorld::Find(std::string_view path) const { return host->Tree().Root().Find(path); }

PixelPoint ShellWorld::CenterOf(const View& view) const {
    // The mean of the four corners is the centre even for a turned view: (0,0), (100,0), (100,50),
    // (0,50) sum to (200,100), giving (50,25).
    const auto corners = view.WorldCorners();
    Vec2 sum;
    for (const auto& c : corners) sum = sum + c;
    return host->Tree().WorldToPixel(sum * 0.25f);
}

void ShellWorld::Press(PixelPoint p) { host->PostPointer({PointerEvent::Type::Down, p}); }
void ShellWorld::Release(PixelPoint p) { host->PostPointer({PointerEvent::Type::Up, p}); }

void ShellWorld::Tap(PixelPoint p) {
    Press(p);
    Release(p);
    Frame();
}

void ShellWorld::TapView(const View& view) { Tap(CenterOf(view)); }

void ShellWorld::Collect() {
    for (auto& p : audio.TakePlayed()) played_.push_back(std::move(p));
}

std::vector<HeadlessAudioDevice::Played> ShellWorld::Played() {
    Collect();
    return played_;
}

std::vector<std::string> ShellWorld::Sounds() {
    std::vector<std::string> paths;
    for (const auto& p : Played()) paths.push_back(p.path);
    return paths;
}

void ShellWorld::ClearSounds() {
    // Takes in sounds still waiting in the device first; otherwise they would turn up in the next
    // query.
    Collect();
    played_.clear();
}

}  // namespace larkspur::testing
