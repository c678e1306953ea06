/*
 * Answers clock and network questions from the running engine, with a fixed fallback when there is
 * none, and runs actions later through a coroutine. DelayFunction cleans up the delay and hands
 * the IEWait routine to the host, which ties the wait to that component.
 */
#include "game/core/tool_utils.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace MainGame::Services::Utils {

std::int64_t ToolUtils::GetCurrentUnixTimestampSeconds() {
    if (const engine::Engine* running = engine::Engine::Current()) return running->UnixSeconds();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

bool ToolUtils::IsInternetAvailable() {
    const engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        engine::log::Error("ToolUtils: no engine is running; the network counts as not reachable");
        return false;
    }
    return running->internetReachability() != engine::NetworkReachability::NotReachable;
}

engine::RoutineHandle ToolUtils::DelayFunction(engine::Component& host, std::function<void()> action,
                                               std::optional<double> delay) {
    // Catches infinities as well as not-a-number. The 0 set below still counts as a given delay,
    // so IEWait takes its timed branch.
    if (delay && !std::isfinite(*delay)) {
        engine::log::Warning("ToolUtils: DelayFunction on '" + host.name() + "' got a delay of " +
                             std::to_string(*delay) + " seconds; it waits until the next frame instead");
        delay = 0.0;
    }
    return host.StartRoutine(IEWait(std::move(action), delay));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's arguments would dangle after the first wait.
engine::Routine ToolUtils::IEWait(std::function<void()> action, std::optional<double> delay) {
    if (delay)
        co_await engine::WaitForSeconds{*delay};
    else
        co_await engine::NextFrame{};
    if (action) action();
}

}  // namespace MainGame::Services::Utils
