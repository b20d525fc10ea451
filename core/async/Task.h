// Task<T>: a lazy, move-only coroutine. Nothing runs until it is awaited (or spawned into a
// TaskScope); destroying the Task destroys its frame, and with it every wait it was suspended in.
// An exception is kept in the promise and rethrown at co_await.
//
// Long loops of awaits that complete at once must not grow the stack. Symmetric transfer alone
// does not promise that: without optimisation the compiler may not turn it into a tail call. So
// a child that finishes while its awaiter is still starting it simply returns, and the awaiter
// goes on without suspending; only a child that finishes later hands control to its awaiter.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace larkspur {

template <typename T = void>
class Task;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool startingInline = false;  // the awaiter is inside its await_suspend, running this task

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto& promise = self.promise();
            if (promise.startingInline || !promise.continuation) return std::noop_coroutine();
            return promise.continuation;
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T TakeResult() {
        if (exception) std::rethrow_exception(exception);
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() {
        if (exception) std::rethrow_exception(exception);
    }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    explicit Task(Handle h) noexcept : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(handle_); }
    bool IsDone() const noexcept { return handle_ && handle_.done(); }

    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return !handle || handle.done(); }
            bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
                auto& promise = handle.promise();
                promise.continuation = awaiting;
                promise.startingInline = true;
                handle.resume();
                promise.startingInline = false;
                return !handle.done();  // finished already: go on without suspending
            }
            T await_resume() {
                if (!handle) throw std::logic_error("awaited an empty Task");
                return handle.promise().TakeResult();
            }
        };
        return Awaiter{handle_};
    }
    auto operator co_await() & noexcept { return std::move(*this).operator co_await(); }

    // Runs the task up to its first suspension without an awaiter (used by TaskScope).
    void Start() {
        if (handle_ && !handle_.done()) handle_.resume();
    }
    // The result of a finished task; rethrows its exception.
    T Result() { return handle_.promise().TakeResult(); }

private:
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>{std::coroutine_handle<Promise<T>>::from_promise(*this)};
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>{std::coroutine_handle<Promise<void>>::from_promise(*this)};
}
}  // namespace detail

// A task that has already finished with a value (or with nothing).
inline Task<void> CompletedTask() { co_return; }
template <typename T>
Task<T> FromResult(T value) {
    co_return value;
}

}  // namespace larkspur
