// A scope owns the sequences a page, dialog or board started. Destroying the scope ends them:
// their frames are destroyed, and with them their pending waits, so nothing a view started runs
// on after the view is gone.
#pragma once

#include <list>
#include <string>

#include "core/async/Task.h"

namespace larkspur {

class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope() { CancelAll(); }
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // Starts the task at once (it runs up to its first wait). A failure is logged with `name`.
    void Spawn(Task<void> task, std::string name = {});
    // Ends every running sequence of this scope.
    void CancelAll();
    // Drops the frames of sequences that have finished.
    void Sweep();
    size_t RunningCount() const;

private:
    static Task<void> Guard(Task<void> inner, std::string name);
    std::list<Task<void>> tasks_;
};

}  // namespace larkspur
