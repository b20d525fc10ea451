// When the frame loop runs its next frame. On the real clock it runs at most one frame a 60th of
// a second while anything moves or waits to be drawn, and otherwise sleeps on the event queue
// until input, the next timed wait or a look for background waits. On the virtual clock (--fast)
// frames follow each other at once while anything moves; with nothing moving, or between
// automation commands, the clock stands still until something comes.
#pragma once

#include <cstdint>
#include <optional>

namespace larkspur {

struct PacingInput {
    bool virtualClock = false;
    bool automation = false;
    bool commandWaiting = false;  // an automation command runs, or a line is waiting to be read
    // The game has work for the next frame (a wait due, a tween, an SDK event), something to
    // draw, or a capture waits for its frame.
    bool busy = false;
    int64_t nextWakeUs = -1;         // the next timed wait the game reports, -1 for none
    int64_t sinceFrameStartUs = 0;   // real time since the last frame began
    std::optional<int64_t> screenshotInMs;  // --screenshot: game time left until it is taken
};

struct FramePacing {
    static constexpr int64_t kFrameUs = 16'667;
    // Background waits (ambient sounds, advert retries) are not reported: looked for this often.
    static constexpr int kBackgroundLookMs = 100;

    // How long to sleep on the event queue before the next frame: 0 none, -1 until an event.
    static int SleepMs(const PacingInput& in);
};

}  // namespace larkspur
