#pragma once
// The sounds a player character carries, as one part of its template:
//   CharacterAudioPlayer  on the character, with the children "Voice" and "Effects" as its two
//                         sources; its presence also switches on the jump sound, and a hard
//                         landing groans through the voice
//   SimpleFootstep        on the character, where the animator raises "Footstep"; it plays the
//                         child "Footsteps" at the feet: a short step sound and a small dust burst
//
//   RegisterPlayerPrefab(engine, {.extraParts = {AddCharacterAudioParts}});

#include <string_view>

namespace engine {
class GameObject;
}

namespace Vellotrix::Components {

// The step's clip; a short, low tone stands in when the clips asset has none of that name.
inline constexpr std::string_view kFootstepClip = "sfx_footstep";

void AddCharacterAudioParts(engine::GameObject& character);

}  // namespace Vellotrix::Components
