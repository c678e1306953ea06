/*
 * Builds a JSON snapshot of the running game, looking every object up afresh on each call and
 * keeping nothing between calls. ProbePlayer writes the same top-level keys each time: a part that
 * cannot be found becomes null, false or "none", so a probe also works before the player, the HUD
 * or a profile exists. AbilityName supplies the ability's text by testing its dynamic type through
 * Is.
 */
#include "apps/desktop/player_probe.h"

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/render/camera.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/air_control_ability.h"
#include "game/character/core/crawl.h"
#include "game/character/core/crouch.h"
#include "game/character/core/locomotion.h"
#include "game/character/core/roll.h"
#include "game/character/core/strafe.h"
#include "game/character/health/player_tracker.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/combat/player_attack.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_ladder_ability.h"
#include "game/character/traversal/push_ability.h"
#include "game/character/traversal/short_climb.h"
#include "game/character/traversal/vault.h"
#include "game/character/traversal/wall_run.h"
#include "game/gameplay/player/combat/player_hit.h"
#include "game/tools/cheats/cheat_code.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"

namespace apps {

namespace {

nlohmann::json Array(engine::Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// dynamic_cast also accepts classes derived from Ability, so this means "is a kind of", not "is
// exactly".
template <class Ability>
bool Is(const Vellotrix::Abilities::AbstractAbility* ability) {
    return dynamic_cast<const Ability*>(ability) != nullptr;
}

// The first match wins, so a class derived from another one in this list has to be tested before
// its base. An ability without a line here reads "other", and null reads "none". The results are
// string literals, so the pointer stays valid.
const char* AbilityName(const Vellotrix::Abilities::AbstractAbility* ability) {
    namespace A = Vellotrix::Abilities;
    namespace P = Game01::Scripts::Player;
    if (ability == nullptr) return "none";
    if (Is<A::Locomotion>(ability)) return "Locomotion";
    if (Is<A::Strafe>(ability)) return "Strafe";
    if (Is<A::Crouch>(ability)) return "Crouch";
    if (Is<A::Crawl>(ability)) return "Crawl";
    if (Is<A::Roll>(ability)) return "Roll";
    if (Is<A::AirControlAbility>(ability)) return "AirControlAbility";
    if (Is<A::ClimbAbility>(ability)) return "ClimbAbility";
    if (Is<A::ClimbLadderAbility>(ability)) return "ClimbLadderAbility";
    if (Is<A::ShortClimb>(ability)) return "ShortClimb";
    if (Is<A::Vault>(ability)) return "Vault";
    if (Is<A::WallRun>(ability)) return "WallRun";
    if (Is<A::PushAbility>(ability)) return "PushAbility";
    if (Is<P::PlayerAttack>(ability)) return "PlayerAttack";
    if (Is<P::PlayerHit>(ability)) return "PlayerHit";
    return "other";
}

}  // namespace

nlohmann::json ProbePlayer(engine::Engine& engine) {
    nlohmann::json probe = nlohmann::json::object();
    probe["player"] = nullptr;
    if (engine::GameObject* player = Vellotrix::Components::PlayerTracker::FindPlayer(engine)) {
        const auto* scheduler = player->GetComponent<Vellotrix::AbilityScheduler>();
        // A player without a scheduler and a scheduler with no current ability both give "none".
        probe["player"] = {{"position", Array(player->transform().position())},
                           {"yaw", player->transform().eulerAngles().y},
                           {"ability", AbilityName(scheduler != nullptr ? scheduler->CurrentAbility() : nullptr)}};
    }
    probe["camera"] = nullptr;
    if (const engine::Camera* camera = engine::Camera::Main(engine)) {
        const engine::Transform& at = camera->transform();
        // Turning the forward vector by the camera's rotation gives the direction it looks in, as
        // a vector rather than angles.
        probe["camera"] = {{"position", Array(at.position())}, {"forward", Array(at.rotation() * engine::Vector3::Forward())}};
    }
    const auto* input = engine.GetModule<engine::InputModule>();
    probe["cursor_locked"] = input != nullptr && input->cursorLocked();

    const auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get();
    // Null means that there is no profile, which a reader can tell from a profile with 0 gold.
    probe["gold"] = profile != nullptr ? nlohmann::json(profile->GetGold()) : nlohmann::json(nullptr);
    auto* registry = Game01::Scripts::UI::MasterUI::Global.get();
    auto* hud = registry != nullptr ? registry->Get<Game01::Scripts::UI::InGame::InGameUI>() : nullptr;
    // False also when there is no registry or no HUD, so false alone does not show that a HUD is
    // on screen.
    probe["hud_hidden"] = hud != nullptr && hud->isHideUI();
    const engine::GameObject* button = hud != nullptr ? hud->cheatBtn.get() : nullptr;
    probe["developer_button"] = button != nullptr && button->activeInHierarchy();
    const auto* console = engine.FindObjectOfType<QTZModules::CheatCode>();
    static constexpr const char* kConsoleStates[] = {"hidden", "code", "console"};
    // The state's number is the index into kConsoleStates, so the enum's values must stay within 0
    // to 2 and in the table's order: 1 gives "code". A new state needs an entry there. "none"
    // means no console object exists, unlike "hidden".
    probe["console"] = console != nullptr ? kConsoleStates[static_cast<int>(console->showCheatCodeState())] : "none";
    return probe;
}

}  // namespace apps
