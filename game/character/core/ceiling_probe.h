#pragma once
// Whether something low overhead keeps a character down: a sphere cast straight up from the feet
// against the obstacle layers (triggers ignored) that hits above `clearance`.

#include <cstdint>

#include "engine/kernel/engine.h"
#include "engine/math/vector.h"

namespace Vellotrix::Abilities {

struct CeilingProbe {
    float radius = 0.28f;
    float reach = 2.0f;       // how far up the cast goes
    float clearance = 1.0f;   // a hit must lie more than this above the feet
    std::uint32_t obstacles = 1u;

    bool Blocked(engine::Engine& engine, engine::Vector3 feet) const;
};

}  // namespace Vellotrix::Abilities
