#pragma once
// Owns every running routine and resumes them in the frame's routine step.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"

namespace engine {

class Component;
class Time;

struct RoutineState {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    // Empty host: the routine belongs to no component and lives until it ends or the engine does.
    Handle<Component> host;
    bool hosted = false;
    std::vector<std::coroutine_handle<Routine::promise_type>> stack;  // innermost last
    WaitKind wait = WaitKind::None;
    std::int64_t resumeAtMicros = 0;
    std::int64_t waitedInFrame = 0;
    std::function<bool()> condition;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
    bool aborted = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* host);
    void Stop(RoutineHandle handle);
    void StopAllHostedBy(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // The frame's routine step.
    void ResumeDue();
    void Clear();

    // Used by the awaitables while a routine suspends.
    void SetWait(RoutineState& state, WaitKind kind, std::int64_t micros, std::function<bool()> condition) const;

private:
    bool IsDue(const RoutineState& state) const;
    bool HostGone(const RoutineState& state) const;
    void Run(RoutineState& state);
    static void DestroyFrames(RoutineState& state);
    void RemoveFinished();

    const Time* time_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
