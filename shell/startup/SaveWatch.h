// Keeps an eye on the saved game's writes. When they start failing (a full disk, a file turned
// read-only, an I/O error) the player is told once, play goes on from memory, and the pending
// writes are tried again every few seconds of real time until they land; only a failure after
// that recovery tells the player again. The recovery counts from the flush that landed, the
// retry's or the player's own next save, whichever comes first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "core/async/Task.h"
#include "core/async/TaskScope.h"

namespace larkspur {

class IPreferenceStore;

class SaveWatch {
public:
    static constexpr int64_t kRetryMs = 3000;

    // `retry` commits what is pending (it waits for a player action still writing); `tell` shows
    // the player a notice. Installs itself as the store's error handler until destroyed.
    SaveWatch(IPreferenceStore& store, std::function<void()> retry, std::function<void(LocalizeResource)> tell);
    ~SaveWatch();
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    // Writes failed and have not landed since.
    bool Failing() const { return failing_; }

private:
    void OnFailure(const std::string& message);
    void OnRecovered();
    Task<void> RetryAsync();

    IPreferenceStore& store_;
    std::function<void()> retry_;
    std::function<void(LocalizeResource)> tell_;
    bool failing_ = false;
    // Last: its sequences use the members above.
    TaskScope scope_;
};

}  // namespace larkspur
