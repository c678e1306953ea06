/*
 * Finds the console on its own game object in Awake and registers the gold entry with it in Start.
 * The registered handler captures nothing: each press reads the amount from the entry it is handed
 * and looks the profile up again.
 */
#include "game/tools/cheats/cheat_controller.h"

#include <limits>
#include <string>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "game/data/save_data_manager.h"
#include "game/tools/cheats/gold_grant.h"

namespace QTZModules {

void CheatController::Awake() {
    cheatCode_ = engine::MakeHandle(gameObject().GetComponent<CheatCode>());
    if (!cheatCode_) engine::log::Error("CheatController: '" + gameObject().name() + "' has no console");
}

void CheatController::Start() {
    // With no console the handle is empty and nothing is registered.
    CheatCode* console = cheatCode_.get();
    if (console == nullptr) return;
    console->AddCheatCodeButtonWithInput(
        std::string(kMoneyEntry),
        [](CheatCodeParam& entry) {
            // front() on an empty vector is undefined, and GetCheatCodeParam lets other code
            // change this entry's inputs.
            if (entry.inputParams.empty()) return;
            // The value starts as the integer 10000 and turns into text once drawn, so text() is
            // used rather than one variant type.
            const std::string text = entry.inputParams.front().text();
            const auto amount = ParseGoldGrant(text, std::numeric_limits<std::int64_t>::max());
            if (!amount) {
                engine::log::Warning("CheatController: '" + text + "' is not a whole number of gold to add");
                return;
            }
            auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get();
            if (profile == nullptr) {
                engine::log::Error("CheatController: there is no profile to give gold to");
                return;
            }
            profile->AddGold(*amount);
        },
        InputParam{std::string(kMoneyInput), kDefaultMoney});
}

}  // namespace QTZModules
