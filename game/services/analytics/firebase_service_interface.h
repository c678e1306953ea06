#pragma once
// The analytics gateway as every caller sees it.

#include <string_view>

#include "game/services/analytics/event_params.h"

namespace MainGame::Services::Interfaces {

class IFirebaseService {
public:
    virtual ~IFirebaseService() = default;

    // Sends one event; `eventParams` alternates keys and values (event_params.h), empty for an
    // event without parameters. Never fails towards the caller.
    virtual void LogEvent(std::string_view nameEvent, const EventParams& eventParams) = 0;
    // Whether the remote values have been fetched and activated, whatever the fetch returned.
    virtual bool IsAvailable() const = 0;

protected:
    IFirebaseService() = default;
    IFirebaseService(const IFirebaseService&) = default;
    IFirebaseService& operator=(const IFirebaseService&) = default;
};

}  // namespace MainGame::Services::Interfaces
