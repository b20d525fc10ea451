/*
 * Numbers each request and records the last number saved, so OnLeaving on another thread waits for
 * a save covering its own request, for two seconds at most.
 */
#include "app/LeavingGuard.h"

#include <chrono>

namespace larkspur {

LeavingGuard::LeavingGuard(std::function<void()> save, std::function<void()> wakeMainThread)
    : save_(std::move(save)), wake_(std::move(wakeMainThread)), main_(std::this_thread::get_id()) {}

void LeavingGuard::OnLeaving() {
    if (std::this_thread::get_id() == main_) {
        save_();
        return;
    }
    std::unique_lock lock(mutex_);
    const uint64_t asked = ++asked_;
    wake_();
    // Waiting releases the mutex, which Serve needs before it can save.
    done_.wait_for(lock, std::chrono::seconds(2), [&] { return flushed_ >= asked; });
}

void LeavingGuard::Serve() {
    std::unique_lock lock(mutex_);
    if (flushed_ == asked_) return;
    save_();
    flushed_ = asked_;
    done_.notify_all();
}

}  // namespace larkspur
