// Pages and dialogs: views the navigator creates from a template and hands a parameter to
// before their own start-up code runs.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/Subject.h"
#include "shell/view/ViewBase.h"
#include "shell/navigation/BackKey.h"

namespace larkspur {

class NavigatableBase : public ViewBase {
public:
    virtual const std::any& Parameter() const { return parameter_; }
    virtual void SetParameter(std::any parameter) { parameter_ = std::move(parameter); }

    // The back key, with this page on top of the screen and input open. `quit` is what a yes to
    // "quit?" does; empty where the system owns that choice (a phone). Nothing, by default.
    virtual BackKeyResult OnBackKey(const std::function<void()>& quit);

private:
    std::any parameter_;
};

// A dialog closes itself by publishing its result on Close; the navigator then destroys it and
// hands the first result to whoever opened it.
class DialogBase : public NavigatableBase {
public:
    using Result = std::optional<int32_t>;
    Subject<Result>* Close() const { return close_; }
    void SetClose(Subject<Result>* close) { close_ = close; }

    // The back key with this dialog on top: closes it with no value, as its close button does,
    // while it takes input. A dialog that must be answered says so instead.
    BackKeyResult OnBackKey(const std::function<void()>& quit) override;

protected:
    // Publishes `result` on Close, when the dialog was opened by a navigator.
    void CloseWith(Result result) {
        if (close_) close_->OnNext(result);
    }

private:
    Subject<Result>* close_ = nullptr;
};

// Dialogs that close without the close sound (the message and capture dialogs).
class ISupressCloseSoundDialog {
public:
    virtual ~ISupressCloseSoundDialog() = default;
};

}  // namespace larkspur
