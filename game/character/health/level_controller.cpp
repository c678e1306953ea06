/*
 * Turns the death event of the current player into one delayed reload of the active scene.
 * TakePlayer is the single way a player comes in, from Awake or from an announcement, and it moves
 * the OnDead listener to the new health. A death then runs RestartLevel, whose routine waits and
 * calls LoadScene, with restarting_ held for the whole wait.
 */
#include "game/character/health/level_controller.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

namespace Vellotrix::Controller {

void LevelController::Awake() {
    TakePlayer(player ? player.get() : Components::PlayerTracker::FindPlayer(engine()));
    tracker_.Follow(*this, [this](engine::GameObject& announced) { TakePlayer(&announced); });
}

void LevelController::OnEnable() { Subscribe(); }

void LevelController::OnDisable() { Unsubscribe(); }

void LevelController::OnDestroy() { tracker_.Stop(); }

void LevelController::TakePlayer(engine::GameObject* newPlayer) {
    Unsubscribe();
    player = engine::MakeHandle(newPlayer);
    health_ = engine::MakeHandle(newPlayer != nullptr ? newPlayer->GetComponent<Components::Health>() : nullptr);
    if (isActiveAndEnabled()) Subscribe();
}

void LevelController::Subscribe() {
    Components::Health* health = health_.get();
    // TakePlayer in Awake may have subscribed already when OnEnable runs; a second listener would
    // overwrite the token of the first, which could then no longer be removed.
    if (health == nullptr || subscribedTo_) return;
    subscribedTo_ = health_;
    listener_ = health->OnDead.Add([this] { RestartLevel(); });
}

void LevelController::Unsubscribe() {
    if (Components::Health* health = subscribedTo_.get()) health->OnDead.Remove(listener_);
    subscribedTo_.Reset();
    listener_ = kNoEventToken;
}

void LevelController::LoadScene(std::string_view sceneName) {
    if (!engine().HasScene(sceneName)) {
        engine::log::Error("LevelController: there is no scene named '" + std::string(sceneName) + "' to load");
        return;
    }
    engine().LoadScene(sceneName);
}

void LevelController::RestartLevel() {
    if (restarting_) return;
    StartRoutine(RestartAfterDelay());
}

engine::Routine LevelController::RestartAfterDelay() {
    restarting_ = true;
    // An infinite delay also counts as 0, since the wait would otherwise never end.
    const float delay = std::isfinite(delayToRestartLevel) && delayToRestartLevel > 0.0f ? delayToRestartLevel : 0.0f;
    co_await engine::WaitForSeconds{delay};
    LoadScene(engine().activeScene().name());
    // Cleared even when LoadScene refused the name, so a later death can try again.
    restarting_ = false;
}

}  // namespace Vellotrix::Controller
