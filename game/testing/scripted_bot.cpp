/*
 * Drives a bot's side of the stealing economy on command. The template gives each bot a walking
 * body, and its base then calls SetupBot, which sets the home that StealSuccess delivers to. A
 * carry starts in OnCarry and ends in StealSuccess or DropCarry, and both of those clear the
 * carried handle.
 */
#include "game/testing/scripted_bot.h"

#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/base/steal_transfer.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/testing/walking_body.h"

namespace Game01::Scripts::Warehouse::Tests {

void ScriptedBot::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) {
        game_testing::AddWalkingBody(root, "Bot", kSpeed);
        root.AddComponent<ScriptedBot>();
    });
}

// Out of line: a handle needs the complete base type, which this header only names.
void ScriptedBot::SetWareHouseInteract(WarehouseControl& base) { lastEntered_ = engine::MakeHandle(base); }

// Until this has run, home() is null and the index stays -1, so a finished steal would move
// nothing.
void ScriptedBot::SetupBot(WarehouseControl& base) {
    home_ = engine::MakeHandle(base);
    indexBot_ = base.IDwarehouse();
}

engine::NavMeshAgent* ScriptedBot::agent() const { return gameObject().GetComponent<engine::NavMeshAgent>(); }

bool ScriptedBot::WalkTo(engine::Vector3 target) { return game_testing::WalkAgentTo(agent(), target); }

void ScriptedBot::Teleport(engine::Vector3 position) { game_testing::TeleportBody(transform(), agent(), position); }

// The handle is set before Stolen and the Steal notice, so whoever reacts to either already finds
// IsCarry true.
void ScriptedBot::OnCarry(Figure::FigureControl& figure) {
    carried_ = engine::MakeHandle(figure);
    figure.Stolen();
    StealNotice notice{engine::MakeHandle(figure).As<engine::Component>(), gameObject().handle()};
    Observer::Instance().Notify(Tool::ObserverKey::Steal, notice);
}

// If the figure or the home is gone, the carry still ends, without a transfer.
void ScriptedBot::StealSuccess() {
    Figure::FigureControl* figure = carried_.get();
    if (figure != nullptr && home_) CompleteSteal(*figure, *home_.get());
    carried_.Reset();
}

void ScriptedBot::DropCarry() {
    if (Figure::FigureControl* figure = carried_.get()) figure->CancelStolen();
    carried_.Reset();
}

}  // namespace Game01::Scripts::Warehouse::Tests
