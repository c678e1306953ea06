/*
 * Builds the whole game catalogue from four JSON assets, each passed through load, parse and,
 * except for the bot, a check across entries. All steps append to one shared problem list, and a
 * failed part does not stop the next, so a single run reports the problems of every asset. The
 * list is then logged and joined into the result's error text.
 */
#include "game/data/game_catalogue.h"

#include <functional>

#include "engine/kernel/log.h"
#include "engine/resources/resources.h"
#include "game/core/game_logger.h"
#include "game/data/catalogue_parser.h"

namespace Game01::Scripts::Scriptable {

namespace {

// The asset's document, or nullptr with a problem that carries the reader's own reason (bad
// JSON with its line and column, a missing file).
const nlohmann::json* LoadDocument(engine::Resources& resources, std::string_view name, const std::string& file,
                                   CatalogueProblems& problems) {
    const nlohmann::json* document = nullptr;
    std::vector<std::string> reasons;
    {
        // The sink exists only for this block, around the load. The reasons are declared outside
        // it so that the texts outlive the sink.
        const engine::CapturingLogSink capture;
        document = resources.LoadJson(name);
        reasons = capture.TextsAt(engine::LogLevel::Error);
    }
    if (document != nullptr) return document;
    std::string line = file + ": top level: cannot be loaded";
    for (const std::string& reason : reasons) line += " (" + reason + ")";
    problems.push_back(std::move(line));
    return nullptr;
}

template <class Record>
void LoadPart(engine::Resources& resources, std::string_view name, Record& out, CatalogueProblems& problems,
              Record (*parse)(const nlohmann::json&, std::string_view, CatalogueProblems&),
              void (*check)(const Record&, std::string_view, CatalogueProblems&)) {
    const std::string file = std::string(name) + ".json";
    const nlohmann::json* document = LoadDocument(resources, name, file, problems);
    // A document that cannot be loaded leaves the record at its defaults and skips the check, so
    // no follow-up problems are reported for it.
    if (document == nullptr) return;
    out = parse(*document, file, problems);
    if (check != nullptr) check(out, file, problems);
}

}  // namespace

CatalogueLoadResult LoadCatalogue(engine::Resources& resources) {
    auto catalogue = std::make_shared<GameCatalogue>();
    CatalogueProblems problems;
    LoadPart(resources, CatalogueAssets::Figures, catalogue->figureCollection, problems, &ParseFigureCollection,
             &CheckFigureCollection);
    // The record type is spelled out because it cannot be deduced from a nullptr check.
    LoadPart<BotSO>(resources, CatalogueAssets::Bot, catalogue->bot, problems, &ParseBot, nullptr);
    LoadPart(resources, CatalogueAssets::Cosmetics, catalogue->skinList, problems, &ParseSkinList, &CheckSkinList);
    LoadPart(resources, CatalogueAssets::Rebirth, catalogue->rebirth, problems, &ParseRebirth, &CheckRebirth);

    CatalogueLoadResult result;
    for (const std::string& problem : problems) {
        MainGame::Services::Utils::GameLogger::LogError("Catalogue: " + problem);
        if (!result.error.empty()) result.error += '\n';
        result.error += problem;
    }
    // The catalogue is handed over even when problems were found, so a non-null pointer alone does
    // not mean that the load succeeded.
    result.catalogue = std::move(catalogue);
    return result;
}

}  // namespace Game01::Scripts::Scriptable
