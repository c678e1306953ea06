/*
 * Draws figures for the conveyor in stages: a roll picks a rarity, the figures of that rarity are
 * ranked by how near their price is to the player's gold, and one of the nearest is picked
 * uniformly. The overloads that take a random source hold the logic; those without one borrow the
 * running engine's and return null when there is no engine. Draws leave the catalogue itself
 * unchanged.
 */
#include "game/data/figure_collection_so.h"

#include <algorithm>
#include <cstddef>

#include "engine/kernel/engine.h"
#include "game/data/save_data_manager.h"

namespace Game01::Scripts::Scriptable {

namespace {

constexpr std::size_t kClosestKept = 3;

// An empty list returns null before any draw, so it uses up no random number. The cast index is
// valid only if the integer Range leaves out its upper end.
FigureRef PickUniform(const std::vector<FigureRef>& candidates, engine::Random& random) {
    if (candidates.empty()) return nullptr;
    const int index = random.Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

std::vector<FigureRef> FiguresOf(const std::vector<FigureRef>& figures, FigureRarity rarity) {
    std::vector<FigureRef> found;
    for (const FigureRef& figure : figures)
        if (figure && figure->rarity == rarity) found.push_back(figure);
    return found;
}

// Without a profile the gold counts as 0, which makes the lowest non-negative prices the closest.
std::int64_t ProfileGold() {
    const auto& owner = Manager::SaveDataManager::Global;
    return owner ? owner->GetGold() : 0;
}

}  // namespace

std::uint64_t PriceDistance(std::int64_t price, std::int64_t gold) {
    // Unsigned arithmetic wraps by definition, and the true distance always fits in 64 bits.
    const auto a = static_cast<std::uint64_t>(price);
    const auto b = static_cast<std::uint64_t>(gold);
    // The smaller value is always subtracted, so mixed signs work too: price -5 and gold 10 give
    // 10 - (2^64 - 5), which wraps to 15.
    return price >= gold ? a - b : b - a;
}

float FigureCollectionSO::WeightOf(FigureRarity rarity) const {
    switch (rarity) {
        case FigureRarity::Common: return common;
        case FigureRarity::Rare: return rare;
        case FigureRarity::Epic: return epic;
        case FigureRarity::Legendary: return legendary;
        case FigureRarity::Mythic: return mythic;
        case FigureRarity::SnorfletGod: return god;
    }
    return 0.0f;
}

// With the default weights the running sums are 65, 85, 93, 97, 99 and 100, so a roll of 90 passes
// 65 and 85 and stops at Epic, while exactly 85 is still Rare. Weights that total less than 100
// leave the remaining rolls to Common, which raises its share.
FigureRarity FigureCollectionSO::RarityForRoll(float roll) const {
    float sum = 0.0f;
    for (const FigureRarity rarity : kAllRarities) {
        sum += WeightOf(rarity);
        if (roll <= sum) return rarity;
    }
    return FigureRarity::Common;
}

std::vector<FigureRef> FigureCollectionSO::ClosestByPrice(FigureRarity rarity, std::int64_t gold) const {
    std::vector<FigureRef> candidates = FiguresOf(figures, rarity);
    // The key is the distance as a single-precision float, so prices that far apart compare
    // as the game always has: equal keys keep catalogue order.
    const auto key = [gold](const FigureRef& figure) { return static_cast<float>(PriceDistance(figure->price, gold)); };
    // Distances 16777216 and 16777217 become the same float, so only a stable sort keeps such ties
    // in catalogue order. With gold 100 and prices 50, 120, 150 and 400 the distances are 50, 20,
    // 50 and 300, which leaves 120, 50, 150.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&key](const FigureRef& a, const FigureRef& b) { return key(a) < key(b); });
    if (candidates.size() > kClosestKept) candidates.resize(kClosestKept);
    return candidates;
}

FigureRef FigureCollectionSO::GetRandomByRarity(engine::Random& random, std::int64_t gold) const {
    if (figures.empty()) return nullptr;
    const FigureRarity rarity = RarityForRoll(random.Range(0.0f, 100.0f));
    const std::vector<FigureRef> closest = ClosestByPrice(rarity, gold);
    if (!closest.empty()) return PickUniform(closest, random);
    // The rolled rarity has no figures, so this second draw covers the whole catalogue and its
    // result has another rarity.
    return GetRandom(random);
}

FigureRef FigureCollectionSO::GetRandomByRarity() const {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    return GetRandomByRarity(engine->random(), ProfileGold());
}

FigureRef FigureCollectionSO::GetRandomInRarity(FigureRarity rarity, engine::Random& random) const {
    return PickUniform(FiguresOf(figures, rarity), random);
}

FigureRef FigureCollectionSO::GetRandomInRarity(FigureRarity rarity) const {
    engine::Engine* engine = engine::Engine::Current();
    return engine == nullptr ? nullptr : GetRandomInRarity(rarity, engine->random());
}

FigureRef FigureCollectionSO::GetRandom(engine::Random& random) const { return PickUniform(figures, random); }

FigureRef FigureCollectionSO::GetRandom() const {
    engine::Engine* engine = engine::Engine::Current();
    return engine == nullptr ? nullptr : GetRandom(engine->random());
}

bool FigureCollectionSO::HasRarity(FigureRarity rarity) const {
    return std::any_of(figures.begin(), figures.end(),
                       [rarity](const FigureRef& figure) { return figure && figure->rarity == rarity; });
}

std::vector<FigureRef> FigureCollectionSO::SortFigures() const {
    std::vector<FigureRef> sorted;
    for (const FigureRef& figure : figures)
        if (figure) sorted.push_back(figure);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FigureRef& a, const FigureRef& b) { return a->rarity < b->rarity; });
    return sorted;
}

FigureRef FigureCollectionSO::FindByName(std::string_view assetName) const {
    for (const FigureRef& figure : figures)
        if (figure && figure->name == assetName) return figure;
    return nullptr;
}

}  // namespace Game01::Scripts::Scriptable
