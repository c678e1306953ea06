#pragma once
// Typed access to the small stored values outside the player's profile: advert pacing, the
// rating prompt, first open and first play, and the template shell's settings. Flags are
// booleans, counts 32-bit integers, times 64-bit whole unix seconds.

#include <cstdint>

namespace MainGame::Services::Interfaces {

class IPreferenceService {
public:
    virtual ~IPreferenceService() = default;

    virtual bool IsFirstOpen() const = 0;
    virtual void UpdateFirstOpen() = 0;
    virtual std::int64_t GetLastTimeShowInters() const = 0;
    virtual void SetLastTimeShowInters(std::int64_t unixSeconds) = 0;
    virtual void IncreaseInterShow() = 0;
    virtual std::int32_t GetCountInterShow() const = 0;
    virtual std::int32_t GetLastGameFPS() const = 0;
    virtual void SetLastGameFPS(std::int32_t fps) = 0;
    virtual bool IsEnableSound() const = 0;
    virtual void SetEnableSound(bool enabled) = 0;
    virtual bool IsEnableMMusic() const = 0;
    virtual void SetEnableMMusic(bool enabled) = 0;
    virtual bool IsEnableVibrate() const = 0;
    virtual void SetEnableVibrate(bool enabled) = 0;
    virtual void SetNeverShowRate(bool never) = 0;
    virtual bool IsNeverShowRate() const = 0;
    virtual void SetShownNativeRate(bool shown) = 0;
    virtual bool IsShownNativeRate() const = 0;
    virtual void SetLastTimeShowRate(std::int64_t unixSeconds) = 0;
    virtual std::int64_t GetLastTimeShowRate() const = 0;
    virtual bool IsPlayedGame() const = 0;
    virtual void SetPlayedGame(bool played) = 0;

protected:
    IPreferenceService() = default;
    IPreferenceService(const IPreferenceService&) = default;
    IPreferenceService& operator=(const IPreferenceService&) = default;
};

}  // namespace MainGame::Services::Interfaces
