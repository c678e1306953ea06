#pragma once
// A character's voice, as the basic moves use it: a hard landing groans through it, and its
// presence switches on the jump sound. CharacterAudioPlayer implements it; abilities find it with
// GetComponent<ICharacterAudio>() and stay silent without one.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace Vellotrix::Components {

class ICharacterAudio {
public:
    virtual ~ICharacterAudio() = default;
    // Plays `clip` on the voice source, when there is one; an empty clip plays nothing.
    virtual void PlayVoice(const std::shared_ptr<const engine::AudioClip>& clip) = 0;
};

}  // namespace Vellotrix::Components
