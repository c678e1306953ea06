/*
 * Handles the animation's footstep message, passing three checks before the dust and the sound
 * play together.
 */
#include "game/character/controls/simple_footstep.h"

#include <string>

#include "game/data/save_data_manager.h"

namespace Vellotrix::Components {

const engine::MessageTable* SimpleFootstep::messages() const {
    static const engine::MessageTable table =
        engine::MessageTable().On<&SimpleFootstep::Footstep>(std::string(kFootstepEvent));
    return &table;
}

void SimpleFootstep::Footstep(float clipWeight) {
    const auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get();
    if (profile == nullptr) return;
    // The limit itself is silent, so two clips blended at exactly 0.5 each make no step. The
    // negated form also drops NaN.
    if (!(clipWeight > kMinimumClipWeight)) return;
    if (!profile->GetSaveData().settingData.sfxEnabled) return;
    if (engine::ParticleEffect* dust = footstepFX.get()) dust->Play();
    if (engine::AudioSource* source = footstepAudioSource.get()) source->Play();
}

}  // namespace Vellotrix::Components
