#include "shell/startup/SaveWatch.h"

#include <utility>

#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "platform/IPreferenceStore.h"

namespace larkspur {

SaveWatch::SaveWatch(IPreferenceStore& store, std::function<void()> retry, std::function<void(LocalizeResource)> tell)
    : store_(store), retry_(std::move(retry)), tell_(std::move(tell)) {
    store_.SetErrorHandler([this](const std::string& message) { OnFailure(message); });
}

SaveWatch::~SaveWatch() {
    scope_.CancelAll();
    store_.SetErrorHandler({});
}

void SaveWatch::OnFailure(const std::string& message) {
    Logger::LogError(message);
    // Every retry that fails comes back here; the player heard about it the first time.
    if (failing_) return;
    failing_ = true;
    if (tell_) tell_(LocalizeResource::NoticeSaveFailing);
    scope_.Sweep();
    scope_.Spawn(RetryAsync(), "saved game retry");
}

Task<void> SaveWatch::RetryAsync() {
    while (true) {
        // Real time: a paused or fast-forwarded game clock must not change how often the disk is asked.
        co_await DelayRealtime(kRetryMs, WaitKind::Background);
        if (retry_) retry_();
        if (!store_.WritesFailing()) {
            failing_ = false;
            Logger::Log("SaveWatch: the saved game takes writes again; everything pending was written");
            co_return;
        }
    }
}

}  // namespace larkspur
