#include "app-web/WebProgram.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/AppPointer.h"
#include "app/AudioLog.h"
#include "app/AutomationSession.h"
#include "app/Composition.h"
#include "app/DesktopSdks.h"
#include "app/FrameCapture.h"
#include "app/SdlSetup.h"
#include "app/FrameStats.h"
#include "app/GameProbe.h"
#include "app/StartNotices.h"
#include "core/Constants.h"
#include "core/Logger.h"
#include "platform/SystemClock.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/web/ArrivingAssetLoader.h"
#include "platform/web/BrowserSavedGame.h"
#include "platform/web/BrowserSystemServices.h"
#include "shell/ads/ViewAdPresenter.h"
#include "shell/game/GamePage.h"
#include "shell/navigation/MainView.h"
#include "shell/startup/GameHost.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

using nlohmann::json;

namespace {

// Where the page's script mounts IndexedDB and unpacks the assets.
const std::filesystem::path kDataFolder = "/data";
const std::filesystem::path kAssetFolder = "/assets";

// The JavaScript of EM_JS keeps its own layout.
// clang-format off
EM_JS(char*, larkspur_page_folder, (), { return allocateUTF8(new URL(".", document.baseURI).href); });
// The error IDBFS gave when it read the saved game at the start; empty when it could.
EM_JS(char*, larkspur_store_error, (), { return allocateUTF8(Module["larkspurStoreError"] || ""); });
// Another tab of the game holds the saved game (the page's Web Lock).
EM_JS(int, larkspur_held_elsewhere, (), { return Module["larkspurHeldElsewhere"] ? 1 : 0; });
EM_JS(void, larkspur_reply, (const char* line), { Module["larkspurReply"](UTF8ToString(line)); });
EM_JS(void, larkspur_title_drawn, (double ms), { Module["larkspurTitleDrawn"](ms); });
EM_JS(void, larkspur_leave_page, (), { Module["larkspurLeave"](); });
// A hidden page's sound stops at the browser too, so it costs nothing; it resumes on return
// unless the browser still waits for the player's first tap.
EM_JS(void, larkspur_pause_page_sound, (int paused), {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context) return;
    if (paused) {
        Module["larkspurSoundWasRunning"] = context.state === "running";
        if (Module["larkspurSoundWasRunning"]) context.suspend();
    } else if (Module["larkspurSoundWasRunning"]) {
        context.resume();
    }
});
EM_JS(void, larkspur_canvas_css_size, (int* w, int* h), {
    var r = Module["canvas"].getBoundingClientRect();
    HEAP32[w >> 2] = Math.max(1, Math.round(r.width));
    HEAP32[h >> 2] = Math.max(1, Math.round(r.height));
});
// clang-format on

std::string TakeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

SdlScreenOptions ScreenOptions() {
    int w = 0, h = 0;
    larkspur_canvas_css_size(&w, &h);
    SdlScreenOptions o;
    o.size = {w, h};
    return o;
}

}  // namespace

// Everything of the game, in the order it is made; torn down in reverse.
struct WebProgram::Parts {
    explicit Parts(const CommandLine& cl, WebProgram& owner)
        : runtime({false, true}), assets(kAssetFolder), screen(ScreenOptions()),
          fonts(assets, std::string(Constants::FontOf(Language::English))), measurer(WithSmallJapaneseFace(fonts)),
          renderer(screen.Renderer(), fonts), device(OpenSoundDevice(runtime)), soundMissing(!device),
          fallbackDevice(device ? nullptr : std::make_unique<HeadlessAudioDevice>()),
          audio(device ? *device : *fallbackDevice), storeError(TakeString(larkspur_store_error())),
          opened(SqlitePreferenceStore::Open(kDataFolder / "savedata.db")),
          heldElsewhere(larkspur_held_elsewhere() != 0),
          store(std::move(opened.store), storeError.empty() && !heldElsewhere),
          capture(renderer, kDataFolder, [this] { host->Tree().Invalidate(); }) {
        if (const std::string problem = FontProblem(fonts); !problem.empty()) throw std::runtime_error(problem);
        for (const auto& notice : opened.notices) Logger::LogError(notice);
        // IndexedDB that cannot be read at all (a private window in some browsers) cannot keep
        // the game either: the title page says so, as for a saved game that cannot be written.
        if (heldElsewhere) {
            Logger::LogError("another tab of the game holds the saved game; playing without saving");
            opened.heldElsewhere = true;
        } else if (!storeError.empty()) {
            Logger::LogErrorFormat("the browser cannot keep the saved game: {0}", storeError);
            opened.persistent = false;
        }

        // The simulated ad network and the local analytics as on the desktop; a page has no
        // threads, so the network does its work on the frame loop, timed by the scheduler's real
        // clock. Sharing goes through the browser's share sheet.
        DesktopSdksOptions sdkOptions;
        sdkOptions.dataFolder = kDataFolder;
        sdkOptions.remoteConfigFile = cl.remoteConfig;
        sdkOptions.online = cl.online;
        sdkOptions.fill = cl.adsFill;
        sdkOptions.steppedAdNetwork = true;
        sdkOptions.shareSheet = &shareSheet;
        sdks = std::make_unique<DesktopSdks>(system, adPresenter, std::move(sdkOptions));

        GameHostOptions options;
        options.window = screen.OutputSize();
        // The privacy policy is a page of the site, beside the game's own page.
        options.settings = SimulatedSdkSettings("web", TakeString(larkspur_page_folder()));
        options.region = cl.region;
        options.content = RoomContent();
        options.deviceLanguage = cl.lang;
        options.notices = NoticesOfStart(opened, soundMissing);
        // The title page's "quit" leaves the page the way the player came.
        options.quit = [] { larkspur_leave_page(); };

        host = std::make_unique<GameHost>(
            GameBackends{renderer, measurer, assets, audio, clock, store, system, *sdks, &capture}, std::move(options));
        adPresenter.Attach(host->Tree());
        GamePage::SetDebugShowTapAreas(cl.showTapAreas);
        probe = std::make_unique<GameProbe>(
            GameProbe::Sources{host->Tree(), host->GetScheduler(), &audio, kDataFolder / LocalAnalytics::LogFileName,
                               [this, &owner]() -> std::string {
                                   if (host->Startup().phase == StartupStatus::Phase::Running) return "the start-up";
                                   if (capture.Pending()) return "a screen capture";
                                   if (adPresenter.CountingDown()) return "a rewarded video counting down";
                                   if (store.Copying()) return "the saved game being copied to the browser's storage";
                                   if (!owner.held_.empty()) return "input waiting for the saved game's copy";
                                   return "";
                               },
                               [this] { return adPresenter.Showing() && !adPresenter.CountingDown(); },
                               [this] { return host->Back(); }});
        events = std::make_unique<SdlEvents>(screen);
        if (cl.automation) {
            session = std::make_unique<AutomationSession>(
                *probe, AutomationSession::Hooks{
                            // Carried out between frames as on the desktop; the script's
                            // idle waits for the saved game's copy (busy, above).
                            [this](const PointerEvent& e) { host->PostPointer(e); },
                            [this] { return host->GetScheduler().Now(TimeBase::Game); },
                            [this](std::filesystem::path file, std::function<void(const std::string&)> done) {
                                capture.Request(std::move(file), std::move(done));
                            },
                            [](const std::string& line) { larkspur_reply(line.c_str()); },
                            [this, &owner] {
                                auto stats = frameStats.Take();
                                stats["texture_bytes"] = renderer.Stats().pictureBytes;
                                stats["text_bytes"] = renderer.Stats().textBytes;
                                stats["pictures_decoded"] = renderer.Stats().picturesDecoded;
                                stats["title_first_drawn_ms"] =
                                    owner.titleDrawn_ ? json(titleFirstDrawnMs) : json(nullptr);
                                stats["saved_game_copies"] = store.CopiesLanded();
                                stats["input_held"] = owner.held_.size();
                                return stats;
                            }});
        }
    }

    ~Parts() {
        session.reset();
        events.reset();
        probe.reset();
        if (host) host->Shutdown();
        adPresenter.Detach();
        host.reset();
    }

    SdlRuntime runtime;
    ArrivingAssetLoader assets;
    SdlScreen screen;
    SdlFonts fonts;
    SdlTextMeasurer measurer;
    SdlRenderer renderer;
    std::unique_ptr<IAudioDevice> device;
    bool soundMissing;
    std::unique_ptr<IAudioDevice> fallbackDevice;
    AudioLog audio;
    SystemClock clock;
    // What IndexedDB said when the page read the saved game; empty when it could.
    std::string storeError;
    SqlitePreferenceStore::OpenResult opened;
    bool heldElsewhere;
    BrowserSavedGame store;
    BrowserSystemServices system;
    BrowserShareSheet shareSheet;
    ViewAdPresenter adPresenter;
    std::unique_ptr<DesktopSdks> sdks;
    FrameCapture capture;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<GameProbe> probe;
    std::unique_ptr<SdlEvents> events;
    std::unique_ptr<AutomationSession> session;
    FrameStats frameStats;
    double titleFirstDrawnMs = 0;
    std::vector<AppEvent> pending;
};

WebProgram::WebProgram(const CommandLine& cl) : started_(std::chrono::steady_clock::now()) {
    Logger::Log("Program: larkspur " LARKSPUR_VERSION " starting in the browser");
    parts_ = std::make_unique<Parts>(cl, *this);
}

WebProgram::~WebProgram() = default;

bool WebProgram::InputGoesOn() const { return held_.empty() && !parts_->store.Copying(); }

void WebProgram::Post(const PointerEvent& event) {
    if (InputGoesOn()) parts_->host->PostPointer(event);
    else held_.push_back({false, event});
}

void WebProgram::Automation(std::string line) { commands_.push_back(std::move(line)); }

void WebProgram::Back() {
    // An action like a tap: it waits behind whatever input is held.
    if (InputGoesOn()) parts_->host->Back();
    else held_.push_back({true, {}});
}

void WebProgram::VisibilityChanged(bool hidden) {
    if (hidden == hidden_ || failure_) return;
    hidden_ = hidden;
    Parts& p = *parts_;
    // Straight from the browser's event: a hidden page gets no animation frame until it is
    // shown again, and its sound would play on meanwhile.
    p.host->SetApplicationPaused(hidden);
    larkspur_pause_page_sound(hidden ? 1 : 0);
    if (hidden) {
        p.host->SaveNow();
        p.store.CopyNow();
    } else {
        p.host->Tree().Invalidate();
    }
}

void WebProgram::PageLeaving() {
    if (failure_) return;
    parts_->host->SaveNow();
    parts_->store.CopyNow();
}

void WebProgram::LaterAssetsArrived() { parts_->assets.MarkArrived(); }

void WebProgram::NoteTitle() {
    if (titleDrawn_) return;
    MainView* main = parts_->host->Navigator();
    NavigatableBase* page = main ? main->Current() : nullptr;
    if (!page || page->ClassName() != "TitlePage") return;
    titleDrawn_ = true;
    parts_->titleFirstDrawnMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    Logger::LogFormat("Program: the title page was first drawn {0} ms after the start",
                      static_cast<int64_t>(parts_->titleFirstDrawnMs));
    larkspur_title_drawn(parts_->titleFirstDrawnMs);
}

void WebProgram::Frame() {
    if (failure_) return;
    Parts& p = *parts_;
    p.pending.clear();
    p.events->Poll(p.pending);
    for (const auto& e : p.pending) {
        switch (e.type) {
            case AppEvent::Type::Pointer: Post(PointerEvent{PointerTypeOf(e.pointer), e.position}); break;
            case AppEvent::Type::Back: Back(); break;
            case AppEvent::Type::RevealTapAreas: GamePage::SetDebugShowTapAreas(e.held); break;
            case AppEvent::Type::Resized: p.host->Resize(p.screen.OutputSize()); break;
            case AppEvent::Type::Redraw: p.host->Tree().Invalidate(); break;
            case AppEvent::Type::DeviceReset:
                p.renderer.ForgetGpuResources();
                p.host->Tree().Invalidate();
                break;
            // The page's visibility is the background here (VisibilityChanged); the page has no
            // way to quit or to change its full screen from the keyboard.
            case AppEvent::Type::Background:
            case AppEvent::Type::Foreground:
            case AppEvent::Type::Quit:
            case AppEvent::Type::ToggleFullscreen:
            case AppEvent::Type::Wake: break;
        }
    }

    // Input goes on once the last commit is durable.
    if (!p.store.Copying() && !held_.empty()) {
        auto held = std::move(held_);
        held_.clear();
        for (const auto& e : held) {
            if (e.back) p.host->Back();
            else p.host->PostPointer(e.pointer);
        }
    }

    if (p.session) {
        while (!p.session->Running() && !commands_.empty()) {
            const std::string line = std::move(commands_.front());
            commands_.pop_front();
            p.session->Begin(line);
        }
    }

    const auto begin = std::chrono::steady_clock::now();
    p.host->RunFrame();
    bool drew = false;
    if (p.host->NeedsRedraw() || p.capture.Pending()) {
        p.capture.BeforeDraw();
        p.host->Draw();
        p.capture.AfterDraw();
        drew = true;
        NoteTitle();
    }
    p.frameStats.Frame(std::chrono::steady_clock::now() - begin, drew);
    if (p.session) p.session->AfterFrame();

    if (p.host->Startup().phase == StartupStatus::Phase::Failed) failure_ = p.host->Startup().error;
}

}  // namespace larkspur
