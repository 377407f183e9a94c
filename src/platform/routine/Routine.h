#pragma once
// A routine is a C++20 coroutine owned by a component and advanced by the scene's frame loop.
// It is created suspended; RoutineScheduler::start runs it eagerly up to its first wait.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace gloom {

struct RoutineSlot;

// What a suspended routine is waiting for.
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Until };

class Routine {
public:
    struct promise_type {
        RoutineSlot* slot = nullptr;               // set when the routine is started
        std::coroutine_handle<> parent;            // the routine awaiting this one, if any

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting another routine runs it at once inside the awaiting one; the awaiter resumes when it ends.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each records its wait in the slot of the routine that awaits it.
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// The current frame's scaled and real durations, read without suspending: `co_await frameDeltas()`.
struct FrameDeltas {
    float scaled = 0;
    float real = 0;
};
struct FrameDeltasAwaiter {
    FrameDeltas deltas;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> h);
    FrameDeltas await_resume() const noexcept { return deltas; }
};
FrameDeltasAwaiter frameDeltas();

WaitAwaiter waitSeconds(float seconds);       // scaled time
WaitAwaiter waitRealSeconds(float seconds);   // real time, goes on while the time scale is 0
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();
WaitAwaiter nextFixedStep();

// A predicate `waitUntil` accepts: a callable returning bool that is either named (it is copied) or, when
// written as a temporary inside the `co_await`, trivially destructible: a lambda capturing `this`,
// references or plain values, never one capturing a shared pointer, a string or a container by value.
// GCC 12 destroys such a temporary twice (a shared pointer released twice frees what another owner still
// uses); the routine's own locals live as long as the wait, so capture them by reference instead:
//     co_await waitUntil([&answer] { return answer->done; });
template <class Predicate>
concept UntilPredicate =
    std::is_invocable_r_v<bool, std::remove_reference_t<Predicate>&> &&
    (std::is_lvalue_reference_v<Predicate> || std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>);

// Waits until `predicate()` is true, checked once a frame after update.
template <class Predicate>
    requires UntilPredicate<Predicate>
WaitAwaiter waitUntil(Predicate&& predicate) {
    return {WaitKind::Until, 0, std::function<bool()>(std::forward<Predicate>(predicate))};
}

}  // namespace gloom
