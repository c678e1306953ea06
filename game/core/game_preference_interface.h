#pragma once
// The template shell's preferences: every IPreferenceService value plus its own money and level.

#include <cstdint>

#include "game/core/preference_service_interface.h"

namespace MainGame::Scripts::GameService::Preference {

class IGamePreference : public Services::Interfaces::IPreferenceService {
public:
    virtual void SetCash(std::int32_t cash) = 0;
    virtual std::int32_t GetCash() const = 0;
    virtual void SetLevel(std::int32_t level) = 0;
    virtual std::int32_t GetLevel() const = 0;
};

}  // namespace MainGame::Scripts::GameService::Preference
