#pragma once
// The figure catalogue and the conveyor's odds, with the draws the conveyor makes.

#include <cstdint>
#include <vector>

#include "engine/math/random.h"
#include "game/data/figure_so.h"

namespace Game01::Scripts::Scriptable {

struct FigureCollectionSO {
    std::vector<FigureRef> figures;  // catalogue order
    float spawnTime = 3.5f;          // seconds between two conveyor spawns
    // Roll weights by rarity; the roll is 0..100 and the weights are not normalised.
    float common = 65.0f;
    float rare = 20.0f;
    float epic = 8.0f;
    float legendary = 4.0f;
    float mythic = 2.0f;
    float god = 1.0f;

    float WeightOf(FigureRarity rarity) const;

    // The rarity a roll of 0..100 picks: the first whose running weight sum reaches the roll,
    // Common when none does.
    FigureRarity RarityForRoll(float roll) const;

    // The conveyor's ordinary spawn: a rarity roll, then one of the three figures of that rarity
    // whose prices are closest to `gold` (any figure when the rarity has none). None for an empty
    // catalogue.
    FigureRef GetRandomByRarity(engine::Random& random, std::int64_t gold) const;
    // The same with the running engine's random numbers and the profile's gold (0 without one).
    FigureRef GetRandomByRarity() const;
    // Up to three figures of `rarity`, closest price to `gold` first, ties in catalogue order.
    std::vector<FigureRef> ClosestByPrice(FigureRarity rarity, std::int64_t gold) const;

    // One figure of that rarity drawn uniformly, or none.
    FigureRef GetRandomInRarity(FigureRarity rarity, engine::Random& random) const;
    FigureRef GetRandomInRarity(FigureRarity rarity) const;
    // One figure drawn uniformly, or none for an empty catalogue.
    FigureRef GetRandom(engine::Random& random) const;
    FigureRef GetRandom() const;

    // Whether the catalogue holds a figure of that rarity.
    bool HasRarity(FigureRarity rarity) const;

    // Every figure by rarity ascending, catalogue order within a rarity.
    std::vector<FigureRef> SortFigures() const;

    // The entry of that asset name, or none.
    FigureRef FindByName(std::string_view assetName) const;
};

// |price - gold| as an exact unsigned distance, for any two 64-bit values.
std::uint64_t PriceDistance(std::int64_t price, std::int64_t gold);

}  // namespace Game01::Scripts::Scriptable
