#pragma once
// A bot as the bases' tests and the economy simulation drive it: a body tagged "Bot" with a
// character controller and a navigation agent, told its base by the base that creates it (template
// "Bot"), carrying figures as a thief does. Tests and simulations move it; it decides nothing by
// itself (the real bots, which do, play the same invariants in the bots' soak).

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bases/figures/figure_carrier.h"

namespace engine {
class Engine;
class NavMeshAgent;
}  // namespace engine
namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse::Tests {

class ScriptedBot final : public BotOccupant, public Figure::IFigureCarrier, public engine::Component {
public:
    static constexpr std::string_view kTemplateName = "Bot";
    static constexpr float kSpeed = 6.0f;

    static void RegisterTemplate(engine::Engine& engine);

    explicit ScriptedBot(engine::GameObject& owner) : engine::Component(owner) {}

    bool WalkTo(engine::Vector3 target);
    void Teleport(engine::Vector3 position);
    engine::NavMeshAgent* agent() const;
    WarehouseControl* home() const { return home_.get(); }

    // --- occupant and carrier ---
    engine::GameObject& OccupantObject() override { return gameObject(); }
    bool IsCarry() const override { return static_cast<bool>(carried_); }
    void OnCarry(Figure::FigureControl& figure) override;
    void StealSuccess() override;
    void SetInWarehouse(bool inside) override { inWarehouse_ = inside; }
    int IndexBot() const override { return indexBot_; }
    void SetWareHouseInteract(WarehouseControl& base) override;
    void ReturnToWander() override { ++wanderReturns_; }
    void SetupBot(WarehouseControl& base) override;

    Figure::FigureControl* carried() const { return carried_.get(); }
    void DropCarry();
    bool inWarehouse() const { return inWarehouse_; }
    WarehouseControl* lastEntered() const { return lastEntered_.get(); }
    int wanderReturns() const { return wanderReturns_; }

private:
    engine::Handle<WarehouseControl> home_;
    engine::Handle<WarehouseControl> lastEntered_;
    engine::Handle<Figure::FigureControl> carried_;
    int indexBot_ = -1;
    int wanderReturns_ = 0;
    bool inWarehouse_ = false;
};

}  // namespace Game01::Scripts::Warehouse::Tests
