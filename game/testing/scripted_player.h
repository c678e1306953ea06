#pragma once
// The player as the bases' tests and the economy simulation drive it: a body tagged "Player" with a
// character controller (which the bases' triggers see), a navigation agent that walks it, and the
// two contracts the bases and figures ask of a player (occupant and carrier). It does only what it
// is told, so a test reaches each path of the economy on purpose, and it needs nothing above the
// bases. Its template is "Player", so the player's base creates it at its spawn point.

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

class ScriptedPlayer final : public PlayerOccupant, public Figure::IFigureCarrier, public engine::Component {
public:
    static constexpr std::string_view kTemplateName = "Player";
    static constexpr float kSpeed = 7.0f;
    static constexpr float kCarrySpeedFactor = 0.6f;

    static void RegisterTemplate(engine::Engine& engine);

    explicit ScriptedPlayer(engine::GameObject& owner) : engine::Component(owner) {}

    // --- moving ---
    // Walks towards the mesh point nearest `target`; false when there is none.
    bool WalkTo(engine::Vector3 target);
    void Stop();
    // Straight to `position` (the agent snaps it onto the mesh).
    void Teleport(engine::Vector3 position);
    engine::Vector3 position() const;
    engine::NavMeshAgent* agent() const;

    // --- acting ---
    // Presses interact on a figure, as the reach logic would for the nearest one.
    void Interact(Figure::FigureControl& figure);

    // --- occupant and carrier ---
    engine::GameObject& OccupantObject() override { return gameObject(); }
    bool IsCarry() const override { return static_cast<bool>(carried_); }
    void OnCarry(Figure::FigureControl& figure) override;
    void StealSuccess() override;
    void SetInWarehouse(bool inside) override { inWarehouse_ = inside; }
    bool inWarehouse() const { return inWarehouse_; }
    Figure::FigureControl* carried() const { return carried_.get(); }
    // Ends a carry as a slap would: the figure goes back to its slot.
    void DropCarry();

    void Awake() override;

private:
    engine::Handle<Figure::FigureControl> carried_;
    bool inWarehouse_ = false;
};

}  // namespace Game01::Scripts::Warehouse::Tests
