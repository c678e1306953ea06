#pragma once
// All of the game's read-only design data, loaded once and shared: figures and conveyor odds,
// bot tuning, cosmetics and the rebirth table.

#include <memory>
#include <string>
#include <string_view>

#include "game/data/bot_so.h"
#include "game/data/figure_collection_so.h"
#include "game/data/rebirth_so.h"
#include "game/data/skin_list_so.h"

namespace engine {
class Resources;
}

namespace Game01::Scripts::Scriptable {

struct GameCatalogue {
    FigureCollectionSO figureCollection;
    BotSO bot;
    SkinListSO skinList;
    RebirthSO rebirth;
};

// Asset names under the assets root.
struct CatalogueAssets {
    static constexpr std::string_view Figures = "data/FigureCollectionSO";
    static constexpr std::string_view Bot = "data/BotSO";
    static constexpr std::string_view Cosmetics = "data/SkinListSO";
    static constexpr std::string_view Rebirth = "data/RebirthSO";
};

// The outcome of loading the catalogue. When it is not ok the game must not run: `error` holds
// every problem, one per line, each naming the file, the entry and the problem (each was also
// written as an error line). `catalogue` is then whatever could be read, never null.
struct CatalogueLoadResult {
    std::shared_ptr<const GameCatalogue> catalogue;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads and checks the four catalogue assets.
CatalogueLoadResult LoadCatalogue(engine::Resources& resources);

}  // namespace Game01::Scripts::Scriptable
