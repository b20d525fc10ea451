#include "shell/startup/SaveWatch.h"

#include <utility>

#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "platform/IPreferenceStore.h"

namespace larkspur {

SaveWatch::SaveWatch(IPreferenceStore& store, std::function<void()> retry, std::function<void(LocalizeResource)> tell)
    : store_(store), retry_(std::move(retry)), tell_(std::move(tell)) {
    store_.SetErrorHandler([this](const std::string& message) { OnFailure(message); });
    store_.SetRecoveryHandler([this] { OnRecovered(); });
}

SaveWatch::~SaveWatch() {
    scope_.CancelAll();
    store_.SetErrorHandler({});
    store_.SetRecoveryHandler({});
}

void SaveWatch::OnFailure(const std::string& message) {
    Logger::LogError(message);
    // Every retry that fails comes back here; the player heard about it the first time.
    if (failing_) return;
    failing_ = true;
    if (tell_) tell_(LocalizeResource::NoticeSaveFailing);
    // A retry loop still waiting from an earlier spell of failures serves this one too.
    if (scope_.RunningCount() > 0) return;
    scope_.Sweep();
    scope_.Spawn(RetryAsync(), "saved game retry");
}

void SaveWatch::OnRecovered() {
    // May come from inside the retry's own flush: only the flag changes here.
    if (!failing_) return;
    failing_ = false;
    Logger::Log("SaveWatch: the saved game takes writes again; everything pending was written");
}

Task<void> SaveWatch::RetryAsync() {
    while (failing_) {
        // Real time: a paused or fast-forwarded game clock must not change how often the disk is asked.
        co_await DelayRealtime(kRetryMs, WaitKind::Background);
        if (!failing_) break;
        if (retry_) retry_();
        // A store that does not report its recovery: its state says it.
        if (!store_.WritesFailing()) OnRecovered();
    }
}

}  // namespace larkspur
