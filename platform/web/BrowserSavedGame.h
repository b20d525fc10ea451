// The saved game in a browser: the SQLite store on a file system that lives in memory and is
// copied to the browser's IndexedDB (emscripten's IDBFS). A commit is only durable once that copy
// has landed, so every flush that wrote something starts one, and the frame loop holds the
// player's next action until it is done. A copy the browser refuses (private mode, a full quota)
// is reported like a failed write: the player is told once, and the next flushes try again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/IPreferenceStore.h"

namespace larkspur {

class BrowserSavedGame final : public IPreferenceStore {
public:
    // `inner` works on a file below the IDBFS mount. One instance at a time. `browserKeeps`
    // false: IndexedDB could not even be read at the start (the player has been told), so no
    // copy is tried and the game is played from memory.
    BrowserSavedGame(std::unique_ptr<IPreferenceStore> inner, bool browserKeeps);
    ~BrowserSavedGame() override;
    BrowserSavedGame(const BrowserSavedGame&) = delete;
    BrowserSavedGame& operator=(const BrowserSavedGame&) = delete;

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_->GetInt(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_->GetString(key, fallback);
    }
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;
    void SetErrorHandler(ErrorHandler handler) override;
    // Recovered once a copy lands with nothing failing behind it.
    void SetRecoveryHandler(RecoveryHandler handler) override { recovered_ = std::move(handler); }
    bool WritesFailing() const override { return inner_->WritesFailing() || copyFailing_; }

    // A copy to IndexedDB is on its way: what was committed is not durable yet.
    bool Copying() const { return copying_; }
    // Starts a copy of whatever the files hold now (the page going away does this too).
    void CopyNow();
    // How many copies have landed since the start, for the tests and the automation.
    uint64_t CopiesLanded() const { return landed_; }

    // Called by the page's script when a copy ends; `error` is empty on success.
    void OnCopied(const std::string& error);

private:
    std::unique_ptr<IPreferenceStore> inner_;
    ErrorHandler handler_;
    RecoveryHandler recovered_;
    bool toldFailing_ = false;  // a failure went to the handler and no copy has landed since
    bool written_ = false;  // a write since the last copy started
    bool copying_ = false;
    bool again_ = false;  // a flush came while copying: copy again once it lands
    bool copyFailing_ = false;
    bool browserKeeps_;
    uint64_t landed_ = 0;
};

}  // namespace larkspur
