#pragma once
// What a physics query looks at: a mask of layers and whether trigger colliders count.

#include <cstdint>

namespace engine {

enum class QueryTriggerInteraction : std::uint8_t {
    Collide,  // trigger colliders are hit like any other
    Ignore,   // trigger colliders are invisible to the query
};

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask bit of one layer (0 to 31); 0 for anything else.
constexpr std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

}  // namespace engine
