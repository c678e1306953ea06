#include "game/gameplay/bases/base/tests/scripted_bot.h"

#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Warehouse::Tests {

void ScriptedBot::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) {
        root.SetTag("Bot");
        auto& body = root.AddComponent<engine::CharacterController>();
        // The centre sits at half the height, 1.8 / 2 = 0.9, so the capsule's lower end is at the
        // object's origin.
        body.SetCenter({0.0f, 0.9f, 0.0f});
        body.SetHeight(1.8f);
        body.SetRadius(0.35f);
        auto& walker = root.AddComponent<engine::NavMeshAgent>();
        walker.SetSpeed(kSpeed);
        walker.SetStoppingDistance(0.1f);
        root.AddComponent<ScriptedBot>();
    });
}

void ScriptedBot::SetupBot(WarehouseControl& base) {
    home_ = engine::MakeHandle(base);
    indexBot_ = base.IDwarehouse();
}

engine::NavMeshAgent* ScriptedBot::agent() const { return gameObject().GetComponent<engine::NavMeshAgent>(); }

// False means that no walk began: there is no agent, it is off the mesh, or it refused the target.
bool ScriptedBot::WalkTo(engine::Vector3 target) {
    engine::NavMeshAgent* walker = agent();
    return walker != nullptr && walker->isOnNavMesh() && walker->SetDestination(target);
}

void ScriptedBot::Teleport(engine::Vector3 position) {
    if (engine::NavMeshAgent* walker = agent(); walker != nullptr && walker->isOnNavMesh())
        walker->Warp(position);
    else
        transform().SetPosition(position);
}

void ScriptedBot::OnCarry(Figure::FigureControl& figure) {
    carried_ = engine::MakeHandle(figure);
    // The figure is marked stolen before the notice goes out, so observers already see it in that
    // state.
    figure.Stolen();
    StealNotice notice{engine::MakeHandle(figure).As<engine::Component>(), gameObject().handle()};
    Observer::Instance().Notify(Tool::ObserverKey::Steal, notice);
}

void ScriptedBot::StealSuccess() {
    Figure::FigureControl* figure = carried_.get();
    if (figure != nullptr && home_) CompleteSteal(*figure, *home_.get());
    // The carry ends here even if the figure or the home base is gone and no transfer took place.
    carried_.Reset();
}

void ScriptedBot::DropCarry() {
    if (Figure::FigureControl* figure = carried_.get()) figure->CancelStolen();
    carried_.Reset();
}

}  // namespace Game01::Scripts::Warehouse::Tests
