/*
 * Starts routines, decides each frame which are due and frees their frames. Start runs the first
 * part at once; each awaitable reports back through SetWait, and ResumeDue later checks the host,
 * then the wait, and calls Run. A routine that is executing is only flagged by Stop, and Run frees
 * it after it suspends. Finished entries stay in routines_ until the outermost ResumeDue ends, or
 * until Clear.
 */
#include "engine/kernel/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
    // An empty Routine yields the zero handle, which matches no routine because ids start at 1.
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->scheduler = this;
    if (host != nullptr) {
        state->host = MakeHandle(*host);
        state->hosted = true;
    }
    auto root = routine.Release();
    root.promise().state = state.get();
    state->stack.push_back(root);
    // The state is stored before it runs, so the routine can already be found by its id. The
    // reference stays good if the routine starts others and routines_ reallocates, since the
    // vector holds only pointers.
    RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    Run(ref);
    return RoutineHandle{ref.id};
}

void RoutineScheduler::Run(RoutineState& state) {
    state.running = true;
    state.wait = WaitKind::None;
    // The innermost frame is resumed; its callers wait for it to finish. The call returns when the
    // routine waits again or ends.
    state.stack.back().resume();
    state.running = false;
    // Frames may be left here after a stop request or an abort, and they can be destroyed now that
    // none of them is executing.
    if (state.finished || state.stopRequested) {
        DestroyFrames(state);
        state.finished = true;
    }
}

void RoutineScheduler::SetWait(RoutineState& state, WaitKind kind, std::int64_t micros,
                               std::function<bool()> condition) const {
    state.wait = kind;
    // The frame number makes even a zero wait last until a later frame. At game time 100000, a
    // wait of 500000 micros sets resumeAtMicros to 600000.
    state.waitedInFrame = time_->frameCount();
    state.condition = std::move(condition);
    switch (kind) {
        case WaitKind::GameTime: state.resumeAtMicros = time_->gameMicros() + micros; break;
        case WaitKind::RealTime: state.resumeAtMicros = time_->realMicros() + micros; break;
        default: state.resumeAtMicros = 0; break;
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (time_->frameCount() <= state.waitedInFrame) return false;
    switch (state.wait) {
        case WaitKind::GameTime: return time_->gameMicros() >= state.resumeAtMicros;
        case WaitKind::RealTime: return time_->realMicros() >= state.resumeAtMicros;
        case WaitKind::Condition:
            try {
                // A missing condition counts as met. One that throws a std::exception is logged
                // and also resumes the routine, so it is not polled again.
                return !state.condition || state.condition();
            } catch (const std::exception& e) {
                log::Exception(std::string("Routine wait condition failed: ") + e.what());
                return true;
            }
        case WaitKind::NextFrame:
        case WaitKind::None: return true;
    }
    return true;
}

bool RoutineScheduler::HostGone(const RoutineState& state) const {
    // The flag separates a routine started without a host from one whose host is gone; the handle
    // alone is empty in both cases.
    if (!state.hosted) return false;
    const Component* host = state.host.get();
    return host == nullptr || !host->gameObject().activeInHierarchy();
}

void RoutineScheduler::ResumeDue() {
    ++resumeDepth_;
    // Routines started during this step run their first part at once and wait for a later frame.
    const std::size_t count = routines_.size();
    // Indexing survives growth of routines_ while routines start others. The vector cannot shrink
    // during the loop, because RemoveFinished and the clearing in Clear both wait for resumeDepth_
    // to be 0.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.finished) continue;
        if (HostGone(state)) {
            DestroyFrames(state);
            state.finished = true;
            continue;
        }
        if (IsDue(state)) Run(state);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) RemoveFinished();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& state : routines_) {
        if (state->id != handle.id || state->finished) continue;
        // A coroutine that is executing must not be destroyed, so its code still runs up to the
        // next suspension, after which Run frees it.
        if (state->running) {
            state->stopRequested = true;
        } else {
            DestroyFrames(*state);
            state->finished = true;
        }
        return;
    }
}

// Works like Stop, but goes on through the list because one component may host several routines.
void RoutineScheduler::StopAllHostedBy(const Component& host) {
    for (auto& state : routines_) {
        if (state->finished || !state->hosted || state->host.get() != &host) continue;
        if (state->running) {
            state->stopRequested = true;
        } else {
            DestroyFrames(*state);
            state->finished = true;
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& state) { return state->id == handle.id && !state->finished; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::DestroyFrames(RoutineState& state) {
    // Innermost first; each frame's locals are destroyed with it.
    while (!state.stack.empty()) {
        auto frame = state.stack.back();
        state.stack.pop_back();
        frame.destroy();
    }
}

void RoutineScheduler::RemoveFinished() {
    std::erase_if(routines_, [](const auto& state) { return state->finished && !state->running; });
}

void RoutineScheduler::Clear() {
    for (auto& state : routines_) {
        // A running routine keeps its frames for Run to destroy; marking it finished is what makes
        // Run do so.
        if (!state->running) DestroyFrames(*state);
        state->finished = true;
    }
    if (resumeDepth_ == 0) routines_.clear();
}

}  // namespace engine
