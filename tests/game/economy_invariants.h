#pragma once
// What must hold between any two frames of a game, whatever the player and the bots did: each
// check returns one line per violation, naming the base, slot or figure concerned.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse::Tests {

class BasesWorld;

// A character that may carry a stolen figure, as the checks see it: its body, the index of its
// own base and the figure in its hands (null when none).
struct CarrierView {
    const engine::GameObject* body = nullptr;
    int ownBase = -1;
    const Figure::FigureControl* carried = nullptr;
};

struct GoldLedger {
    std::int64_t opening = 0;
    std::int64_t collected = 0;  // income paid out by slots
    std::int64_t credited = 0;   // half prices of the player's sales
    std::int64_t spent = 0;      // prices of the player's purchases
    std::int64_t Expected() const { return opening + collected + credited - spent; }
};

// Every figure, base and carrier of the running game scene (the carriers are the world's scripted
// player and bots).
std::vector<std::string> CheckEconomyInvariants(const BasesWorld& world);

// The same checks on any engine running the game scene, with the characters that may carry given
// by the caller (the real player and bots, say). Nothing is checked while no game control exists.
std::vector<std::string> CheckEconomyInvariants(const engine::Engine& engine, const std::vector<CarrierView>& carriers);

// The profile's gold against the ledger.
std::vector<std::string> CheckGoldLedger(const BasesWorld& world, const GoldLedger& ledger);

}  // namespace Game01::Scripts::Warehouse::Tests
