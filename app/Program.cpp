#include "app/Program.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/AppPointer.h"
#include "app/AssetFolder.h"
#include "app/AudioLog.h"
#include "app/AutomationSession.h"
#include "app/FrameCapture.h"
#include "app/FramePacing.h"
#include "app/FrameStats.h"
#include "app/GameProbe.h"
#include "app/LineReader.h"
#include "app/LogFile.h"
#include "core/Constants.h"
#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "platform/SystemClock.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/native/RecordingSystemServices.h"
#include "platform/sdl/DataFolder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystemServices.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "shell/ads/ViewAdPresenter.h"
#include "shell/game/GamePage.h"
#include "shell/navigation/MainView.h"
#include "shell/pages/StartupNotices.h"
#include "shell/startup/GameHost.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

using nlohmann::json;

namespace {

constexpr int64_t kFrameUs = VirtualClock::kFrameUs;
constexpr uint32_t kFastSeed = 1;  // --fast runs the same way every time
// Japanese texts drawn below this pixel size take the heavier weight of their face.
constexpr int kSmallJapanesePixels = 24;

void Say(const std::string& message) { std::fprintf(stderr, "larkspur: %s\n", message.c_str()); }

// Commits the saved game from wherever the system says the app is leaving: at once on the main
// thread, else by asking the main thread and waiting a moment for it (a phone's lifecycle thread).
// An action still writing is left to commit at its own end, never cut in two.
class LeavingGuard {
public:
    explicit LeavingGuard(GameHost& host) : host_(host), main_(std::this_thread::get_id()) {}

    void OnLeaving() {
        if (std::this_thread::get_id() == main_) {
            host_.SaveNow();
            return;
        }
        std::unique_lock lock(mutex_);
        const uint64_t asked = ++asked_;
        SdlEvents::Wake();
        done_.wait_for(lock, std::chrono::seconds(2), [&] { return flushed_ >= asked; });
    }
    // Main thread, every loop turn.
    void Serve() {
        std::unique_lock lock(mutex_);
        if (flushed_ == asked_) return;
        host_.SaveNow();
        flushed_ = asked_;
        done_.notify_all();
    }

private:
    GameHost& host_;
    std::thread::id main_;
    std::mutex mutex_;
    std::condition_variable done_;
    uint64_t asked_ = 0, flushed_ = 0;
};

// The desktop build's own record: the simulated ad network serves any unit, and the store link
// names the game's Android package, which the review button opens in the browser.
ProjectSettings DesktopSettings(const std::filesystem::path& assetFolder) {
    ProjectSettings s;
    // The privacy policy ships with the assets; the browser opens it as a file.
    s.DocumentBaseUri = FolderFileUrl(assetFolder);
    s.AndroidApplicationUri = "https://play.google.com/store/apps/details?id=com.morrowlane.larkspur";
    s.AndroidAdMobAppId = "desktop-app";
    s.AndroidAdMobBannerId = "desktop-banner";
    s.AndroidAdMobInterstitialId = "desktop-interstitial";
    s.AndroidAdMobMovieId = "desktop-video";
    return s;
}

// Sends the log to the file as well as wherever it went before (standard error with --verbose),
// for as long as the program runs.
class LogToFile {
public:
    explicit LogToFile(const std::filesystem::path& folder) : file_(folder) {
        previous_ = Logger::SetSink(nullptr);
        Logger::SetSink([this](Logger::Level level, std::string_view message) {
            file_.Write(level, message);
            if (previous_) previous_(level, message);
        });
    }
    ~LogToFile() { Logger::SetSink(std::move(previous_)); }
    LogToFile(const LogToFile&) = delete;
    LogToFile& operator=(const LogToFile&) = delete;

private:
    LogFile file_;
    Logger::Sink previous_;
};

}  // namespace

int RunProgram(const CommandLine& cl) {
    namespace fs = std::filesystem;
    const auto started = std::chrono::steady_clock::now();
    SdlRuntime runtime({cl.headless, true});

    const fs::path dataFolder = cl.dataDir ? *cl.dataDir : DefaultDataFolder();
{
        std::error_code ec;
        fs::create_directories(dataFolder, ec);
        if (ec || !fs::is_directory(dataFolder, ec))
            throw std::runtime_error("the data folder " + dataFolder.string() + " cannot be used: " +
                                     (ec ? ec.message() : std::string("it is not a folder")));
    }
    LogToFile logToFile(dataFolder);
    Logger::Log("Program: larkspur " LARKSPUR_VERSION " starting");
    const fs::path assetFolder = FindAssetFolder(cl.assets, ProgramFolder());
    FileAssetLoader assets(assetFolder);

    SdlScreenOptions screenOptions{{cl.window.width, cl.window.height}, cl.fullscreen, cl.headless, !cl.fast};
    screenOptions.fitToDisplay = !cl.windowGiven;
    SdlScreen screen(screenOptions);
    SdlFonts fonts(assets, std::string(Constants::FontOf(Language::English)));
    // Klee's pencil strokes thin out when drawn small; its semibold stays legible there.
    fonts.SetSmallSizeFace(std::string(Constants::FontOf(Language::Japanese)),
                           std::string(Constants::FontOf(Language::Japanese)) + "-SemiBold", kSmallJapanesePixels);
    SdlTextMeasurer measurer(fonts);
    SdlRenderer renderer(screen.Renderer(), fonts);
    // A start-up that cannot go on says why in one line, on standard error and, for a player who
    // started the game from a menu, in a box over the window. Scripts and tests read standard
    // error: a box there would wait for a click that never comes.
    const bool boxes = !cl.headless && !cl.automation && !cl.screenshot;
    auto cannotStart = [&](const std::string& why) {
        Say("the game could not start: " + why);
        if (boxes) screen.ShowError("Larkspur", "The game could not start: " + why);
        return 1;
    };
    for (const auto& font : Constants::Fonts)
        if (auto problem = fonts.Check(font.Path); !problem.empty()) return cannotStart(std::string(font.Path) + ": " + problem);
    Logger::LogFormat("Program: drawing with SDL's {0} renderer ({1} video) at {2}x{3} pixels", screen.RendererName(),
                      runtime.VideoDriver(), screen.OutputSize().width, screen.OutputSize().height);

    std::unique_ptr<IAudioDevice> device;
    if (runtime.HasAudio()) {
        try {
            device = std::make_unique<SdlAudioDevice>();
        } catch (const std::exception& e) {
            Logger::LogErrorFormat("playing without sound: {0}", e.what());
        }
    } else {
        Logger::LogErrorFormat("playing without sound: {0}", runtime.AudioError());
    }
    // A headless run is silent by choice; a window without sound is worth telling the player.
    const bool soundMissing = !device && !cl.headless;
    if (!device) device = std::make_unique<HeadlessAudioDevice>();
    AudioLog audio(*device);

    VirtualClock virtualClock;
    SystemClock systemClock;
    IClock& clock = cl.fast ? static_cast<IClock&>(virtualClock) : systemClock;

    auto opened = SqlitePreferenceStore::Open(dataFolder / "savedata.db");
    for (const auto& notice : opened.notices) {
        Say(notice);
        Logger::LogError(notice);
    }
    IPreferenceStore& store = *opened.store;

    // A headless run opens nothing on the desktop: addresses and clipboard texts are only kept.
    SdlSystemServices sdlSystem;
    RecordingSystemServices quietSystem(SdlSystemServices::PreferredLocale());
    ISystemServices& system = cl.headless ? static_cast<ISystemServices&>(quietSystem) : sdlSystem;

    ViewAdPresenter adPresenter;
    GameHost* hostPtr = nullptr;
    FrameCapture capture(renderer, dataFolder, [&hostPtr] {
        if (hostPtr) hostPtr->Tree().Invalidate();
    });

    GameHostOptions options;
    options.window = screen.OutputSize();
    options.settings = DesktopSettings(assetFolder);
    options.services.dataFolder = dataFolder;
    options.services.remoteConfigFile = cl.remoteConfig;
    options.services.region = cl.region;
    options.services.online = cl.online;
    options.services.fill = cl.adsFill;
    options.services.steppedAdNetwork = cl.fast;
    options.deviceLanguage = cl.lang;
    options.notices = NoticesOfStart(opened, soundMissing);
    if (cl.fast) {
        options.randomSeed = kFastSeed;
        // Loads per frame by count alone: a budget of real time would make runs differ.
        options.loadPacing.maxLoadsPerFrame = 16;
        options.loadPacing.frameBudget = std::chrono::microseconds(0);
    }

    GameBackends backends{renderer, measurer, assets, audio, clock, store, system, adPresenter, &capture};
    GameHost host(backends, options);
    hostPtr = &host;
    adPresenter.Attach(host.Tree());
    GamePage::SetDebugShowTapAreas(cl.showTapAreas);

    LeavingGuard leaving(host);
    SdlEvents events(screen);
    events.SetLeavingHandler([&leaving] { leaving.OnLeaving(); });
    host.SetWakeHandler([] { SdlEvents::Wake(); });

    GameProbe probe({host.Tree(), host.GetScheduler(), &audio, dataFolder / LocalAnalytics::LogFileName,
                     [&]() -> std::string {
                         if (host.Startup().phase == StartupStatus::Phase::Running) return "the start-up";
                         if (capture.Pending()) return "a screen capture";
                         if (adPresenter.CountingDown()) return "a rewarded video counting down";
                         return "";
                     },
                     [&] { return adPresenter.Showing() && !adPresenter.CountingDown(); }});

    FrameStats frameStats;
    // When the title page was first drawn, and first drawn with the fade gone: the start-up as
    // the player sees it, in real milliseconds since the program started.
    std::optional<double> titleFirstDrawnMs, titleShownMs;
    auto sinceStart = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    };
    auto noteTitle = [&] {
        if (titleShownMs) return;
        MainView* main = host.Navigator();
        NavigatableBase* page = main ? main->Current() : nullptr;
        if (!page || page->ClassName() != "TitlePage") return;
        if (!titleFirstDrawnMs) titleFirstDrawnMs = sinceStart();
        if (!main->transition || !main->transition->IsCovering()) {
            titleShownMs = sinceStart();
            Logger::LogFormat("Program: the title page was first drawn {0} ms after the start, uncovered at {1} ms",
                              static_cast<int64_t>(*titleFirstDrawnMs), static_cast<int64_t>(*titleShownMs));
        }
    };

    std::unique_ptr<AutomationSession> session;
    std::unique_ptr<LineReader> reader;
    bool outputClosed = false;
    if (cl.automation) {
        session = std::make_unique<AutomationSession>(
            probe, AutomationSession::Hooks{
                       [&host](const PointerEvent& e) { host.PostPointer(e); },
                       [&host] { return host.GetScheduler().Now(TimeBase::Game); },
                       [&capture](fs::path file, std::function<void(const std::string&)> done) {
                           capture.Request(std::move(file), std::move(done));
                       },
                       [&outputClosed](const std::string& line) {
                           if (outputClosed) return;
                           std::fwrite(line.data(), 1, line.size(), stdout);
                           std::fputc('\n', stdout);
                           // Nobody reads the replies any more: the session is over.
                           if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                               outputClosed = true;
                               Logger::LogError("automation: standard output is closed; ending");
                           }
                       },
                       [&] {
                           auto stats = frameStats.Take();
                           stats["texture_bytes"] = renderer.Stats().pictureBytes;
                           stats["text_bytes"] = renderer.Stats().textBytes;
                           stats["pictures_decoded"] = renderer.Stats().picturesDecoded;
                           stats["lines_rendered"] = renderer.Stats().linesRendered;
                           stats["title_first_drawn_ms"] = titleFirstDrawnMs ? json(*titleFirstDrawnMs) : json(nullptr);
                           stats["title_shown_ms"] = titleShownMs ? json(*titleShownMs) : json(nullptr);
                           return stats;
                       }});
        reader = std::make_unique<LineReader>(STDIN_FILENO, [] { SdlEvents::Wake(); });
    }

    int status = 0;
    bool quit = false;
    bool screenshotAsked = false;
    bool reportedFailure = false;
    std::vector<AppEvent> pending;

    auto runFrame = [&] {
        const auto begin = std::chrono::steady_clock::now();
        if (cl.fast) virtualClock.Advance(kFrameUs);
        host.RunFrame();
        bool drew = false;
        // The virtual clock runs a command's frames faster than a screen could show them: only
        // the frame game time rests on is drawn (and any frame a capture waits for).
        const bool seen = !cl.fast || !session || session->RestsAfterThisFrame() || capture.Pending();
        if (host.NeedsRedraw() && seen && (!events.Hidden() || capture.Pending())) {
            capture.BeforeDraw();
            host.Draw();
            capture.AfterDraw();
            drew = true;
            noteTitle();
        }
        frameStats.Frame(std::chrono::steady_clock::now() - begin, drew);
        if (session) session->AfterFrame();
    };

    // Escape on the title page, with nothing open above it, asks whether to quit.
    probe.SetQuitHandler([&quit] { quit = true; });

    auto handle = [&](const AppEvent& e) {
        switch (e.type) {
            case AppEvent::Type::Quit:
                quit = true;
                break;
            case AppEvent::Type::Pointer:
                host.PostPointer(PointerEvent{PointerTypeOf(e.pointer), e.position});
                break;
            case AppEvent::Type::Back:
                probe.Back();
                break;
            case AppEvent::Type::ToggleFullscreen:
                screen.ToggleFullscreen();
                break;
            case AppEvent::Type::RevealTapAreas:
                GamePage::SetDebugShowTapAreas(cl.showTapAreas || e.held);
                break;
            case AppEvent::Type::Resized:
                host.Resize(screen.OutputSize());
                break;
            case AppEvent::Type::Background:
                host.SetApplicationPaused(true);
                host.SaveNow();
                break;
            case AppEvent::Type::Foreground:
                host.SetApplicationPaused(false);
                host.Tree().Invalidate();
                break;
            case AppEvent::Type::Redraw:
                host.Tree().Invalidate();
                break;
            case AppEvent::Type::DeviceReset:
                renderer.ForgetGpuResources();
                host.Tree().Invalidate();
                break;
            case AppEvent::Type::Wake:
                break;
        }
    };

    auto frameStart = std::chrono::steady_clock::now();
    while (!quit) {
        // --- sleep until there is something to do, then take what came ---
        pending.clear();
        PacingInput pacing;
        pacing.virtualClock = cl.fast;
        pacing.automation = session != nullptr;
        pacing.commandWaiting = session && (session->Running() || reader->HasNews());
        pacing.busy = host.HasPendingWork() || host.NeedsRedraw() || capture.Pending();
        pacing.nextWakeUs = host.NextWakeUs();
        pacing.sinceFrameStartUs =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - frameStart).count();
        if (cl.screenshot && !screenshotAsked) pacing.screenshotInMs = *cl.afterMs - clock.GameTimeUs() / 1000;
        const int timeoutMs = FramePacing::SleepMs(pacing);
        if (timeoutMs == 0)
            events.Poll(pending);
        else
            events.Wait(timeoutMs, pending);
        leaving.Serve();
        for (const auto& e : pending) handle(e);

        if (session) {
            while (!session->Running() && !session->QuitRequested()) {
                auto line = reader->Next();
                if (!line) break;
                session->Begin(*line);
            }
            if (session->QuitRequested() || (!session->Running() && reader->Finished()) || outputClosed) quit = true;
        }
        if (quit) break;
        if (session && cl.fast && !session->Running()) continue;

        frameStart = std::chrono::steady_clock::now();
        runFrame();

        if (host.Startup().phase == StartupStatus::Phase::Failed && !reportedFailure) {
            // Also under automation: the caller gets the message and the exit status instead of
            // a protocol that answers on a game that never came.
            reportedFailure = true;
            status = cannotStart(host.Startup().error);
            break;
        }
        if (cl.screenshot && !screenshotAsked && clock.GameTimeUs() / 1000 >= *cl.afterMs) {
            screenshotAsked = true;
            capture.Request(*cl.screenshot, [&](const std::string& error) {
                if (!error.empty()) {
                    Say(error);
                    status = 1;
                }
                quit = true;
            });
        }
    }

    host.Shutdown();
    session.reset();
    reader.reset();
    adPresenter.Detach();
    return status;
}

}  // namespace larkspur
