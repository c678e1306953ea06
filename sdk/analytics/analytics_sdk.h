#pragma once
// What the game asks of the analytics SDK: check that the platform can run it, switch collection
// on or off, and log named events with typed parameters. Results come back later on the main loop.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/common/enum_names.h"
#include "sdk/common/task_result.h"

namespace sdk {

enum class DependencyStatus : std::uint8_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

inline constexpr EnumNames<DependencyStatus, 8> kDependencyStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
constexpr std::string_view DependencyStatusName(DependencyStatus status) { return NameIn(kDependencyStatusNames, status); }

// An event parameter holds a text, a 64-bit integer or a double, nothing else.
using ParameterValue = std::variant<std::string, std::int64_t, double>;

struct EventParameter {
    std::string name;
    ParameterValue value;

    static EventParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static EventParameter Integer(std::string name, std::int64_t value) { return {std::move(name), value}; }
    static EventParameter Double(std::string name, double value) { return {std::move(name), value}; }

    friend bool operator==(const EventParameter&, const EventParameter&) = default;
};

class AnalyticsSdk {
public:
    using DependencyCallback = std::function<void(const TaskResult<DependencyStatus>&)>;

    virtual ~AnalyticsSdk() = default;

    virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // The name-only form and the form with a (possibly empty) parameter list are different
    // events to the back end.
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) = 0;
};

}  // namespace sdk
