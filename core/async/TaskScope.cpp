/*
 * Keeps started coroutines in a list, each wrapped so that an exception ends in the log instead of
 * reaching the owner. A finished frame stays listed until the next Spawn or Sweep.
 */
#include "core/async/TaskScope.h"

#include "core/Logger.h"

namespace larkspur {

// Both arguments are taken by value, so the wrapper's frame owns them across every suspension.
Task<void> TaskScope::Guard(Task<void> inner, std::string name) {
    try {
        co_await std::move(inner);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("sequence '{}' failed: {}", name.empty() ? "unnamed" : name, e.what());
    } catch (...) {
        Logger::LogErrorFormat("sequence '{}' failed with an unknown error", name.empty() ? "unnamed" : name);
    }
}

void TaskScope::Spawn(Task<void> task, std::string name) {
    Sweep();
    // Listed before it starts; std::list keeps this reference valid if the starting task spawns
    // more.
    auto& guarded = tasks_.emplace_back(Guard(std::move(task), std::move(name)));
    guarded.Start();
}

void TaskScope::CancelAll() {
    // Destroying a frame may destroy tasks that other entries wait on; take the list first.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    tasks.clear();
}

void TaskScope::Sweep() {
    tasks_.remove_if([](const Task<void>& t) { return t.IsDone(); });
}

size_t TaskScope::RunningCount() const {
    size_t n = 0;
    for (const auto& t : tasks_)
        if (!t.IsDone()) ++n;
    return n;
}

}  // namespace larkspur
