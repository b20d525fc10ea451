// The game in a browser page: the SDL backend on the page's canvas, the saved game on IndexedDB,
// the browser's services, and a frame loop the browser calls once per animation frame (a page
// may not block). Input is held while the last commit is still being copied to IndexedDB, so no
// action outruns it; the room's pictures arrive while the title page is up, and leaving the
// title page waits for them (ArrivingAssetLoader).
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

class WebProgram {
public:
    // Throws std::runtime_error for what keeps the game from starting, with the reason to show.
    explicit WebProgram(const CommandLine& cl);
    ~WebProgram();
    WebProgram(const WebProgram&) = delete;
    WebProgram& operator=(const WebProgram&) = delete;

    // One animation frame.
    void Frame();

    // --- the page's news, between frames ---
    void Automation(std::string line);
    void Back();
    void VisibilityChanged(bool hidden);
    void PageLeaving();
    void LaterAssetsArrived();

    // The start-up failed: the page shows this instead of the game.
    const std::optional<std::string>& Failure() const { return failure_; }

private:
    struct Parts;
    void Post(const PointerEvent& event);
    // Nothing is held and nothing holds input: it goes straight to the game.
    bool InputGoesOn() const;
    void NoteTitle();

    // A pointer event, or the back gesture, waiting for input to go on.
    struct HeldInput {
        bool back = false;
        PointerEvent pointer{};
    };

    std::unique_ptr<Parts> parts_;
    std::vector<HeldInput> held_;
    std::deque<std::string> commands_;
    bool titleDrawn_ = false;
    bool hidden_ = false;
    std::optional<std::string> failure_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace larkspur
