/*
 * Adds the developer console, the frame-rate meter, the tick clock and distance culling to a
 * world, steered by one loaded setting. The bases are found by name, so the call must come after
 * they are built; bases that do not exist yet get no culling. Callbacks handed to the console and
 * the tick hold handles and look their component up on each call.
 */
#include "apps/common/developer_tools.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "game/core/distance_culling.h"
#include "game/core/fps.h"
#include "game/core/tick_manager.h"
#include "game/tools/cheats/cheat_code.h"
#include "game/tools/cheats/cheat_controller.h"
#include "game/tools/cheats/developer_setting.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"

namespace apps {

namespace {

// Bases are looked up as "Base0" to "Base7"; a base numbered 8 or higher would be passed over.
constexpr int kBaseCount = 8;
constexpr const char* kSlotPlinth = "Plinth";
constexpr const char* kBaseSigns = "Signs";
constexpr const char* kCodeEntry = "Enter Console Code";

// Looks the HUD up when the console opens, not when the listener is added, so the HUD may be
// created later. If the registry, HUD or button is absent, nothing happens.
void RevealDeveloperButton() {
    auto* registry = Game01::Scripts::UI::MasterUI::Global.get();
    auto* hud = registry != nullptr ? registry->Get<Game01::Scripts::UI::InGame::InGameUI>() : nullptr;
    if (hud == nullptr) return;
    if (engine::GameObject* button = hud->cheatBtn.get()) button->SetActive(true);
}

void AddConsole(engine::Engine& world, const QTZModules::DeveloperSetting& setting) {
    if (!setting.consoleCode) return;
    engine::GameObject& object = world.CreateGameObject("CheatCode");
    auto& console = object.AddComponent<QTZModules::CheatCode>(setting.consoleCode);
    object.AddComponent<QTZModules::CheatController>();
    console.onCheatCodeOpen().AddListener(RevealDeveloperButton);
    // The way to the code screen: once the code is typed, three corner taps open the console.
    console.AddCheatCodeButton(kCodeEntry, [handle = engine::MakeHandle(console)](QTZModules::CheatCodeParam&) {
        if (QTZModules::CheatCode* live = handle.get()) live->SetCheatCodeState(QTZModules::ShowCheatCodeState::ShowPasswordInput);
    });
}

// The tick may still hold this callback after the component is destroyed; the handle then gives
// null and the call does nothing.
void BindToTick(MeshDistanceCulling& culling) {
    TickManager::OnTick().Add(culling, [handle = engine::MakeHandle(culling)] {
        if (MeshDistanceCulling* live = handle.get()) live->Tick();
    });
}

// Missing bases, and children without a plinth, are skipped without an error. Each plinth carries
// its own culling component, while the signs' component sits on the base and only targets the
// signs.
void AddCulling(engine::Engine& world) {
    for (int index = 0; index < kBaseCount; ++index) {
        engine::GameObject* base = world.Find("Base" + std::to_string(index));
        if (base == nullptr) continue;
        for (engine::Transform* slot : base->transform().children()) {
            engine::Transform* plinth = slot->Find(kSlotPlinth);
            if (plinth == nullptr) continue;
            BindToTick(plinth->gameObject().AddComponent<MeshDistanceCulling>());
        }
        if (engine::Transform* signs = base->transform().Find(kBaseSigns))
            base->AddComponent<ObjDistanceCulling>().target = signs->gameObject().handle();
    }
}

}  // namespace

void AddDeveloperTools(engine::Engine& world) {
    const QTZModules::DeveloperSetting setting = QTZModules::DeveloperSetting::Load(world);
    AddConsole(world, setting);

    // The meter is created in either case; the setting decides only whether it displays.
    auto& meter = world.CreateGameObject("FPS").AddComponent<QuenzoStudio::Scripts::Tools::Log::FPS>();
    meter.displayFPS = setting.showFrameRate ? QuenzoStudio::Scripts::Tools::Log::DisplayFPS::YES
                                             : QuenzoStudio::Scripts::Tools::Log::DisplayFPS::NO;

    world.CreateGameObject("TickManager").AddComponent<TickManager>();
    AddCulling(world);
}

}  // namespace apps
