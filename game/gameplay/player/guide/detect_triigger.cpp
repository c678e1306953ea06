#include "game/gameplay/player/guide/detect_triigger.h"

#include "engine/kernel/game_object.h"
#include "engine/physics/collider.h"

namespace MainGame::InGame::Trap {

namespace {

// A copy, so an action may change the lists (or destroy the relay) while they run.
void InvokeAll(std::vector<std::function<void()>> actions) {
    for (const std::function<void()>& action : actions)
        if (action) action();
}

}  // namespace

void DetectTriigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) InvokeAll(onTrigger);
}

void DetectTriigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) InvokeAll(onExitTrigger);
}

}  // namespace MainGame::InGame::Trap
