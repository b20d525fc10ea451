/*
 * Both workers keep jobs in a multimap keyed by due time, so the first entry is the next to run
 * and jobs with equal times keep their posting order. Each takes jobs out under the mutex and runs
 * them with it released, because a job may call Post, which locks the same mutex.
 */
#include "platform/ads/AdWorker.h"

#include <vector>

namespace larkspur {

ThreadAdWorker::ThreadAdWorker() : thread_([this] { Loop(); }) {}

ThreadAdWorker::~ThreadAdWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that Loop cannot miss the change between testing stopping_ and
        // starting to wait.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ThreadAdWorker::Post(int64_t delayMs, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs), std::move(job));
    }
    wake_.notify_all();
}

void ThreadAdWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = jobs_.begin()->first;
        if (Clock::now() < due) {
            // Any wake-up goes back to the top of the loop, since an earlier job may have arrived
            // or the worker may be stopping.
            wake_.wait_until(lock, due);
            continue;
        }
        auto job = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        lock.unlock();
        job();
        lock.lock();
    }
}

void SteppedAdWorker::Post(int64_t delayMs, std::function<void()> job) {
    const int64_t due = nowMs_() + (delayMs < 0 ? 0 : delayMs);
    std::lock_guard lock(mutex_);
    jobs_.emplace(due, std::move(job));
}

int SteppedAdWorker::RunDue() {
    std::vector<std::function<void()>> due;
    {
        const int64_t now = nowMs_();
        std::lock_guard lock(mutex_);
        while (!jobs_.empty() && jobs_.begin()->first <= now) {
            due.push_back(std::move(jobs_.begin()->second));
            jobs_.erase(jobs_.begin());
        }
    }
    for (auto& job : due) job();
    return static_cast<int>(due.size());
}

size_t SteppedAdWorker::PendingCount() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace larkspur
