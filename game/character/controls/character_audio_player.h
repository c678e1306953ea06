#pragma once
// A character's voice and effect sounds, on two audio sources of the template. A single clip is
// set on the source and played; from a list one clip is drawn at random with the engine's
// generator. Without the source, or with an empty list or clip, nothing plays. Its presence on a
// character also switches on the jump sound of the basic moves.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/character/core/character_audio_interface.h"

namespace Vellotrix::Components {

class CharacterAudioPlayer final : public engine::Component, public ICharacterAudio {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    explicit CharacterAudioPlayer(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Handle<engine::AudioSource> voiceSource;
    engine::Handle<engine::AudioSource> effectsSource;

    void PlayVoice(const Clip& clip) override;
    void PlayVoice(const std::vector<Clip>& clips);
    void PlayEffect(const Clip& clip);
    void PlayEffect(const std::vector<Clip>& clips);

private:
    static void PlayOn(engine::AudioSource* source, const Clip& clip);
    void PlayOneOf(engine::AudioSource* source, const std::vector<Clip>& clips);
};

}  // namespace Vellotrix::Components
