#pragma once
// The trigger pairs that overlapped at the last fixed step, and the difference with this one.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

// Instance ids of the two colliders, smaller first.
using ColliderPair = std::pair<std::uint64_t, std::uint64_t>;

inline ColliderPair MakePair(std::uint64_t a, std::uint64_t b) {
    return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

struct TriggerChanges {
    std::vector<ColliderPair> exits;
    std::vector<ColliderPair> enters;
};

class TriggerTracker {
public:
    // `current` is this step's overlapping pairs; it becomes the previous set. Both lists of the
    // result are in pair order.
    TriggerChanges Update(std::vector<ColliderPair> current);
    // Drops every pair with this collider without reporting an exit.
    void Forget(std::uint64_t colliderId);
    const std::vector<ColliderPair>& pairs() const { return previous_; }

private:
    std::vector<ColliderPair> previous_;  // sorted, unique
};

}  // namespace engine::physics_detail
