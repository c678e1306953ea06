#pragma once
// A trigger relay: the scene wires actions to run when the player walks into the object's trigger
// volume and when it walks out. Colliders of anything not tagged "Player" are ignored.
//
//   auto& relay = zone.AddComponent<DetectTriigger>();
//   relay.onTrigger.push_back([&door] { door.Open(); });

#include <functional>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"

namespace MainGame::InGame::Trap {

class DetectTriigger final : public engine::Component {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    explicit DetectTriigger(engine::GameObject& owner) : engine::Component(owner) {}

    std::vector<std::function<void()>> onTrigger;
    std::vector<std::function<void()>> onExitTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace MainGame::InGame::Trap
