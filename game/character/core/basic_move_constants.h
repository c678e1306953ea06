#pragma once
// Numbers the basic moves share.

namespace Vellotrix::Abilities {

// A character carrying a figure walks, and steers in the air, at this share of its speed.
inline constexpr float kCarrySpeedFactor = 0.6f;
// Stick inputs shorter than this count as none where a move asks "is the stick held?".
inline constexpr float kNoStickSquared = 1e-10f;

}  // namespace Vellotrix::Abilities
