#pragma once
// The preferences on the running engine's key-value store. Encodings:
//  - flag: integer 1 for true, 0 for false; true exactly when the stored integer is 1;
//  - count: integer;
//  - time: whole unix seconds as decimal text ("1700000000"), so 64-bit values fit. A stored
//    text that is not a decimal integer reads as the default, with a warning line.
// Writes are recorded on the engine's timeline as "preference" events. The service never saves
// the store: the profile owner's flush on pause and quit makes the values durable. With no
// engine running, reads give the defaults and writes are dropped, each with an error line.

#include <cstdint>
#include <string_view>

#include "game/core/preference_service_interface.h"

namespace MainGame::Services {

class PreferenceService : public Interfaces::IPreferenceService {
public:
    static constexpr std::string_view KeyIsFirstOpen = "is_first_open";
    static constexpr std::string_view KeyLastTimeInters = "last_time_inters";
    static constexpr std::string_view KeyCountInters = "count_inters";
    static constexpr std::string_view KeyLastGameFPS = "last_fps";
    static constexpr std::string_view KeySound = "setting_sound";
    static constexpr std::string_view KeyMusic = "setting_music";
    static constexpr std::string_view KeyVibrate = "setting_vibrate";
    static constexpr std::string_view KeyNeverShowRate = "never_show_rate";
    static constexpr std::string_view KeyShownNativeRate = "shown_rate";
    static constexpr std::string_view KeyLastTimeShowRate = "last_time_show_rate";
    static constexpr std::string_view KeyPlayedGame = "played_game";

    // A new service on every call, returned by value: the service holds no state, so callers
    // take one at the moment of use and every copy reads and writes the same entries.
    static PreferenceService Instance() { return PreferenceService(); }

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

    // The typed entries, shared with GamePreference's own keys.
    static bool GetBool(std::string_view key, std::int32_t defaultValue);
    static void SetBool(std::string_view key, bool value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SetLong(std::string_view key, std::int64_t value);
};

}  // namespace MainGame::Services
