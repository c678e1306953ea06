/*
 * Looks up a bot's percentage for a rarity and compares it with a random draw; both ChanceToGet
 * overloads end in PassesChance.
 */
#include "game/data/bot_so.h"

#include "engine/kernel/engine.h"

namespace Game01::Scripts::Scriptable {

float BotSO::ChanceOf(FigureRarity rarity) const {
    switch (rarity) {
        case FigureRarity::Common: return figureProbability.common;
        case FigureRarity::Rare: return figureProbability.rare;
        case FigureRarity::Epic: return figureProbability.epic;
        case FigureRarity::Legendary: return figureProbability.legendary;
        case FigureRarity::Mythic: return figureProbability.mythic;
        case FigureRarity::SnorfletGod: return figureProbability.god;
    }
    return -1.0f;
}

bool BotSO::PassesChance(FigureRarity rarity, float draw) const {
    // Without this, ChanceOf's -1 would still let a draw of -1 or lower pass.
    if (!IsKnownRarity(rarity)) return false;
    // At 30 percent, a draw of 30 passes and 30.5 does not.
    return draw <= ChanceOf(rarity);
}

bool BotSO::ChanceToGet(FigureRarity rarity, engine::Random& random) const {
    return PassesChance(rarity, random.Range(0.0f, 100.0f));
}

bool BotSO::ChanceToGet(FigureRarity rarity) const {
    engine::Engine* engine = engine::Engine::Current();
    // Without a running engine the answer is no.
    return engine != nullptr && ChanceToGet(rarity, engine->random());
}

}  // namespace Game01::Scripts::Scriptable
