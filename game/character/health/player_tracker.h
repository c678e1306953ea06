#pragma once
// Keeps a component pointed at the player character across its re-creations. The player is
// announced on the bus topic "PlayerInit" whenever one is created (a scene load, a rebirth); a
// tracker hears every announcement and hands the new player to its host, so nothing keeps
// talking to a destroyed one.
//
// The announced player is the object the payload names (an engine::Handle<engine::GameObject>), or else the
// newest active object tagged "Player" that is not being destroyed: in a rebirth the old body
// lives on until the end of the frame that creates the new one.
//
//   tracker_.Follow(*this, [this](engine::GameObject& player) { player_ = player.handle(); });
//   ...
//   tracker_.Stop();   // also done when the tracker dies

#include <functional>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "game/core/observer.h"

namespace Vellotrix::Components {

class PlayerTracker {
public:
    static constexpr std::string_view kPlayerInitTopic = "PlayerInit";
    static constexpr std::string_view kPlayerTag = "Player";

    using PlayerListener = std::function<void(engine::GameObject& player)>;

    PlayerTracker() = default;
    ~PlayerTracker() { Stop(); }
    PlayerTracker(const PlayerTracker&) = delete;
    PlayerTracker& operator=(const PlayerTracker&) = delete;

    // From now on every announcement calls `onPlayer`, while `host` lives. Following again
    // replaces the earlier listener.
    void Follow(engine::Component& host, PlayerListener onPlayer);
    void Stop();
    bool following() const { return static_cast<bool>(handler_); }

    // The newest active object tagged "Player" that is not being destroyed, or null.
    static engine::GameObject* FindPlayer(const engine::Engine& engine);
    // The object an announcement names: the payload's, else FindPlayer.
    static engine::GameObject* AnnouncedPlayer(const engine::Engine& engine, const std::any& payload);

private:
    Observer::CallBackObserver handler_;
};

}  // namespace Vellotrix::Components
