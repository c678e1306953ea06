/*
 * Gives callers one object, usable through the IGamePreference interface, for money, level and the
 * general preferences. Instances have no data members, so it does not matter which one a caller
 * uses or how long it is kept; the values live behind PreferenceService.
 */
#pragma once
// The template shell's preference object: its own keys "user_cash" and "user_level", and every
// other operation forwarded to PreferenceService. Holds no state.

#include <cstdint>
#include <string_view>

#include "game/core/game_preference_interface.h"

namespace MainGame::Scripts::GameService::Preference {

// Overrides both the four operations added by IGamePreference and those inherited from
// IPreferenceService, so it can be passed wherever either interface is expected.
class GamePreference : public IGamePreference {
public:
    // The key text identifies the stored value: after changing it, amounts saved under the old
    // text are no longer found.
    static constexpr std::string_view KeyCash = "user_cash";
    static constexpr std::string_view KeyLevel = "user_level";

    // A new object on every call, returned by value, like PreferenceService::Instance.
    static GamePreference Instance() { return GamePreference(); }

    void SetCash(std::int32_t cash) override;
    std::int32_t GetCash() const override;
    void SetLevel(std::int32_t level) override;
    std::int32_t GetLevel() const override;

    // From here on come the IPreferenceService operations; one added to that interface as pure
    // virtual needs a forwarder here too, or Instance() no longer compiles.
    bool IsFirstOpen() const override;
    void UpdateFirstOpen() override;
    std::int64_t GetLastTimeShowInters() const override;
    void SetLastTimeShowInters(std::int64_t unixSeconds) override;
    void IncreaseInterShow() override;
    std::int32_t GetCountInterShow() const override;
    std::int32_t GetLastGameFPS() const override;
    void SetLastGameFPS(std::int32_t fps) override;
    bool IsEnableSound() const override;
    void SetEnableSound(bool enabled) override;
    bool IsEnableMMusic() const override;
    void SetEnableMMusic(bool enabled) override;
    bool IsEnableVibrate() const override;
    void SetEnableVibrate(bool enabled) override;
    void SetNeverShowRate(bool never) override;
    bool IsNeverShowRate() const override;
    void SetShownNativeRate(bool shown) override;
    bool IsShownNativeRate() const override;
    void SetLastTimeShowRate(std::int64_t unixSeconds) override;
    std::int64_t GetLastTimeShowRate() const override;
    bool IsPlayedGame() const override;
    void SetPlayedGame(bool played) override;
};

}  // namespace MainGame::Scripts::GameService::Preference
