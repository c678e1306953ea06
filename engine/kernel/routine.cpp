/*
 * Moves control and frame ownership between nested routines. Awaiting a routine pushes its frame
 * on the shared RoutineState stack and jumps into it; on finishing, the frame pops and destroys
 * itself, then jumps back to its caller. An exception ends the whole chain instead of reaching the
 * caller.
 */
#include "engine/kernel/routine.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/kernel/log.h"
#include "engine/kernel/routine_scheduler.h"

namespace engine {

std::int64_t SecondsToMicros(double seconds) {
    // NaN, infinities and negative values become 0; 0.5 gives 500000.
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // A routine that was never started (or awaited) owns its frame.
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) {
    // Release empties the awaited Routine, so its destructor does not destroy a frame that the
    // stack now owns.
    auto child = Release();
    RoutineState* state = caller.promise().state;
    child.promise().state = state;
    child.promise().parent = caller;
    state->stack.push_back(child);
    return child;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    // Both values are copied out first because destroy() frees the promise they live in. The pop
    // comes before it so that DestroyFrames cannot destroy this frame again.
    RoutineState* routineState = self.promise().state;
    const std::coroutine_handle<> caller = self.promise().parent;
    routineState->stack.pop_back();
    self.destroy();
    // After an abort the callers stay suspended on the stack, and Run destroys them once it sees
    // finished. The no-op handle returns control to the resume() in Run.
    if (caller && !routineState->aborted) return caller;
    routineState->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Not rethrowing lets the coroutine go on to its final suspend, where aborted is read.
    if (state != nullptr) state->aborted = true;
    try {
        throw;
    } catch (const std::exception& e) {
        log::Exception(std::string("Routine failed: ") + e.what());
    } catch (...) {
        log::Exception("Routine failed with an unknown exception");
    }
}

void SetCurrentWait(std::coroutine_handle<Routine::promise_type> handle, WaitKind kind, std::int64_t micros,
                    std::function<bool()> condition) {
    RoutineState* state = handle.promise().state;
    state->scheduler->SetWait(*state, kind, micros, std::move(condition));
}

}  // namespace engine
