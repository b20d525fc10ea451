/*
 * Turns one snapshot of the loop's state into a sleep length, testing the virtual clock first,
 * then pending work, then the timed waits, of which the shortest wins.
 */
#include "app/FramePacing.h"

#include <algorithm>

namespace larkspur {

namespace {
int Clamp(int64_t ms) { return static_cast<int>(std::clamp<int64_t>(ms, 0, 1 << 30)); }
int Earlier(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }
}  // namespace

int FramePacing::SleepMs(const PacingInput& in) {
    if (in.virtualClock) {
        if (in.automation) return in.commandWaiting ? 0 : -1;
        // A screenshot still to come needs the clock to move on to it.
        return in.busy || in.screenshotInMs ? 0 : -1;
    }
    if (in.busy && in.quietStart) return 0;
    if (in.busy || in.commandWaiting) return Clamp((kFrameUs - in.sinceFrameStartUs) / 1000);
    // Rounds up so the loop does not wake before the wait is due: 1500 us sleeps 2 ms.
    int sleep = in.nextWakeUs < 0 ? -1 : Clamp((in.nextWakeUs + 999) / 1000);
    sleep = Earlier(sleep, kIdleLookMs);
    if (in.screenshotInMs) sleep = Earlier(sleep, Clamp(*in.screenshotInMs));
    return sleep;
}

}  // namespace larkspur
