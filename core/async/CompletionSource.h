// A completion source: a value that arrives later (a dialog's answer, an advert's result).
// Setting it posts every waiter to the scheduler; waiters resume on the next drain, never
// inside the call that set the value. Only the first result counts.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "core/async/Scheduler.h"

namespace larkspur {

template <typename T = void>
class CompletionSource {
    struct Empty {};
    using Value = std::conditional_t<std::is_void_v<T>, Empty, T>;

    struct State {
        std::optional<Value> value;
        std::exception_ptr exception;
        std::vector<std::shared_ptr<detail::WaitNode>> waiters;
        bool IsDone() const { return value.has_value() || exception; }
    };

public:
    CompletionSource() : state_(std::make_shared<State>()) {}

    bool IsCompleted() const { return state_->IsDone(); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (state_->IsDone()) return false;
        state_->value.emplace(std::move(value));
        Release();
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (state_->IsDone()) return false;
        state_->value.emplace();
        Release();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->IsDone()) return false;
        state_->exception = std::move(e);
        Release();
        return true;
    }

    // A task that completes with the result; any number of tasks may wait on one source.
    Task<T> WaitAsync() const { return Wait(state_); }

private:
    struct Awaiter {
        std::shared_ptr<State> state;
        std::shared_ptr<detail::WaitNode> node;
        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            if (node) node->cancelled = true;
        }
        bool await_ready() const noexcept { return state->IsDone(); }
        void await_suspend(std::coroutine_handle<> h) {
            node = std::make_shared<detail::WaitNode>();
            node->handle = h;
            state->waiters.push_back(node);
        }
        void await_resume() const noexcept {}
    };

    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Awaiter(state);
        if (state->exception) std::rethrow_exception(state->exception);
        if constexpr (!std::is_void_v<T>) co_return *state->value;
    }

    void Release() {
        auto waiters = std::move(state_->waiters);
        state_->waiters.clear();
        if (waiters.empty()) return;
        auto& scheduler = Scheduler::Current();
        for (auto& w : waiters)
            if (!w->cancelled) scheduler.Post(std::move(w));
    }

    std::shared_ptr<State> state_;
};

}  // namespace larkspur
