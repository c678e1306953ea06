/*
 * Gives voice and effects a source each and routes both through two shared helpers: one plays a
 * single clip, the other draws from a list and hands its pick to the first.
 */
#include "game/character/controls/character_audio_player.h"

#include "engine/kernel/engine.h"

namespace Vellotrix::Components {

void CharacterAudioPlayer::PlayVoice(const Clip& clip) { PlayOn(voiceSource.get(), clip); }

void CharacterAudioPlayer::PlayVoice(const std::vector<Clip>& clips) { PlayOneOf(voiceSource.get(), clips); }

void CharacterAudioPlayer::PlayEffect(const Clip& clip) { PlayOn(effectsSource.get(), clip); }

void CharacterAudioPlayer::PlayEffect(const std::vector<Clip>& clips) { PlayOneOf(effectsSource.get(), clips); }

void CharacterAudioPlayer::PlayOn(engine::AudioSource* source, const Clip& clip) {
    if (source == nullptr || clip == nullptr) return;
    source->SetClip(clip);
    source->Play();
}

void CharacterAudioPlayer::PlayOneOf(engine::AudioSource* source, const std::vector<Clip>& clips) {
    // An empty list returns before the draw, so Range never gets an empty interval.
    if (source == nullptr || clips.empty()) return;
    const int count = static_cast<int>(clips.size());
    // The upper bound is left out of the draw: three clips give an index from 0 to 2.
    PlayOn(source, clips[static_cast<std::size_t>(engine().random().Range(0, count))]);
}

}  // namespace Vellotrix::Components
