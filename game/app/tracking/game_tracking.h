#pragma once
// The game's analytics facade: game code names the action, and this class owns the event name
// and the call to the analytics service. Game events carry no parameters. The play-time
// milestones also go to the attribution service. A service that does not exist (yet) makes the
// operation send nothing; nothing is ever reported to the game.

#include <string>
#include <string_view>

#include "game/core/plain_singleton.h"

namespace Game01::Scripts::Manager {

class GameTracking : public PlainSingleton<GameTracking> {
public:
    // Milestones up to this send "start_level_<n>" to analytics.
    static constexpr int LastStartLevel = 100;
    // Milestones 2 to this send "completed_level_<n - 1>" to attribution.
    static constexpr int LastCompletedMilestone = 201;

    GameTracking() = default;

    // The one facade, created on first use and kept for the run.
    static GameTracking& Global() { return Instance(); }

    void LoadingStart() const;
    void LoadingEnd() const;
    void LobbyEnter() const;
    void OpenCollection() const;
    void CloseCollection() const;
    void Lockbase() const;
    void JoinBase(int idBase) const;
    void OutBase(int idBase) const;
    void OpenRewardLockLobby() const;
    void OpenRewardLockBase() const;
    void ClaimRewardLock() const;
    void CloseRewardLock() const;
    void Attack() const;
    void AttackBot() const;
    void GetDamage() const;
    // By rarity index 0 to 5 (Common to SnorfletGod); any other index sends nothing.
    void BuySnorflet(int indexRarity) const;
    void SellSnorflet(int indexRarity) const;
    void StealSnorflet() const;
    // A play-time milestone: "start_level_<index>" to analytics up to 100, and
    // "completed_level_<index - 1>" to attribution from 2 to 201.
    void StartLevel(int index) const;

    // Sends `message` as an event without parameters, when the analytics service exists.
    void Log(std::string_view message) const;
};

}  // namespace Game01::Scripts::Manager
