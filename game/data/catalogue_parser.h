#pragma once
// Reading catalogue assets from their JSON documents, and the checks a loaded catalogue must
// pass. Each problem is one line "<file>: <entry>: <problem>".

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/game_catalogue.h"

namespace Game01::Scripts::Scriptable {

using CatalogueProblems = std::vector<std::string>;

// `file` names the asset in the problems. A member that the record defaults may be left out;
// every other member is required. "_comment" members are notes for designers and are ignored;
// any other unknown member is a problem (usually a typing error).
FigureCollectionSO ParseFigureCollection(const nlohmann::json& document, std::string_view file, CatalogueProblems& problems);
BotSO ParseBot(const nlohmann::json& document, std::string_view file, CatalogueProblems& problems);
SkinListSO ParseSkinList(const nlohmann::json& document, std::string_view file, CatalogueProblems& problems);
RebirthSO ParseRebirth(const nlohmann::json& document, std::string_view file, CatalogueProblems& problems);

// Checks across entries: duplicate asset names, negative prices, incomes, rewards and bonuses,
// a rarity above Rare without a figure, no default skin, an empty skin list.
void CheckFigureCollection(const FigureCollectionSO& figures, std::string_view file, CatalogueProblems& problems);
void CheckSkinList(const SkinListSO& cosmetics, std::string_view file, CatalogueProblems& problems);
void CheckRebirth(const RebirthSO& rebirth, std::string_view file, CatalogueProblems& problems);

}  // namespace Game01::Scripts::Scriptable
