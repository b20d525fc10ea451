/*
 * Decides when suspended coroutines continue. Awaiters leave a shared node in a timer map or the
 * next-frame list, and callbacks post theirs straight to the ready queue. Each frame moves what is
 * due into that queue, then resumes from its front until it is empty. Cancelling only sets a flag
 * on the node, so every reader of these containers has to check it.
 */
#include "core/async/Scheduler.h"

#include <stdexcept>

#include "core/DependencyContainer.h"

namespace larkspur {

// Sampling both clocks here lets a wait begun before the first frame count from the current time,
// not from zero.
Scheduler::Scheduler(IClock& clock)
    : clock_(clock), gameNowUs_(clock.GameTimeUs()), realNowUs_(clock.RealTimeUs()) {}

Scheduler::~Scheduler() {
    // Frames still waiting here belong to their tasks; end the detached ones before the queues go.
    detached_.CancelAll();
}

Scheduler& Scheduler::Current() {
    auto* s = DependencyContainer::Instance().Resolve<Scheduler>();
    if (!s) throw std::logic_error("no Scheduler is registered: a wait was awaited outside the game loop");
    return *s;
}

// The node is shared with the awaiter, which may be destroyed first; the map entry then stays
// until its due time.
std::shared_ptr<detail::WaitNode> Scheduler::ScheduleAt(TimeBase base, int64_t dueUs, std::coroutine_handle<> h,
                                                        WaitKind kind) {
    auto node = std::make_shared<detail::WaitNode>();
    node->handle = h;
    node->kind = kind;
    (base == TimeBase::Game ? gameTimers_ : realTimers_).emplace(dueUs, node);
    return node;
}

std::shared_ptr<detail::WaitNode> Scheduler::ScheduleNextFrame(std::coroutine_handle<> h) {
    auto node = std::make_shared<detail::WaitNode>();
    node->handle = h;
    nextFrame_.push_back(node);
    return node;
}

void Scheduler::Post(std::shared_ptr<detail::WaitNode> node) { ready_.push_back(std::move(node)); }

void Scheduler::CollectDue(TimerMap& timers, int64_t now) {
    // Equal due times keep their insertion order in a multimap, so such waits resume in the order
    // they were scheduled.
    while (!timers.empty() && timers.begin()->first <= now) {
        auto node = std::move(timers.begin()->second);
        timers.erase(timers.begin());
        if (!node->cancelled) ready_.push_back(std::move(node));
    }
}

void Scheduler::RunFrame() {
    ++frame_;
    gameNowUs_ = clock_.GameTimeUs();
    realNowUs_ = clock_.RealTimeUs();

    // The list is emptied before anything resumes, so a loop that awaits NextFrame again runs once
    // per frame. These waits also go ahead of the timers due now.
    for (auto& node : nextFrame_) ready_.push_back(std::move(node));
    nextFrame_.clear();
    CollectDue(gameTimers_, gameNowUs_);
    CollectDue(realTimers_, realNowUs_);

    // Resumptions posted while draining run in this same frame; new frame waits go to the next.
    while (!ready_.empty()) {
        auto node = std::move(ready_.front());
        ready_.pop_front();
        if (node->cancelled) continue;
        node->cancelled = true;  // a node resumes exactly once
        node->handle.resume();
    }
    detached_.Sweep();
}

bool Scheduler::HasLive(const TimerMap& timers, WaitKind kind) {
    for (const auto& [due, node] : timers)
        if (!node->cancelled && node->kind == kind) return true;
    return false;
}

bool Scheduler::HasForegroundWork() const {
    if (!ready_.empty()) return true;
    // Next-frame waits keep the default foreground kind, so only cancellation is checked.
    for (const auto& node : nextFrame_)
        if (!node->cancelled) return true;
    return HasLive(gameTimers_, WaitKind::Foreground) || HasLive(realTimers_, WaitKind::Foreground);
}

int64_t Scheduler::NextForegroundDueUs() const { return NextDue(true); }
int64_t Scheduler::NextDueUs() const { return NextDue(false); }

int64_t Scheduler::NextDue(bool foregroundOnly) const {
    int64_t best = -1;
    auto scan = [&](const TimerMap& timers, int64_t now) {
        for (const auto& [due, node] : timers) {
            if (node->cancelled || (foregroundOnly && node->kind != WaitKind::Foreground)) continue;
            // Each timer is measured against its own clock. With game time 1000 and a timer due at
            // 1300, 300 is left; an overdue one gives 0, which stays distinct from -1 for none.
            const int64_t left = due > now ? due - now : 0;
            if (best < 0 || left < best) best = left;
            return;  // the map is ordered by due time
        }
    };
    scan(gameTimers_, gameNowUs_);
    scan(realTimers_, realNowUs_);
    return best;
}

}  // namespace larkspur
