// The invariants and the gold ledger on the bases' test world, whose carriers are its scripted
// player and bots.
#include "tests/game/economy_invariants.h"

#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/scripted_bot.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"

namespace Game01::Scripts::Warehouse::Tests {

// Turns the world's scripted characters into carrier views and hands them to the overload that
// works on any engine, so the rules themselves live in one place.
std::vector<std::string> CheckEconomyInvariants(const BasesWorld& world) {
    std::vector<CarrierView> carriers;
    const Manager::GameControl* control = Manager::GameControl::Global.get();
    if (control == nullptr) return {};  // between scenes
    if (const ScriptedPlayer* player = world.Player())
        carriers.push_back({&player->gameObject(), control->IndexBasePlayer(), player->carried()});
    // Each bot's own base comes from the bot itself, while the player's comes from the game
    // control, which is why the control has to exist first.
    for (const ScriptedBot* bot : world.engine.FindObjectsOfType<ScriptedBot>())
        carriers.push_back({&bot->gameObject(), bot->IndexBot(), bot->carried()});
    return CheckEconomyInvariants(world.engine, carriers);
}

std::vector<std::string> CheckGoldLedger(const BasesWorld& world, const GoldLedger& ledger) {
    const std::int64_t gold = world.Profile().GetGold();
    // The match must be exact: with opening 100, collected 30, credited 20 and spent 50 the
    // profile has to hold 100, and 99 or 101 gives the one line below.
    if (gold == ledger.Expected()) return {};
    return {"gold " + std::to_string(gold) + " but the ledger says " + std::to_string(ledger.Expected()) + " (opening " +
            std::to_string(ledger.opening) + ", collected " + std::to_string(ledger.collected) + ", credited " +
            std::to_string(ledger.credited) + ", spent " + std::to_string(ledger.spent) + ")"};
}

}  // namespace Game01::Scripts::Warehouse::Tests
