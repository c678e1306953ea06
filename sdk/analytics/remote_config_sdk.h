#pragma once
// What the game asks of the remote-configuration SDK: install defaults, fetch and activate the
// server's values, and read a key as bool, integer, double or text. Installing and fetching answer
// later on the main loop; reads answer at once with the value and where it came from.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/common/enum_names.h"
#include "sdk/common/task_result.h"

namespace sdk {

// A default as the game boxes it (32-bit integers travel widened).
using ConfigDefault = std::variant<bool, std::int64_t, double, std::string>;
// In the order the game built them.
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;

// Static: neither the server nor the defaults know the key, so the type's zero value is read.
enum class ValueSource : std::uint8_t { Static, Default, Remote };
inline constexpr EnumNames<ValueSource, 3> kValueSourceNames{{
    {ValueSource::Static, "static"},
    {ValueSource::Default, "default"},
    {ValueSource::Remote, "remote"},
}};
constexpr std::string_view ValueSourceName(ValueSource source) { return NameIn(kValueSourceNames, source); }

template <class T>
struct RemoteValue {
    T value{};
    ValueSource source = ValueSource::Static;
};

class RemoteConfigSdk {
public:
    using CompletionCallback = std::function<void(const TaskResult<>&)>;
    // The value says whether anything new was activated.
    using FetchCallback = std::function<void(const TaskResult<bool>&)>;

    virtual ~RemoteConfigSdk() = default;

    // Replaces every default once the task completes.
    virtual void SetDefaults(const ConfigDefaults& defaults, CompletionCallback done) = 0;
    virtual void FetchAndActivate(FetchCallback done) = 0;

    // A value that does not read as the type gives the type's zero value, with a warning line.
    virtual RemoteValue<bool> GetBool(std::string_view key) = 0;
    virtual RemoteValue<std::int64_t> GetLong(std::string_view key) = 0;
    virtual RemoteValue<double> GetDouble(std::string_view key) = 0;
    virtual RemoteValue<std::string> GetString(std::string_view key) = 0;
};

}  // namespace sdk
