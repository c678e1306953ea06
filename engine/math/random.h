#pragma once
// Seedable random numbers with the same sequence on every machine (xoshiro256**, seeded by
// splitmix64), so a seed replays a run exactly.

#include <array>
#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void Seed(std::uint64_t seed);

    std::uint64_t NextBits();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends reachable.
    float Value();
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();

private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
