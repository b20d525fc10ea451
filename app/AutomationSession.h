// Runs automation commands against the game, one at a time. A command that needs frames (a tap
// is routed in the next frame, a wait lasts its game time, a screenshot needs a drawn frame)
// stays running until the frames it needs have passed; the frame loop calls AfterFrame() after
// every frame and the reply goes out when the command is done. With the virtual clock the loop
// runs frames only for a running command, so the same commands give the same replies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/AutomationProtocol.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

class GameProbe;

class AutomationSession {
public:
    struct Hooks {
        std::function<void(const PointerEvent&)> post;  // routed in the next frame
        std::function<int64_t()> gameTimeUs;
        // Writes `file` from the next drawn frame; the callback gets the error, empty on success.
        std::function<void(std::filesystem::path, std::function<void(const std::string&)>)> screenshot;
        std::function<void(const std::string&)> reply;  // one line, without its line end
        // The frame loop's own figures (not part of the game's state: they differ run to run).
        std::function<nlohmann::json()> stats = {};
    };

    AutomationSession(GameProbe& probe, Hooks hooks) : probe_(probe), hooks_(std::move(hooks)) {}

    // Starts the command on `line`; commands that need no frame are answered at once.
    void Begin(std::string_view line);
    // A command waits for frames: the loop must run them.
    bool Running() const { return running_.has_value(); }
    // Whether game time comes to rest after the frame just run (AfterFrame not yet called): it
    // is the last frame of a wait, an idle or a screenshot. With the virtual clock that is the
    // one frame worth drawing; a pointer command's single frame is the start of the game's
    // reaction, which the next command lets run.
    bool RestsAfterThisFrame() const;
    void AfterFrame();
    bool QuitRequested() const { return quit_; }

private:
    struct Job {
        AutomationCommand command;
        int64_t startUs = 0;
        int framesLeft = 0;
        std::optional<std::string> screenshotResult;
        nlohmann::json reply;
    };
    void Reply(const nlohmann::json& reply);
    void Post(PointerEvent::Type type, PixelPoint at);
    void Tap(PixelPoint at);
    // Whether `r` is done with `framesLeft` frames still owed to it.
    bool Done(const Job& r, int framesLeft) const;
    int64_t ElapsedUs(const Job& r) const;
    bool Finish(Job& r);  // true when the command is done (and answered)

    GameProbe& probe_;
    Hooks hooks_;
    std::optional<Job> running_;
    bool quit_ = false;
};

}  // namespace larkspur
