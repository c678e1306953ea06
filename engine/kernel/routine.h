#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink(Light& light) {
//       for (;;) {
//           light.Toggle();
//           co_await WaitForSeconds{0.5f};
//       }
//   }
//   component.StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait, then resumes in the frame's routine step. A hosted
// routine ends silently when its host component is destroyed or its object deactivated.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a nested step: the caller resumes when it has finished.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller);
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<promise_type> handle_;
};

// Identifies one started routine; stopping a finished one does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, RealTime, Condition };

// Shared by the awaitables below: where the current routine is told what it waits for.
void SetCurrentWait(std::coroutine_handle<Routine::promise_type> handle, WaitKind kind, std::int64_t micros,
                    std::function<bool()> condition);

template <WaitKind Kind>
struct TimedWait {
    std::int64_t micros = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
        SetCurrentWait(handle, Kind, micros, {});
    }
    void await_resume() const noexcept {}
};

// Resume in the next frame's routine step, never in the frame that waited.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
        SetCurrentWait(handle, WaitKind::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

std::int64_t SecondsToMicros(double seconds);

// Seconds of game time: held while the time scale is 0. A wait of 0 still lasts until next frame.
struct WaitForSeconds : TimedWait<WaitKind::GameTime> {
    explicit WaitForSeconds(double seconds) : TimedWait{SecondsToMicros(seconds)} {}
};
// Seconds of real time: counts on while the game is paused.
struct WaitForSecondsRealtime : TimedWait<WaitKind::RealTime> {
    explicit WaitForSecondsRealtime(double seconds) : TimedWait{SecondsToMicros(seconds)} {}
};
// Awaited delays in milliseconds, for code outside any scene as well.
struct DelayMs : TimedWait<WaitKind::GameTime> {
    explicit DelayMs(std::int64_t milliseconds) : TimedWait{milliseconds * 1000} {}
};
struct DelayMsRealtime : TimedWait<WaitKind::RealTime> {
    explicit DelayMsRealtime(std::int64_t milliseconds) : TimedWait{milliseconds * 1000} {}
};

// Checked in every routine step from the next frame on; resumes the first time it holds.
// g++ 12 can destroy an awaited temporary twice when it holds a lambda with owning captures
// (a shared_ptr, say): name the wait first (`WaitUntil wait{...}; co_await wait;`) in that case.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
        SetCurrentWait(handle, WaitKind::Condition, 0, condition);
    }
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const {
        SetCurrentWait(handle, WaitKind::Condition, 0, [c = condition] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
