/*
 * Runs a routine as a task that can be stopped, held and waited for. Starting a task launches
 * Wrapper, which starts the routine inside Body and checks once a frame whether it still runs,
 * then raises Finished. Both coroutines hold the state by shared pointer, so it outlives the Task
 * object while they exist.
 */
#include "game/template/screens/tasks.h"

#include <utility>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/routine_scheduler.h"

namespace ScreenMgr::Tasks {

TaskManager& TaskManager::Of(engine::Engine& engine) {
    if (TaskManager* runner = singleton.get()) return *runner;
    TaskManager& runner = engine.CreateGameObject("TaskManager").AddComponent<TaskManager>();
    singleton = engine::MakeHandle(runner);
    return runner;
}

TaskManager::TaskState::TaskState(engine::Routine routine, TaskManager& runner)
    : routine_(std::move(routine)), runner_(engine::MakeHandle(runner)) {}

bool TaskManager::TaskState::IsRunning() const { return running && runner_.get() != nullptr; }

void TaskManager::TaskState::Start() {
    TaskManager* runner = runner_.get();
    if (running || runner == nullptr) return;
    running = true;
    runner->StartRoutine(Wrapper(shared_from_this()));
}

// Finished is not raised here: Wrapper sees the cleared flag when it next resumes and raises it
// with true.
void TaskManager::TaskState::Stop() {
    running = false;
    stopped = true;
    if (TaskManager* runner = runner_.get()) runner->StopRoutine(body_);
}

// An exception skips the assignment after the await, which is how Wrapper tells a failure from a
// normal end.
engine::Routine TaskManager::TaskState::Body(std::shared_ptr<TaskState> self, engine::Routine routine) {
    co_await routine;
    self->completed_ = true;
}

engine::Routine TaskManager::TaskState::Wrapper(std::shared_ptr<TaskState> self) {
    // This frame gives the creator of an autostarted task time to add its listeners.
    co_await engine::NextFrame{};
    while (self->running) {
        if (self->paused && !self->body_) {
            co_await engine::NextFrame{};
            continue;
        }
        TaskManager* runner = self->runner_.get();
        // With the runner gone the task ends silently, without Finished.
        if (runner == nullptr) co_return;
        if (!self->body_) {
            // Its own routine, so that a failure inside it ends only the body, not this wrapper.
            self->body_ = runner->StartRoutine(Body(self, std::move(self->routine_)));
            if (!self->body_) self->running = false;
            // Checks the body at once, so a routine that has already ended costs no extra frame.
            continue;
        }
        if (!runner->engine().routines().IsRunning(self->body_)) {
            if (!self->completed_ && !self->stopped)
                engine::log::Error(
                    "TaskManager: a task's routine failed before its end; the task is counted as "
                    "finished so that what waits for it goes on");
            self->running = false;
            continue;
        }
        co_await engine::NextFrame{};
    }
    while (self->paused && !self->stopped) co_await engine::NextFrame{};
    self->Finished.Invoke(self->stopped);
}

Task::Task(engine::Engine& engine, engine::Routine routine, bool autoStart)
    : Task(std::move(routine), autoStart, TaskManager::Of(engine)) {}

Task::Task(engine::Routine routine, bool autoStart, TaskManager& runner) : task(runner.CreateTask(std::move(routine))) {
    // The listener holds a bare this, so the destructor must remove it: the state can outlive the
    // Task.
    forwarding_ = task->Finished.AddListener([this](bool manual) { Finished.Invoke(manual); });
    if (autoStart) Start();
}

Task::~Task() { task->Finished.RemoveListener(forwarding_); }

}  // namespace ScreenMgr::Tasks
