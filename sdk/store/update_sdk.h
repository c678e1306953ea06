/*
 * Defines the update half of the store as an abstract interface with its values and their names.
 * The information from GetAppUpdateInfo is passed on to StartUpdate, which returns a request to
 * poll and may also report through a callback. The name tables serve both logging and the reading
 * of scripts, so a spelling changed here also changes what a script must contain.
 */
#pragma once
// What the game asks of the store's in-app update: the update information (availability and
// priority), and starting an immediate or flexible update, whose request the game may await or
// poll frame by frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "sdk/common/enum_names.h"

namespace sdk {

enum class UpdateAvailability : std::uint8_t {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3,
};

// The size is part of the type, so a new enumerator needs both a row and a larger count. The same
// holds for the other tables here.
inline constexpr EnumNames<UpdateAvailability, 4> kUpdateAvailabilityNames{{
    {UpdateAvailability::Unknown, "Unknown"},
    {UpdateAvailability::UpdateNotAvailable, "UpdateNotAvailable"},
    {UpdateAvailability::UpdateAvailable, "UpdateAvailable"},
    {UpdateAvailability::DeveloperTriggeredUpdateInProgress, "DeveloperTriggeredUpdateInProgress"},
}};
constexpr std::string_view UpdateAvailabilityName(UpdateAvailability availability) {
    return NameIn(kUpdateAvailabilityNames, availability);
}

// Used for both stages: for asking about an update and for the outcome of one that was started.
enum class UpdateErrorCode : std::uint8_t {
    NoError,
    ApiNotAvailable,
    NetworkError,
    InvalidRequest,
    UpdateUnavailable,
    InstallNotAllowed,
    ErrorUnknown,
};

inline constexpr EnumNames<UpdateErrorCode, 7> kUpdateErrorNames{{
    {UpdateErrorCode::NoError, "NoError"},
    {UpdateErrorCode::ApiNotAvailable, "ApiNotAvailable"},
    {UpdateErrorCode::NetworkError, "NetworkError"},
    {UpdateErrorCode::InvalidRequest, "InvalidRequest"},
    {UpdateErrorCode::UpdateUnavailable, "UpdateUnavailable"},
    {UpdateErrorCode::InstallNotAllowed, "InstallNotAllowed"},
    {UpdateErrorCode::ErrorUnknown, "ErrorUnknown"},
}};
constexpr std::string_view UpdateErrorName(UpdateErrorCode code) { return NameIn(kUpdateErrorNames, code); }

enum class UpdateType : std::uint8_t { Immediate, Flexible };

inline constexpr EnumNames<UpdateType, 2> kUpdateTypeNames{{
    {UpdateType::Immediate, "Immediate"},
    {UpdateType::Flexible, "Flexible"},
}};

// Pending, Downloading and Installing are states on the way; an update ends in one of the other
// four.
enum class UpdateStatus : std::uint8_t { Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };

inline constexpr EnumNames<UpdateStatus, 7> kUpdateStatusNames{{
    {UpdateStatus::Pending, "Pending"},
    {UpdateStatus::Downloading, "Downloading"},
    {UpdateStatus::Downloaded, "Downloaded"},
    {UpdateStatus::Installing, "Installing"},
    {UpdateStatus::Installed, "Installed"},
    {UpdateStatus::Failed, "Failed"},
    {UpdateStatus::Canceled, "Canceled"},
}};
constexpr std::string_view UpdateStatusName(UpdateStatus status) { return NameIn(kUpdateStatusNames, status); }

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int priority = 0;  // 0 to 5, set by the developer when publishing
};

// Check `error` before using `info`. The scripted store leaves `info` at its defaults, Unknown and
// priority 0, when the error isn't NoError.
struct AppUpdateInfoResult {
    UpdateErrorCode error = UpdateErrorCode::NoError;
    AppUpdateInfo info;
};

// A caller that wants an immediate update must say so, since the default is flexible.
struct UpdateOptions {
    UpdateType type = UpdateType::Flexible;
    bool allowAssetPackDeletion = false;
};

// A view of one started update. Read isDone() first: the scripted request reports Pending with
// NoError until it finishes, so NoError alone doesn't mean success.
class UpdateRequest {
public:
    virtual ~UpdateRequest() = default;
    virtual bool isDone() const = 0;
    virtual UpdateStatus status() const = 0;
    virtual UpdateErrorCode error() const = 0;
};

class InAppUpdateSdk {
public:
    using InfoCallback = std::function<void(const AppUpdateInfoResult&)>;
    using UpdateCallback = std::function<void(UpdateErrorCode)>;

    virtual ~InAppUpdateSdk() = default;

    // The result arrives through `done`; its `info` is what StartUpdate expects.
    virtual void GetAppUpdateInfo(InfoCallback done) = 0;
    // Information without an available update ends with UpdateUnavailable. `done` (optional) runs
    // when the request is done.
    virtual std::shared_ptr<const UpdateRequest> StartUpdate(const AppUpdateInfo& info, const UpdateOptions& options,
                                                             UpdateCallback done = {}) = 0;
};

}  // namespace sdk
