/*
 * Gives each contact side its own bit, so that the touches of one move can be added up with |= and
 * tested one by one.
 */
#pragma once
// Where a character controller's move touched something.

#include <cstdint>

namespace engine {

enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    // None is ruled out because (flags & None) == None holds for any value. A combined flag needs
    // all its bits: Sides alone fails Sides | Below.
    return (flags & flag) == flag && flag != CollisionFlags::None;
}

}  // namespace engine
