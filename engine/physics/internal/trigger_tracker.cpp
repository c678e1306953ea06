/*
 * Turns each step's overlapping trigger pairs into exits and enters, by taking set differences
 * both ways against the pairs kept from the step before, which the new ones then replace.
 */
#include "engine/physics/internal/trigger_tracker.h"

#include <algorithm>
#include <iterator>

namespace engine::physics_detail {

TriggerChanges TriggerTracker::Update(std::vector<ColliderPair> current) {
    // Both differences need sorted ranges, and a pair given twice would otherwise be reported
    // twice.
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    TriggerChanges changes;
    std::set_difference(previous_.begin(), previous_.end(), current.begin(), current.end(),
                        std::back_inserter(changes.exits));
    std::set_difference(current.begin(), current.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(changes.enters));
    previous_ = std::move(current);
    return changes;
}

void TriggerTracker::Forget(std::uint64_t colliderId) {
    std::erase_if(previous_, [colliderId](const ColliderPair& pair) {
        return pair.first == colliderId || pair.second == colliderId;
    });
}

}  // namespace engine::physics_detail
