/*
 * Gives a character its sound objects and wires them up in one pass. AddCharacterAudioParts
 * creates three child objects, each with its own audio source, then puts two components on the
 * character that reach those children through handles. The step source also gets its clip and
 * volume here, and its object carries the dust effect.
 */
#include "game/character/controls/character_audio_parts.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip_registry.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/render/particle_effect.h"
#include "game/character/controls/character_audio_player.h"
#include "game/character/controls/simple_footstep.h"

namespace Vellotrix::Components {

namespace {

constexpr float kStepToneHz = 82.0f;
constexpr float kStepToneSeconds = 0.06f;
constexpr float kStepToneAmplitude = 0.2f;
// Steps sit under the effects and the music.
constexpr float kStepVolume = 0.6f;

// The look-up comes first, so a clip already registered as kFootstepClip wins over the generated
// tone, which is made under the same name.
std::shared_ptr<const engine::AudioClip> StepClip(engine::Engine& engine) {
    engine::AudioClipRegistry& clips = engine::AudioModule::Of(engine).clips();
    if (auto clip = clips.Find(kFootstepClip)) return clip;
    return clips.GenerateTone(std::string(kFootstepClip), kStepToneHz, kStepToneSeconds, kStepToneAmplitude);
}

engine::AudioSource& SourceChild(engine::GameObject& character, const char* name) {
    return character.engine().CreateGameObject(name, &character.transform()).AddComponent<engine::AudioSource>();
}

// A few grey-brown flecks kicked up at the feet, gone within half a second.
void SetDust(engine::ParticleSettings& dust) {
    dust.burstCount = 6;
    dust.lifetime = 0.4f;
    dust.speed = 1.2f;
    dust.size = 0.08f;
    dust.gravity = 3.0f;
    // Start and end differ only in alpha, 0.8 to 0, so the flecks fade out without changing tint.
    dust.startColor = engine::Color{0.55f, 0.5f, 0.42f, 0.8f};
    dust.endColor = engine::Color{0.55f, 0.5f, 0.42f, 0.0f};
}

}  // namespace

// Nothing here looks for parts from an earlier call: a second call on the same character would
// create three more children.
void AddCharacterAudioParts(engine::GameObject& character) {
    auto& audio = character.AddComponent<CharacterAudioPlayer>();
    audio.voiceSource = engine::MakeHandle(SourceChild(character, "Voice"));
    audio.effectsSource = engine::MakeHandle(SourceChild(character, "Effects"));

    engine::AudioSource& steps = SourceChild(character, "Footsteps");
    steps.SetClip(StepClip(character.engine()));
    steps.SetVolume(kStepVolume);
    auto& dust = steps.gameObject().AddComponent<engine::ParticleEffect>();
    SetDust(dust.settings());

    auto& footstep = character.AddComponent<SimpleFootstep>();
    footstep.footstepAudioSource = engine::MakeHandle(steps);
    footstep.footstepFX = engine::MakeHandle(dust);
}

}  // namespace Vellotrix::Components
