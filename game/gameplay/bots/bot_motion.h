#pragma once
// What the bot's states ask of its navigation agent and animator, in one place: arrival tests,
// destinations, stopping and resuming, and the animator states and parameter the bot's template
// provides. Every helper does nothing (or answers safely) when the part is missing.

#include <string_view>

#include "engine/math/vector.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

// Animator states and parameter of a bot (layer 0 unless said).
inline constexpr std::string_view kLocomotionState = "Locomotion";
inline constexpr std::string_view kAttackState = "Attack";
inline constexpr std::string_view kHitState = "Hit";
inline constexpr std::string_view kCarryState = "Carry";  // layer 1
inline constexpr std::string_view kSpeedParameter = "Speed";
// Every cross-fade to "Locomotion" takes this long, in seconds.
inline constexpr float kLocomotionFadeSeconds = 0.1f;
// "Arrived" within this remaining distance, unless a state says otherwise.
inline constexpr float kArriveDistance = 0.2f;

namespace BotMotion {

// No path pending and the remaining distance at most `within`. An agent without a path has none
// left to walk, so it counts as arrived.
bool Arrived(const BotControl& bot, float within = kArriveDistance);
// The remaining distance along the agent's path; 0 without a path.
float RemainingDistance(const BotControl& bot);
float StoppingDistance(const BotControl& bot);
// False when the agent is missing, off the mesh, or the point is unreachable.
bool SetDestination(BotControl& bot, engine::Vector3 target);
void Stop(BotControl& bot);
void Resume(BotControl& bot);
void SetSpeed(BotControl& bot, float speed);

void CrossFadeToLocomotion(BotControl& bot);
void SetSpeedParameter(BotControl& bot, float value);
// Plays a layer-0 state from its start.
void PlayFromStart(BotControl& bot, std::string_view state);

// A uniform point of the disc of `radius` around `center` (x and z; y kept), moved to the nearest
// navigation-mesh point within 1 unit; `center` itself when there is none.
engine::Vector3 RandomPointAround(BotControl& bot, engine::Vector3 center, float radius);

}  // namespace BotMotion
}  // namespace Game01::Scripts::BotBehaviour
