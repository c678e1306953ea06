#pragma once
// Restarts the level after the player dies: delayToRestartLevel seconds of game time after the
// player's Health reports death, the active scene is loaded again by its name. A second death
// during the wait starts nothing more. The controller follows the player through re-creations
// (it hears "PlayerInit"), so a rebirth's new body is watched instead of the destroyed one.

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "game/character/core/character_event.h"
#include "game/character/health/health.h"
#include "game/character/health/player_tracker.h"

namespace Vellotrix::Controller {

class LevelController final : public engine::Component {
public:
    static constexpr float kDefaultRestartDelay = 3.0f;

    explicit LevelController(engine::GameObject& owner) : engine::Component(owner) {}

    // The player; when left empty, the object tagged "Player".
    engine::Handle<engine::GameObject> player;
    // Seconds of game time from the death to the reload; negative or not a number counts as 0.
    float delayToRestartLevel = kDefaultRestartDelay;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Loads the named scene (for buttons wired by templates); an unknown name is reported.
    void LoadScene(std::string_view sceneName);
    // The death handler: one reload at a time.
    void RestartLevel();
    bool restarting() const { return restarting_; }
    Components::Health* playerHealth() const { return health_.get(); }

private:
    engine::Routine RestartAfterDelay();
    void TakePlayer(engine::GameObject* newPlayer);
    void Subscribe();
    void Unsubscribe();

    engine::Handle<Components::Health> health_;
    Components::PlayerTracker tracker_;
    engine::Handle<Components::Health> subscribedTo_;
    EventToken listener_ = kNoEventToken;
    bool restarting_ = false;
};

}  // namespace Vellotrix::Controller
