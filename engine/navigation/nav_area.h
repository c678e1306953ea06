#pragma once
// Areas of the navigation mesh. Every polygon belongs to one area; an agent walks the areas of
// its own mask that the navigation module leaves open to it, and area costs weigh the planner.
// The game gives each base's doorway an area of its own, so that locking a base can close that
// doorway to every agent but the owner's.

#include <cstdint>

namespace engine {

// Bit n stands for area n.
using NavAreaMask = std::uint32_t;

inline constexpr int kNavAreaCount = 16;
// What every walkable surface is when no area volume says otherwise.
inline constexpr int kNavAreaWalkable = 0;
// A volume of this area removes the surface inside it from the mesh (kept a radius away, like a wall).
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr NavAreaMask kNavAllAreas = (NavAreaMask{1} << kNavAreaCount) - 1;

constexpr bool IsValidNavArea(int area) { return area >= 0 && area < kNavAreaCount; }
constexpr NavAreaMask NavAreaBit(int area) {
    return IsValidNavArea(area) ? NavAreaMask{1} << static_cast<unsigned>(area) : NavAreaMask{0};
}

}  // namespace engine
