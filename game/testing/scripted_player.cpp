/*
 * Plays the player's part in the bases' economy, step by step as a test orders it. On waking it
 * registers with the GameControl, whose player base later receives what it steals. A carry runs
 * from OnCarry to StealSuccess or DropCarry; the first slows the agent and the other two restore
 * its full speed.
 */
#include "game/testing/scripted_player.h"

#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_module.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/testing/walking_body.h"

namespace Game01::Scripts::Warehouse::Tests {

void ScriptedPlayer::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) {
        // The body comes first, so the controller and agent are on the object before the component
        // that uses them.
        game_testing::AddWalkingBody(root, "Player", kSpeed);
        root.AddComponent<ScriptedPlayer>();
    });
}

void ScriptedPlayer::Awake() {
    // Without a live GameControl the player works unregistered.
    if (Manager::GameControl* control = Manager::GameControl::Global.get()) control->SubcribePlayer(gameObject());
}

engine::NavMeshAgent* ScriptedPlayer::agent() const { return gameObject().GetComponent<engine::NavMeshAgent>(); }

engine::Vector3 ScriptedPlayer::position() const { return transform().position(); }

bool ScriptedPlayer::WalkTo(engine::Vector3 target) { return game_testing::WalkAgentTo(agent(), target); }

void ScriptedPlayer::Stop() {
    // ResetPath is called just for an agent on the mesh; elsewhere Stop does nothing.
    if (engine::NavMeshAgent* walker = agent(); walker != nullptr && walker->isOnNavMesh()) walker->ResetPath();
}

void ScriptedPlayer::Teleport(engine::Vector3 position) {
    game_testing::TeleportBody(transform(), agent(), position);
}

void ScriptedPlayer::Interact(Figure::FigureControl& figure) {
    if (Mechanic::Interact::FigureInteractor* interactor = figure.interactor()) interactor->Interact(gameObject());
}

// Carrying cuts the speed from 7 to 7 * 0.6 = 4.2 metres a second. The handle is set first, so
// listeners to the Steal notice see IsCarry true.
void ScriptedPlayer::OnCarry(Figure::FigureControl& figure) {
    carried_ = engine::MakeHandle(figure);
    figure.Stolen();
    if (engine::NavMeshAgent* walker = agent()) walker->SetSpeed(kSpeed * kCarrySpeedFactor);
    StealNotice notice{engine::MakeHandle(figure).As<engine::Component>(), gameObject().handle()};
    Observer::Instance().Notify(Tool::ObserverKey::Steal, notice);
}

// The home is looked up at delivery rather than stored. With no control, base or figure nothing is
// transferred, yet the carry ends and the speed returns.
void ScriptedPlayer::StealSuccess() {
    Figure::FigureControl* figure = carried_.get();
    Manager::GameControl* control = Manager::GameControl::Global.get();
    WarehouseControl* home = control != nullptr ? control->GetPlayerBase() : nullptr;
    if (figure != nullptr && home != nullptr) CompleteSteal(*figure, *home);
    carried_.Reset();
    if (engine::NavMeshAgent* walker = agent()) walker->SetSpeed(kSpeed);
}

void ScriptedPlayer::DropCarry() {
    if (Figure::FigureControl* figure = carried_.get()) figure->CancelStolen();
    carried_.Reset();
    if (engine::NavMeshAgent* walker = agent()) walker->SetSpeed(kSpeed);
}

}  // namespace Game01::Scripts::Warehouse::Tests
