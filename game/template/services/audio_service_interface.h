#pragma once
// The template's music and sound effects, as its screens and dialogs see them.

#include <cstdint>

namespace MainGame::Services::Interfaces {

// Indexes of the effect clip list.
enum class SoundFXData : std::uint8_t {
    ClickSound = 0,
    CountDown = 1,
    LevelUp = 2,
    Win = 3,
    Lose = 4,
    Jump = 5,
    Confetti = 6,
    GoldCount = 7,
    WaterSplash = 8,
    Disappear = 9,
    MemoryNextLevel = 10,
    Spin = 11,
    CollectStar = 12,
    MeteorExplosion = 13,
    Scored = 14,
    PurchasedItem = 15,
    PopupOpen = 16,
    PopupClose = 17,
};
inline constexpr int kSoundFXCount = 18;

// Indexes of the music clip list.
enum class MusicClipData : std::uint8_t {
    Lobby = 0,
    InGame1 = 1,
    InGame2 = 2,
    WaitResult = 3,
    InGameClockTick = 4,
    InGameChristmas = 5,
    LobbyNoel = 6,
    LobbyHalloween = 7,
};
inline constexpr int kMusicClipCount = 8;

class IAudioService {
public:
    virtual ~IAudioService() = default;

    // The list's clip on the music source, from its start.
    virtual void PlayMusic(MusicClipData music) = 0;
    virtual void PauseMusic() = 0;
    // The current music clip again, from its start.
    virtual void PlayMusic() = 0;
    virtual void SetMuteMusic(bool mute) = 0;
    // The list's clip once on the effect source.
    virtual void PlaySfx(SoundFXData sound) = 0;
    virtual void SetMuteSfx(bool mute) = 0;
    virtual void StopMusic() = 0;

protected:
    IAudioService() = default;
    IAudioService(const IAudioService&) = default;
    IAudioService& operator=(const IAudioService&) = default;
};

}  // namespace MainGame::Services::Interfaces
