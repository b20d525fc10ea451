#include "core/InputHold.h"

#include <exception>
#include <utility>

#include "core/Logger.h"

namespace larkspur {

InputGate::InputGate() : count_(std::make_shared<Count>()) {}

InputHold InputGate::Hold() {
    // Counted before the observers hear of it: should one of them throw, the hold gives it back.
    InputHold hold(count_);
    if (++count_->holds == 1) count_->changed.OnNext(false);
    return hold;
}

bool InputGate::IsOpen() const { return count_->holds == 0; }

Subject<bool>& InputGate::Changed() { return count_->changed; }

InputHold::InputHold(InputHold&& other) noexcept : count_(std::exchange(other.count_, {})) {}

InputHold& InputHold::operator=(InputHold&& other) noexcept {
    if (this != &other) {
        Release();
        count_ = std::exchange(other.count_, {});
    }
    return *this;
}

void InputHold::Release() noexcept {
    // Kept alive while the observers hear of it: one of them may end the gate's owner.
    const auto count = std::exchange(count_, {}).lock();
    if (!count || --count->holds != 0) return;
    // Runs from destructors, also while a failure unwinds: an observer's fault is logged, not thrown.
    try {
        count->changed.OnNext(true);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("input: switching it back on failed: {}", e.what());
    } catch (...) {
        Logger::LogError("input: switching it back on failed");
    }
}

}  // namespace larkspur
