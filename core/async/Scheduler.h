// The main-loop scheduler. The frame loop calls RunFrame() once per frame: it samples the clock
// once (so every sequence sees the same time), resumes the waits that are due and then drains
// the queue of resumptions that callbacks posted. Callbacks never resume a coroutine inline; they
// post it here, so a sequence cannot be destroyed from under itself by a completion.
#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/async/TaskScope.h"
#include "core/async/IClock.h"

namespace larkspur {

// Whether somebody waits on a timer. Foreground waits keep `idle` busy; background ones
// (ambient loops, advert retries) do not.
enum class WaitKind { Foreground, Background };
enum class TimeBase { Game, Real };

namespace detail {
struct WaitNode {
    std::coroutine_handle<> handle;
    WaitKind kind = WaitKind::Foreground;
    bool cancelled = false;  // the awaiting frame was destroyed, or it was already resumed
};
}  // namespace detail

class Scheduler {
public:
    explicit Scheduler(IClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler registered in the service container; throws when there is none.
    static Scheduler& Current();

    void RunFrame();

    int64_t Now(TimeBase base) const { return base == TimeBase::Game ? gameNowUs_ : realNowUs_; }
    int64_t NowGameMs() const { return gameNowUs_ / 1000; }
    uint64_t FrameCount() const { return frame_; }

    // Earliest due time of a foreground timer in game time, if any (for `idle` and --fast).
    bool HasForegroundWork() const;
    // Microseconds of game time until the next foreground timer is due, or -1.
    int64_t NextForegroundDueUs() const;
    // Microseconds until any timer is due, background ones too, or -1: how long the frame loop
    // may sleep.
    int64_t NextDueUs() const;

    // Plumbing for the awaiters.
    std::shared_ptr<detail::WaitNode> ScheduleAt(TimeBase base, int64_t dueUs, std::coroutine_handle<> h,
                                                 WaitKind kind);
    std::shared_ptr<detail::WaitNode> ScheduleNextFrame(std::coroutine_handle<> h);
    void Post(std::shared_ptr<detail::WaitNode> node);

    // Sequences nobody awaits: they run to the end, and their failures are logged.
    TaskScope& Detached() { return detached_; }

private:
    using TimerMap = std::multimap<int64_t, std::shared_ptr<detail::WaitNode>>;
    void CollectDue(TimerMap& timers, int64_t now);
    static bool HasLive(const TimerMap& timers, WaitKind kind);
    int64_t NextDue(bool foregroundOnly) const;

    IClock& clock_;
    int64_t gameNowUs_ = 0;
    int64_t realNowUs_ = 0;
    uint64_t frame_ = 0;
    TimerMap gameTimers_;
    TimerMap realTimers_;
    std::vector<std::shared_ptr<detail::WaitNode>> nextFrame_;
    std::deque<std::shared_ptr<detail::WaitNode>> ready_;
    TaskScope detached_;
};

// --- awaiters -------------------------------------------------------------------------------

class TimerAwaiter {
public:
    TimerAwaiter(TimeBase base, int64_t us, WaitKind kind) : base_(base), us_(us), kind_(kind) {}
    TimerAwaiter(const TimerAwaiter&) = delete;
    TimerAwaiter& operator=(const TimerAwaiter&) = delete;
    ~TimerAwaiter() {
        if (node_) node_->cancelled = true;
    }
    bool await_ready() const noexcept { return us_ <= 0; }
    void await_suspend(std::coroutine_handle<> h) {
        auto& s = Scheduler::Current();
        node_ = s.ScheduleAt(base_, s.Now(base_) + us_, h, kind_);
    }
    void await_resume() const noexcept {}

private:
    TimeBase base_;
    int64_t us_;
    WaitKind kind_;
    std::shared_ptr<detail::WaitNode> node_;
};

class NextFrameAwaiter {
public:
    NextFrameAwaiter() = default;
    NextFrameAwaiter(const NextFrameAwaiter&) = delete;
    NextFrameAwaiter& operator=(const NextFrameAwaiter&) = delete;
    ~NextFrameAwaiter() {
        if (node_) node_->cancelled = true;
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { node_ = Scheduler::Current().ScheduleNextFrame(h); }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::WaitNode> node_;
};

// co_await Delay(800): 800 ms of game time.
inline TimerAwaiter Delay(int64_t ms, WaitKind kind = WaitKind::Foreground) {
    return TimerAwaiter(TimeBase::Game, ms * 1000, kind);
}
// co_await DelayRealtime(5000): real time, unaffected by the game clock.
inline TimerAwaiter DelayRealtime(int64_t ms, WaitKind kind = WaitKind::Foreground) {
    return TimerAwaiter(TimeBase::Real, ms * 1000, kind);
}
// co_await NextFrame(): resumes on the next RunFrame().
inline NextFrameAwaiter NextFrame() { return {}; }

}  // namespace larkspur
