#pragma once
// Bot tuning, one asset shared by every bot.

#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "game/data/figure_rarity.h"

namespace Game01::Scripts::Scriptable {

// Chance in percent, by rarity, that a bot goes for a newly spawned figure.
struct FigureProbability {
    float common = 0.0f;
    float rare = 0.0f;
    float epic = 0.0f;
    float legendary = 0.0f;
    float mythic = 0.0f;
    float god = 0.0f;
};

struct BotSO {
    float speed = 7.5f;
    FigureProbability figureProbability;
    // Percent chance that a bot robs the player's base rather than another bot's.
    float chanceStealUser = 40.0f;
    // (min, max) seconds of the bot's collect, lock and steal timers.
    engine::Vector2 timeCollectMoney{30.0f, 60.0f};
    engine::Vector2 timeGoLockBase{5.0f, 30.0f};
    engine::Vector2 timeGoSteal{5.0f, 15.0f};

    // The percentage of that rarity; none (negative) for a value outside the six.
    float ChanceOf(FigureRarity rarity) const;
    // Whether a draw of 0..100 goes for a figure of that rarity: draw <= percentage.
    bool PassesChance(FigureRarity rarity, float draw) const;
    bool ChanceToGet(FigureRarity rarity, engine::Random& random) const;
    bool ChanceToGet(FigureRarity rarity) const;
};

}  // namespace Game01::Scripts::Scriptable
