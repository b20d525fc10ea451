// The player's input is on while no hold is alive. Whatever must keep taps out for a while takes
// a hold and keeps it as long as that lasts: in a local for a handler, in a coroutine's frame for
// a sequence. The hold goes however its owner ends: returning, throwing, or a sequence's frame
// destroyed when its view goes. A sequence handed a hold moves it into a local: a parameter
// lives on in the frame after the sequence has ended, until whoever owns the task lets it go.
#pragma once

#include <memory>
#include <utility>

#include "core/Subject.h"

namespace larkspur {

class InputHold;

// Counts the holds alive and says when input goes off (the first is taken) and back on (the
// last one goes). Holds may outlive their gate; they then release nothing.
class InputGate {
public:
    InputGate();
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    [[nodiscard]] InputHold Hold();
    bool IsOpen() const;
    // false when input goes off, true when it comes back; nothing while holds only overlap.
    Subject<bool>& Changed();

private:
    friend class InputHold;
    struct Count {
        int holds = 0;
        Subject<bool> changed;
    };
    std::shared_ptr<Count> count_;
};

class [[nodiscard]] InputHold {
public:
    InputHold() = default;  // holds nothing
    InputHold(InputHold&& other) noexcept;
    InputHold& operator=(InputHold&& other) noexcept;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
    ~InputHold() { Release(); }

    // Lets go before the owner ends (a question the player must answer, say); a second call
    // does nothing.
    void Release() noexcept;
    bool IsHeld() const { return !count_.expired(); }

private:
    friend class InputGate;
    explicit InputHold(std::weak_ptr<InputGate::Count> count) : count_(std::move(count)) {}
    std::weak_ptr<InputGate::Count> count_;
};

}  // namespace larkspur
