/*
 * Carries work from any thread to the one that constructed the queue: Post appends, Drain takes
 * the whole batch and runs it. One mutex guards the queue and the wake handler, and it is not held
 * while either a queued function or the handler runs. A coroutine awaiting Switch on another
 * thread travels through the same queue.
 */
#include "services/MainThread.h"

#include <exception>
#include <stdexcept>

#include "core/Logger.h"

namespace larkspur {

MainThread::MainThread() : mainId_(std::this_thread::get_id()) {}

void MainThread::Post(std::function<void()> fn) {
    // Copied under the lock but called after it: a handler that came back to this queue would
    // otherwise block on the mutex.
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
        wake = wake_;
    }
    posted_.notify_all();
    if (wake) wake();
}

size_t MainThread::Drain() {
    if (!IsMainThread()) throw std::logic_error("MainThread::Drain called off the main thread");
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap leaves an empty queue, so a function that keeps posting cannot keep this loop
        // going.
        batch.swap(queue_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Logger::LogErrorFormat("a main-thread handler failed: {0}", e.what());
        } catch (...) {
            Logger::LogError("a main-thread handler failed with an unknown error");
        }
    }
    return batch.size();
}

bool MainThread::HasPending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

bool MainThread::WaitForPost(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

void MainThread::SetWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThread::SwitchAwaiter::await_suspend(std::coroutine_handle<> h) {
    node_ = std::make_shared<detail::WaitNode>();
    node_->handle = h;
    owner_.Post([node = node_] {
        // The lambda shares the node, which therefore outlives a destroyed awaiter; the flag set
        // by that destructor stops it here.
        if (!node->cancelled) Scheduler::Current().Post(node);
    });
}

}  // namespace larkspur
