#pragma once
// Priorities of the player character's abilities, lowest first, with no ties. Locomotion is
// ready whenever the character is grounded, so it is the lowest; the air ability outranks every
// ground move so that a jump or a fall can interrupt them; the climbing and traversal abilities
// take the free band above it; the hit reaction interrupts everything. These are the template's
// defaults; assets/character/player_character.json may change them within these rules.

namespace Vellotrix::Abilities::PlayerPriorities {

inline constexpr int kLocomotion = 10;
inline constexpr int kStrafe = 20;
inline constexpr int kCrouch = 30;
inline constexpr int kCrawl = 40;
inline constexpr int kRoll = 50;
inline constexpr int kAirControl = 60;
// Free for the climbing and traversal abilities (ledges, ladders, vaults, wall runs, pushing).
inline constexpr int kTraversalLowest = 70;
inline constexpr int kTraversalHighest = 190;
inline constexpr int kHitReaction = 200;

}  // namespace Vellotrix::Abilities::PlayerPriorities
