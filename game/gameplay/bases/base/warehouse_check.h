#pragma once
// The entry volume of a base: a trigger inside it that lists intruders (characters that do not
// own the base), tells the player and the bots whether they stand in a base, reports entries and
// exits to analytics ("join_base_{0}", "out_base_{0}") and completes a steal when a carrier walks
// into its own base. The owner never enters its own intruder list.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

namespace engine {
class Collider;
}

namespace Game01::Scripts::Warehouse {

class WarehouseControl;

class WarehouseCheck final : public engine::Component {
public:
    explicit WarehouseCheck(engine::GameObject& owner) : engine::Component(owner) {}

    WarehouseControl* control() const { return control_.get(); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    WarehouseControl* FindControl();
    void PlayerEntered(engine::Collider& other, WarehouseControl& base);
    void BotEntered(engine::Collider& other, WarehouseControl& base);

    engine::Handle<WarehouseControl> control_;
};

}  // namespace Game01::Scripts::Warehouse
