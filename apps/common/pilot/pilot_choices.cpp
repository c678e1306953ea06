/*
 * Decides what the scripted player goes for, using only the values passed in and keeping no state
 * between calls. The two figure choosers scan their candidates and return an index into the
 * caller's vector, so it is meaningful only while that vector stays unchanged. ChooseAutoplay
 * tests its goals in a fixed order and returns the first that applies.
 */
#include "apps/common/pilot/pilot_choices.h"

#include "apps/common/pilot/pilot_steering.h"

namespace apps::pilot {

std::optional<std::size_t> ChooseBeltFigure(const std::vector<BeltCandidate>& candidates, std::int64_t gold,
                                            engine::Vector3 player) {
    std::optional<std::size_t> best;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const BeltCandidate& c = candidates[i];
        const float distance = FlatDistance(player, c.position);
        // At distance 10 the figure needs more than 12 left to ride; exactly 12 is skipped.
        if (c.price > gold || c.beltLeft <= distance + kBeltSpare) continue;
        // The >= keeps the earlier candidate when price and distance are both equal.
        if (best && (c.price < candidates[*best].price || (c.price == candidates[*best].price && distance >= bestDistance)))
            continue;
        best = i;
        bestDistance = distance;
    }
    return best;
}

std::optional<std::size_t> ChooseRivalFigure(const std::vector<RivalCandidate>& candidates, engine::Vector3 player,
                                             int base, int slot) {
    // One index of 0 or more is enough to ask for an exact match, and both values are then
    // compared.
    if (base >= 0 || slot >= 0) {
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].base == base && candidates[i].slot == slot) return i;
        return std::nullopt;
    }
    std::optional<std::size_t> best;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const RivalCandidate& c = candidates[i];
        if (c.baseLocked) continue;
        const float distance = FlatDistance(player, c.position);
        if (best) {
            const RivalCandidate& b = candidates[*best];
            // Being unguarded outranks distance: an unguarded figure 40 away replaces a guarded
            // one 5 away, never the reverse.
            if (c.guarded != b.guarded) {
                if (c.guarded) continue;
                best = i;
                bestDistance = distance;
                continue;
            }
            const bool nearer = distance < bestDistance;
            // Breaks exact ties by base and slot, so the order of the candidates does not decide.
            const bool tieFirst = distance == bestDistance && (c.base < b.base || (c.base == b.base && c.slot < b.slot));
            if (!nearer && !tieFirst) continue;
        }
        best = i;
        bestDistance = distance;
    }
    return best;
}

AutoplayChoice ChooseAutoplay(const AutoplayView& view) {
    if (view.carrying) return {AutoplayGoal::CarryHome};
    if (view.hasRoom && view.beltPick) return {AutoplayGoal::Buy};

    const OwnSlotView* cheapest = nullptr;
    const OwnSlotView* richest = nullptr;
    for (const OwnSlotView& s : view.slots) {
        if (!s.seated) continue;
        if (cheapest == nullptr || s.price < cheapest->price) cheapest = &s;
        // The test above 0 keeps a figure without income from qualifying with 0 >= 0. An income of
        // 5 qualifies from 150.
        if (s.uncollected > 0 && s.uncollected >= s.income * kCollectAfterSeconds &&
            (richest == nullptr || s.uncollected > richest->uncollected))
            richest = &s;
    }
    // Strictly dearer: selling for a pick of equal price would gain nothing.
    if (!view.hasRoom && view.beltPick && cheapest != nullptr && *view.beltPick > cheapest->price)
        return {AutoplayGoal::Sell, cheapest->slot};
    if (richest != nullptr) return {AutoplayGoal::Collect, richest->slot};
    if (!view.ownLocked) return {AutoplayGoal::Lock};
    if (view.hasRoom && view.rivalAvailable) return {AutoplayGoal::Steal};
    return {AutoplayGoal::Idle};
}

}  // namespace apps::pilot
