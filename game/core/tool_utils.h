#pragma once
// Small static helpers: the unix clock, network reachability and delayed calls.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/kernel/routine.h"

namespace engine {
class Component;
}

namespace MainGame::Services::Utils {

class ToolUtils {
public:
    ToolUtils() = delete;

    // Whole seconds since 1970-01-01 00:00:00 UTC, the fraction cut off, from the running
    // engine's unix clock (injectable in tests); the system clock when no engine runs. Every
    // stored time and every elapsed-time test of the game uses it.
    static std::int64_t GetCurrentUnixTimestampSeconds();

    // True when the platform reports the network reachable by carrier data or local network.
    // Reachability only, not a working connection. False, with an error line, when no engine runs.
    static bool IsInternetAvailable();

    // Calls `action` after `delay` seconds of game time (held while the time scale is 0), or on
    // the next frame when no delay is given, on a routine hosted by `host`: the call never
    // happens if the host is destroyed or deactivated first, or the routine is stopped through
    // the returned handle. An empty action waits and does nothing. An inactive host starts
    // nothing and returns an empty handle.
    static engine::RoutineHandle DelayFunction(engine::Component& host, std::function<void()> action,
                                               std::optional<double> delay = std::nullopt);

    // The routine DelayFunction starts.
    static engine::Routine IEWait(std::function<void()> action, std::optional<double> delay);
};

}  // namespace MainGame::Services::Utils
