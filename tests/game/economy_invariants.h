#pragma once
// What must hold between any two frames of a game, whatever the player and the bots did: each
// check returns one line per violation, naming the base, slot or figure concerned.

#include <cstdint>
#include <string>
#include <vector>

namespace Game01::Scripts::Warehouse::Tests {

class BasesWorld;

struct GoldLedger {
    std::int64_t opening = 0;
    std::int64_t collected = 0;  // income paid out by slots
    std::int64_t credited = 0;   // half prices of the player's sales
    std::int64_t spent = 0;      // prices of the player's purchases
    std::int64_t Expected() const { return opening + collected + credited - spent; }
};

// Every figure, base and carrier of the running game scene.
std::vector<std::string> CheckEconomyInvariants(const BasesWorld& world);

// The profile's gold against the ledger.
std::vector<std::string> CheckGoldLedger(const BasesWorld& world, const GoldLedger& ledger);

}  // namespace Game01::Scripts::Warehouse::Tests
