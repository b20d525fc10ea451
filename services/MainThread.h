// The door back to the main thread. SDKs report on threads of their own; their handlers post
// here, and the frame loop drains the queue once per frame, before the scheduler runs, so what
// they start resumes in that same frame. Everything of the game stays on one thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/async/CompletionSource.h"
#include "core/async/Scheduler.h"

namespace larkspur {

class MainThread {
public:
    // The thread that creates it is the main thread.
    MainThread();
    MainThread(const MainThread&) = delete;
    MainThread& operator=(const MainThread&) = delete;

    bool IsMainThread() const { return std::this_thread::get_id() == mainId_; }

    // Queues `fn` for the main thread. Any thread.
    void Post(std::function<void()> fn);
    // Main thread: runs what was posted so far, in order; a function posted meanwhile waits for
    // the next call. A function that throws is logged and the rest still run. Returns the count.
    size_t Drain();
    bool HasPending() const;
    // Blocks until something is posted or `timeout` passes; true when something is pending.
    bool WaitForPost(std::chrono::milliseconds timeout);
    // Called on the posting thread after every Post: the frame loop wakes its event wait with it.
    // Set it before anything can post.
    void SetWakeHandler(std::function<void()> wake);

    // co_await mainThread.Switch(): goes on on the main thread, at once when already there.
    class SwitchAwaiter {
    public:
        explicit SwitchAwaiter(MainThread& owner) : owner_(owner) {}
        SwitchAwaiter(const SwitchAwaiter&) = delete;
        SwitchAwaiter& operator=(const SwitchAwaiter&) = delete;
        ~SwitchAwaiter() {
            if (node_) node_->cancelled = true;
        }
        bool await_ready() const noexcept { return owner_.IsMainThread(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}

    private:
        MainThread& owner_;
        std::shared_ptr<detail::WaitNode> node_;
    };
    SwitchAwaiter Switch() { return SwitchAwaiter(*this); }

    // An SDK callback that may be called on any thread: it completes `source` on the main thread.
    template <typename T>
    std::function<void(T)> CompleteOnMainThread(CompletionSource<T> source) {
        return [this, source](T value) mutable {
            Post([source, value = std::move(value)]() mutable { source.TrySetResult(std::move(value)); });
        };
    }
    std::function<void()> CompleteOnMainThread(CompletionSource<void> source) {
        return [this, source]() mutable { Post([source]() mutable { source.TrySetResult(); }); };
    }

private:
    std::thread::id mainId_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> queue_;
    std::function<void()> wake_;
};

}  // namespace larkspur
