// The program's frame loop in each of its modes (a window in real time, --fast on the virtual
// clock, --headless, --automation, --screenshot): it sleeps until there is something to do, hands
// the platform's news to the host, runs a frame and draws when asked, and serves the automation
// session and the screenshot, until the game is closed.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/AutomationSession.h"
#include "app/CommandLine.h"
#include "app/DesktopBackends.h"
#include "app/FrameCapture.h"
#include "app/FrameStats.h"
#include "app/GameProbe.h"
#include "app/LeavingGuard.h"
#include "app/LineReader.h"
#include "platform/sdl/SdlEvents.h"
#include "shell/ads/ViewAdPresenter.h"
#include "shell/startup/GameHost.h"

namespace larkspur {

class ProgramLoop {
public:
    // `quit` is the flag the game's own "quit?" sets; `started` when the program started.
    ProgramLoop(const CommandLine& cl, DesktopBackends& backends, GameHost& host, ViewAdPresenter& ads,
                FrameCapture& capture, const std::filesystem::path& dataFolder, bool& quit,
                std::chrono::steady_clock::time_point started);

    // Runs until the game is closed; the exit status.
    int Run();

private:
    GameProbe::Sources ProbeSources(const std::filesystem::path& dataFolder);
    AutomationSession::Hooks SessionHooks();
    int SleepMs(std::chrono::steady_clock::time_point frameStart);
    void Handle(const AppEvent& e);
    void TakeCommands();
    void RunFrame();
    void AfterFrame();
    void NoteTitle();
    // The start-up still runs, within its first FramePacing::kQuietStartMs on the real clock.
    bool QuietStart() const;

    const CommandLine& cl_;
    DesktopBackends& b_;
    GameHost& host_;
    ViewAdPresenter& ads_;
    FrameCapture& capture_;
    bool& quit_;
    const std::chrono::steady_clock::time_point started_;

    LeavingGuard leaving_;
    SdlEvents events_;
    GameProbe probe_;
    FrameStats frameStats_;
    // When the title page was first drawn, and first drawn with the fade gone: the start-up as
    // the player sees it, in real milliseconds since the program started.
    std::optional<double> titleFirstDrawnMs_, titleShownMs_;
    std::unique_ptr<AutomationSession> session_;
    std::unique_ptr<LineReader> reader_;
    bool outputClosed_ = false;
    int status_ = 0;
    bool screenshotAsked_ = false;
    std::vector<AppEvent> pending_;
};

}  // namespace larkspur
