// Where the simulated ad network does its "network" work. A real SDK loads on its own threads
// and reports from there; ThreadAdWorker does the same. SteppedAdWorker runs the same jobs when
// the caller says so, against a clock the caller steps, for tests and reproducible runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace larkspur {

class IAdWorker {
public:
    virtual ~IAdWorker() = default;
    // Runs `job` once `delayMs` have passed. May be called from any thread.
    virtual void Post(int64_t delayMs, std::function<void()> job) = 0;
};

// One background thread with a queue ordered by due time; jobs still queued at destruction are
// dropped, and the destructor waits for a running job to end.
class ThreadAdWorker final : public IAdWorker {
public:
    ThreadAdWorker();
    ~ThreadAdWorker() override;
    ThreadAdWorker(const ThreadAdWorker&) = delete;
    ThreadAdWorker& operator=(const ThreadAdWorker&) = delete;

    void Post(int64_t delayMs, std::function<void()> job) override;

private:
    using Clock = std::chrono::steady_clock;
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above exists
};

class SteppedAdWorker final : public IAdWorker {
public:
    // `nowMs` tells the time the delays are measured on (the virtual clock's real time in tests).
    explicit SteppedAdWorker(std::function<int64_t()> nowMs) : nowMs_(std::move(nowMs)) {}

    void Post(int64_t delayMs, std::function<void()> job) override;
    // Runs every job that is due, on the calling thread, in due order; a job posted by a job waits
    // for the next call. Returns how many ran.
    int RunDue();
    size_t PendingCount() const;

private:
    std::function<int64_t()> nowMs_;
    mutable std::mutex mutex_;
    std::multimap<int64_t, std::function<void()>> jobs_;
};

}  // namespace larkspur
