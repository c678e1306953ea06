#pragma once
// The small task runner the screen manager runs its queued steps with.
//
//   Task task(MyRoutine(), /*autoStart=*/true, runner);
//   task.Finished.AddListener([](bool manual) { ... });   // manual: ended by Stop()
//
// A task waits one frame, then runs its routine to its end, then raises Finished. The routine
// runs as a routine of its own on the runner, so a routine that fails (an exception escapes it)
// ends only itself: the task writes an error line, counts it as finished and raises Finished, and
// whatever waits for the task goes on.
//
// Pause holds a task that has not begun its routine yet and holds back Finished after it has
// ended; a routine already running keeps running to its end.

#include <memory>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/ui/ui_event.h"

namespace ScreenMgr::Tasks {

class TaskManager final : public engine::Component {
public:
    explicit TaskManager(engine::GameObject& owner) : engine::Component(owner) {}

    // The shared runner; created on first use on a new object named "TaskManager", which belongs
    // to the scene that is active then.
    static inline engine::Handle<TaskManager> singleton;
    static TaskManager& Of(engine::Engine& engine);

    class TaskState : public std::enable_shared_from_this<TaskState> {
    public:
        TaskState(engine::Routine routine, TaskManager& runner);

        bool running = false;
        bool paused = false;
        bool stopped = false;
        // Raised once the routine has ended, failed or been stopped; with true for a stop.
        engine::UiEvent<bool> Finished;

        // Whether the task runs: started, not yet ended, and its runner still there.
        bool IsRunning() const;
        void Start();
        void Stop();
        void Pause() { paused = true; }
        void Unpause() { paused = false; }

    private:
        static engine::Routine Wrapper(std::shared_ptr<TaskState> self);
        static engine::Routine Body(std::shared_ptr<TaskState> self, engine::Routine routine);

        engine::Routine routine_;
        engine::Handle<TaskManager> runner_;
        engine::RoutineHandle body_;
        bool completed_ = false;
    };

    std::shared_ptr<TaskState> CreateTask(engine::Routine routine) {
        return std::make_shared<TaskState>(std::move(routine), *this);
    }
};

using TaskState = TaskManager::TaskState;

// The caller's handle on one task. Not copied: it forwards its state's Finished.
class Task {
public:
    // On the shared runner.
    Task(engine::Engine& engine, engine::Routine routine, bool autoStart = true);
    Task(engine::Routine routine, bool autoStart, TaskManager& runner);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    engine::UiEvent<bool> Finished;

    bool Running() const { return task->IsRunning(); }
    bool Paused() const { return task->paused; }
    void Start() { task->Start(); }
    void Stop() { task->Stop(); }
    void Pause() { task->Pause(); }
    void Unpause() { task->Unpause(); }

    std::shared_ptr<TaskState> task;

private:
    std::size_t forwarding_ = 0;
};

}  // namespace ScreenMgr::Tasks
