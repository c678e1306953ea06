#pragma once
// The scenario actions of the scripted player (see docs/headless.md):
//
//   {"at": 0, "action": "grant_gold", "amount": 5000}         through the developer panel
//   {"at": 0, "action": "walk_to", "target": "conveyor", "timeout": 30}
//   {"at": 0, "action": "interact"}
//   {"at": 0, "action": "wait", "seconds": 2}
//   {"at": 0, "action": "autoplay", "enabled": true}
//   {"at": 0, "action": "click", "object": "MasterUI/Screens/InGameUI/MenuButtons/ShopButton"}
//
// Walks, presses and waits join the pilot's queue in file order and run one after the other;
// their arguments are checked when the scenario is read.

namespace apps {
class ActionRegistry;
}

namespace apps::pilot {

void RegisterPilotActions(ActionRegistry& actions);

}  // namespace apps::pilot
