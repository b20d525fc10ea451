#include "platform/web/BrowserSavedGame.h"

#include <emscripten.h>

#include <stdexcept>

#include "core/Logger.h"

namespace larkspur {

namespace {
BrowserSavedGame* current = nullptr;
}  // namespace

// The JavaScript of EM_JS keeps its own layout.
// clang-format off
// The copy is asynchronous (an IndexedDB transaction); its end comes back through
// larkspur_saved_game_copied.
EM_JS(void, larkspur_start_copy, (), {
    FS.syncfs(false, function(err) {
        var message = err ? (err.message || String(err)) : "";
        var text = allocateUTF8(message);
        Module["_larkspur_saved_game_copied"](text);
        _free(text);
    });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void larkspur_saved_game_copied(const char* error) {
    if (current) current->OnCopied(error ? error : "");
}

BrowserSavedGame::BrowserSavedGame(std::unique_ptr<IPreferenceStore> inner, bool browserKeeps)
    : inner_(std::move(inner)), browserKeeps_(browserKeeps) {
    if (current) throw std::logic_error("BrowserSavedGame: one saved game at a time");
    current = this;
}

BrowserSavedGame::~BrowserSavedGame() { current = nullptr; }

void BrowserSavedGame::SetInt(std::string_view key, int32_t value) {
    inner_->SetInt(key, value);
    written_ = true;
}

void BrowserSavedGame::SetString(std::string_view key, std::string_view value) {
    inner_->SetString(key, value);
    written_ = true;
}

void BrowserSavedGame::DeleteKey(std::string_view key) {
    inner_->DeleteKey(key);
    written_ = true;
}

void BrowserSavedGame::Flush() {
    inner_->Flush();
    // Only a commit that landed in the file is worth copying; a copy that failed is tried again.
    if (inner_->WritesFailing()) return;
    if (written_ || copyFailing_) CopyNow();
}

void BrowserSavedGame::SetErrorHandler(ErrorHandler handler) {
    handler_ = std::move(handler);
    inner_->SetErrorHandler([this](const std::string& message) {
        toldFailing_ = true;
        if (handler_) handler_(message);
    });
}

void BrowserSavedGame::CopyNow() {
    written_ = false;
    if (!browserKeeps_) return;
    if (copying_) {
        again_ = true;
        return;
    }
    copying_ = true;
    larkspur_start_copy();
}

void BrowserSavedGame::OnCopied(const std::string& error) {
    copying_ = false;
    if (error.empty()) {
        ++landed_;
        if (copyFailing_) Logger::Log("saved game: the browser keeps the saved game again");
        copyFailing_ = false;
        // The file's commit alone is not durable here: the copy that lands is the recovery.
        if (toldFailing_ && !inner_->WritesFailing()) {
            toldFailing_ = false;
            if (recovered_) recovered_();
        }
    } else {
        copyFailing_ = true;
        // The handler (the save watch) tells the player once and retries the flush.
        const std::string message = "the browser did not keep the saved game: " + error;
        toldFailing_ = true;
        if (handler_) handler_(message);
        else Logger::LogError(message);
    }
    if (again_) {
        again_ = false;
        CopyNow();
    }
}

}  // namespace larkspur
