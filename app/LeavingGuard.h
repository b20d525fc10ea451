// Commits the saved game from wherever the system says the app is leaving: at once on the main
// thread, else by asking the main thread and waiting a moment for it (a phone's lifecycle thread).
// An action still writing is left to commit at its own end, never cut in two.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace larkspur {

class LeavingGuard {
public:
    // `save` commits the saved game; `wakeMainThread` makes the main loop turn (it then Serves).
    LeavingGuard(std::function<void()> save, std::function<void()> wakeMainThread);

    // From any thread.
    void OnLeaving();
    // Main thread, every loop turn.
    void Serve();

private:
    std::function<void()> save_;
    std::function<void()> wake_;
    std::thread::id main_;
    std::mutex mutex_;
    std::condition_variable done_;
    uint64_t asked_ = 0, flushed_ = 0;
};

}  // namespace larkspur
