#pragma once
// Footsteps from the character's animation: clips raise the event "Footstep" with their blend
// weight, and a step is heard (and its dust burst shown) only from a clip weighing more than 0.5,
// so two cross-fading walk cycles do not both step, and only while the profile's sound effects
// are on. Without a profile owner nothing plays.

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/messages.h"
#include "engine/render/particle_effect.h"

namespace Vellotrix::Components {

class SimpleFootstep final : public engine::Component {
public:
    static constexpr std::string_view kFootstepEvent = "Footstep";
    static constexpr float kMinimumClipWeight = 0.5f;

    explicit SimpleFootstep(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Handle<engine::AudioSource> footstepAudioSource;
    // Optional.
    engine::Handle<engine::ParticleEffect> footstepFX;

    // The animation event's handler: `clipWeight` is the blend weight of the raising clip.
    void Footstep(float clipWeight);

    const engine::MessageTable* messages() const override;
};

}  // namespace Vellotrix::Components
