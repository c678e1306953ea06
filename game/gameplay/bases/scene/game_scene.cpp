/*
 * Connects the layout to the engine's scene loading. Registering stores a callback; each load of
 * the scene then reads the layout asset, checks it, falls back to the built-in layout if the
 * checks fail, and hands layout and problems to a GameSceneBuilder. Problems travel along as a
 * list until the builder gives them to GameSceneInfo, which also logs them.
 */
#include "game/gameplay/bases/scene/game_scene.h"

#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_template.h"
#include "game/gameplay/bases/scene/game_scene_builder.h"

namespace Game01::Scripts::Scene {

void GameSceneInfo::AddProblem(std::string problem) {
    // Logged first, because the next line moves the text away.
    engine::log::Error(problem);
    problems_.push_back(std::move(problem));
}

GameLayoutLoad LoadGameLayout(engine::Engine& engine) {
    const std::string file = std::string(kGameLayoutAsset) + ".json";
    const nlohmann::json* document = engine.resources().LoadJson(kGameLayoutAsset);
    GameLayoutLoad load;
    if (document == nullptr)
        load.errors.push_back(file + ": (document): cannot be read; the built-in layout is used");
    else
        load = ReadGameLayout(*document, file);
    // The checks also run on defaults kept after a failed read.
    std::vector<std::string> failed = CheckGameLayout(load.layout, file);
    if (!failed.empty()) {
        // A map that fails its checks is not played: the built-in one is, and the problems stay reported.
        for (std::string& problem : failed) load.errors.push_back(std::move(problem));
        load.errors.push_back(file + ": (document): fails its checks; the built-in layout is used");
        // Only the layout is reset; the errors stay, so ok() is false although the layout is
        // playable.
        load.layout = GameLayout();
    }
    return load;
}

void BuildGameScene(engine::Engine& engine, const GameLayout& layout, std::vector<std::string> problems,
                    std::shared_ptr<const Scriptable::GameCatalogue> catalogue) {
    if (catalogue == nullptr)
        if (const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get())
            catalogue = profile->sharedCatalogue();
    // Reached only when neither the caller nor the profile supplied a catalogue.
    if (catalogue == nullptr) catalogue = Scriptable::LoadCatalogue(engine.resources()).catalogue;
    GameSceneBuilder(engine, layout, std::move(catalogue)).Build(std::move(problems));
}

void RegisterGameScene(engine::Engine& engine) {
    if (!engine.HasTemplate(Figure::kFigureTemplateName)) Figure::RegisterFigureTemplate(engine);
    engine.RegisterScene(std::string(kGameSceneName), [](engine::Engine& world) {
        GameLayoutLoad load = LoadGameLayout(world);
        BuildGameScene(world, load.layout, std::move(load.errors));
    });
}

}  // namespace Game01::Scripts::Scene
