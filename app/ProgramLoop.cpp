/*
 * Drives the game frame by frame on one thread: sleep, take the platform's events, take automation
 * commands, run and perhaps draw a frame, then see to the screenshot. Other parts end the loop by
 * setting the shared quit_ flag, which Run tests before each round and again before a frame.
 * Automation input comes through a reader with its own thread, which only queues lines and wakes
 * the loop. The hooks and probe sources built here capture this, so the loop object must outlive
 * their use.
 */
#include "app/ProgramLoop.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/AppPointer.h"
#include "app/FramePacing.h"
#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "platform/analytics/LocalAnalytics.h"
#include "shell/game/GamePage.h"
#include "shell/navigation/MainView.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

using nlohmann::json;

namespace {

constexpr int64_t kFrameUs = VirtualClock::kFrameUs;

}  // namespace

// ProbeSources runs inside the initialiser list and reads host_ and b_, so both must stay declared
// before probe_.
ProgramLoop::ProgramLoop(const CommandLine& cl, DesktopBackends& backends, GameHost& host, ViewAdPresenter& ads,
                         FrameCapture& capture, const std::filesystem::path& dataFolder, bool& quit,
                         std::chrono::steady_clock::time_point started)
    : cl_(cl),
      b_(backends),
      host_(host),
      ads_(ads),
      capture_(capture),
      quit_(quit),
      started_(started),
      leaving_([&host] { host.SaveNow(); }, [] { SdlEvents::Wake(); }),
      events_(backends.screen),
      probe_(ProbeSources(dataFolder)) {
    events_.SetLeavingHandler([this] { leaving_.OnLeaving(); });
    host_.SetWakeHandler([] { SdlEvents::Wake(); });
    if (cl_.automation) {
        session_ = std::make_unique<AutomationSession>(probe_, SessionHooks());
        reader_ = std::make_unique<LineReader>(STDIN_FILENO, [] { SdlEvents::Wake(); });
    }
}

GameProbe::Sources ProgramLoop::ProbeSources(const std::filesystem::path& dataFolder) {
    return {host_.Tree(),
            host_.GetScheduler(),
            b_.audio.get(),
            dataFolder / LocalAnalytics::LogFileName,
            [this]() -> std::string {
                // The first reason that holds is the one reported; an empty string means nothing
                // here is under way.
                if (host_.Startup().phase == StartupStatus::Phase::Running) return "the start-up";
                if (capture_.Pending()) return "a screen capture";
                if (ads_.CountingDown()) return "a rewarded video counting down";
                return "";
            },
            [this] { return ads_.Showing() && !ads_.CountingDown(); },
            [this] { return host_.Back(); }};
}

AutomationSession::Hooks ProgramLoop::SessionHooks() {
    return {[this](const PointerEvent& e) { host_.PostPointer(e); },
            [this] { return host_.GetScheduler().Now(TimeBase::Game); },
            [this](std::filesystem::path file, std::function<void(const std::string&)> done) {
                capture_.Request(std::move(file), std::move(done));
            },
            [this](const std::string& line) {
                // After the first failed write further replies are dropped, and TakeCommands turns
                // the flag into the end of the loop.
                if (outputClosed_) return;
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fputc('\n', stdout);
                // Nobody reads the replies any more: the session is over.
                if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                    outputClosed_ = true;
                    Logger::LogError("automation: standard output is closed; ending");
                }
            },
            [this] {
                auto stats = frameStats_.Take();
                const auto& drawn = b_.renderer.Stats();
                stats["texture_bytes"] = drawn.pictureBytes;
                stats["text_bytes"] = drawn.textBytes;
                stats["pictures_decoded"] = drawn.picturesDecoded;
                stats["lines_rendered"] = drawn.linesRendered;
                // Null until NoteTitle has recorded the moment, so "not yet" cannot be mistaken
                // for 0 ms.
                stats["title_first_drawn_ms"] = titleFirstDrawnMs_ ? json(*titleFirstDrawnMs_) : json(nullptr);
                stats["title_shown_ms"] = titleShownMs_ ? json(*titleShownMs_) : json(nullptr);
                return stats;
            }};
}

int ProgramLoop::Run() {
    auto frameStart = std::chrono::steady_clock::now();
    while (!quit_) {
        // Sleep until there is something to do, then take what came.
        pending_.clear();
        const int timeoutMs = SleepMs(frameStart);
        if (timeoutMs == 0)
            events_.Poll(pending_);
        else
            events_.Wait(timeoutMs, pending_);
        leaving_.Serve();
        for (const auto& e : pending_) Handle(e);

        if (session_) TakeCommands();
        // A quit from an event or a command ends the loop without one more frame.
        if (quit_) break;
        // Virtual time moves only in RunFrame, so skipping the frame here holds the game still
        // between commands, however long the next one takes to arrive.
        if (session_ && cl_.fast && !session_->Running()) continue;

        frameStart = std::chrono::steady_clock::now();
        RunFrame();
        if (host_.Startup().phase == StartupStatus::Phase::Failed) {
            // Also under automation: the caller gets the message and the exit status instead of
            // a protocol that answers on a game that never came.
            return b_.CannotStart(host_.Startup().error);
        }
        AfterFrame();
    }
    return status_;
}

int ProgramLoop::SleepMs(std::chrono::steady_clock::time_point frameStart) {
    PacingInput pacing;
    pacing.virtualClock = cl_.fast;
    pacing.automation = session_ != nullptr;
    // HasNews also covers the end of the input, so the loop gets round to ending the session when
    // no line is left.
    pacing.commandWaiting = session_ && (session_->Running() || reader_->HasNews());
    pacing.busy = host_.HasPendingWork() || host_.NeedsRedraw() || capture_.Pending();
    pacing.quietStart = QuietStart() && !capture_.Pending();
    pacing.nextWakeUs = host_.NextWakeUs();
    pacing.sinceFrameStartUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - frameStart).count();
    // Game time left until the picture is due: with afterMs 2000 and the clock at 1500000 us this
    // gives 500, and it turns negative once overdue. afterMs must hold a value whenever screenshot
    // does.
    if (cl_.screenshot && !screenshotAsked_) pacing.screenshotInMs = *cl_.afterMs - b_.Clock().GameTimeUs() / 1000;
    return FramePacing::SleepMs(pacing);
}

void ProgramLoop::Handle(const AppEvent& e) {
    switch (e.type) {
        case AppEvent::Type::Quit:
            quit_ = true;
            break;
        case AppEvent::Type::Pointer:
            host_.PostPointer(PointerEvent{PointerTypeOf(e.pointer), e.position});
            break;
        case AppEvent::Type::Back:
            host_.Back();
            break;
        case AppEvent::Type::ToggleFullscreen:
            b_.screen.ToggleFullscreen();
            break;
        case AppEvent::Type::RevealTapAreas:
            // Letting go of the key returns to what the command line asked for, so areas shown
            // from there stay shown.
            GamePage::SetDebugShowTapAreas(cl_.showTapAreas || e.held);
            break;
        case AppEvent::Type::Resized:
            host_.Resize(b_.screen.OutputSize());
            break;
        case AppEvent::Type::Background:
            host_.SetApplicationPaused(true);
            host_.SaveNow();
            break;
        case AppEvent::Type::Foreground:
            host_.SetApplicationPaused(false);
            host_.Tree().Invalidate();
            break;
        case AppEvent::Type::Redraw:
            host_.Tree().Invalidate();
            break;
        case AppEvent::Type::DeviceReset:
            // Textures from before the reset are no longer usable, so they are dropped before the
            // redraw asks for them again.
            b_.renderer.ForgetGpuResources();
            host_.Tree().Invalidate();
            break;
        // Nothing to do: the event has served its purpose by ending the wait.
        case AppEvent::Type::Wake:
            break;
    }
}

// Begins queued lines until one is left running, so commands that finish at once are all served in
// the same round, while a longer one holds back the lines behind it.
void ProgramLoop::TakeCommands() {
    while (!session_->Running() && !session_->QuitRequested()) {
        auto line = reader_->Next();
        if (!line) break;
        session_->Begin(*line);
    }
    // The end of the input alone does not quit while a command still runs; that command gets its
    // frames first.
    if (session_->QuitRequested() || (!session_->Running() && reader_->Finished()) || outputClosed_) quit_ = true;
}

void ProgramLoop::RunFrame() {
    const auto begin = std::chrono::steady_clock::now();
    // The clock moves before the host runs, so the frame already sees its new time.
    if (cl_.fast) b_.virtualClock.Advance(kFrameUs);
    host_.RunFrame();
    bool drew = false;
    // The virtual clock runs a command's frames faster than a screen could show them: only the
    // frame game time rests on is drawn. The start-up's first moments are not drawn at all. Any
    // frame a capture waits for is.
    const bool rests = !cl_.fast || !session_ || session_->RestsAfterThisFrame();
    // A pending capture overrides the quiet start, the skipped frames of a command and, below, a
    // hidden window; otherwise its picture would never be drawn.
    const bool seen = (rests && !QuietStart()) || capture_.Pending();
    if (host_.NeedsRedraw() && seen && (!events_.Hidden() || capture_.Pending())) {
        capture_.BeforeDraw();
        host_.Draw();
        capture_.AfterDraw();
        drew = true;
        NoteTitle();
    }
    // Frames that drew nothing are counted too, with drew telling them apart.
    frameStats_.Frame(std::chrono::steady_clock::now() - begin, drew);
    if (session_) session_->AfterFrame();
}

// Asks for the screenshot once, after the first frame at or past its time. The loop then keeps
// running until the callback reports, and a failure there makes the exit status 1.
void ProgramLoop::AfterFrame() {
    if (!cl_.screenshot || screenshotAsked_ || b_.Clock().GameTimeUs() / 1000 < *cl_.afterMs) return;
    screenshotAsked_ = true;
    capture_.Request(*cl_.screenshot, [this](const std::string& error) {
        if (!error.empty()) {
            std::fprintf(stderr, "larkspur: %s\n", error.c_str());
            status_ = 1;
        }
        quit_ = true;
    });
}

// Measured on the real clock, so it does not apply to --fast, where it would make runs depend on
// the machine's speed.
bool ProgramLoop::QuietStart() const {
    if (cl_.fast || host_.Startup().phase != StartupStatus::Phase::Running) return false;
    return std::chrono::steady_clock::now() - started_ < std::chrono::milliseconds(FramePacing::kQuietStartMs);
}

// Called only after a draw. A title drawn at 800 ms under a covering transition sets the first
// time only; the first draw with the cover gone, say at 1200 ms, sets the second and ends the
// measuring. With no cover at all both times are equal.
void ProgramLoop::NoteTitle() {
    if (titleShownMs_) return;
    MainView* main = host_.Navigator();
    NavigatableBase* page = main ? main->Current() : nullptr;
    if (!page || page->ClassName() != "TitlePage") return;
    const double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    if (!titleFirstDrawnMs_) titleFirstDrawnMs_ = now;
    if (!main->transition || !main->transition->IsCovering()) {
        titleShownMs_ = now;
        Logger::LogFormat("Program: the title page was first drawn {0} ms after the start, uncovered at {1} ms",
                          static_cast<int64_t>(*titleFirstDrawnMs_), static_cast<int64_t>(*titleShownMs_));
    }
}

}  // namespace larkspur
