/*
 * Fills in the shared button's feedback hooks with a three-step scale sequence and a click effect
 * from the global audio object.
 */
#include "game/ui/buttons/master_button.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/tween/tween_module.h"
#include "game/app/audio/master_audio.h"

namespace Game01::Scripts::Tool {

void MasterButton::Popup() {
    engine::TweenModule& tweens = engine::TweenModule::Of(engine());
    engine::Transform& own = transform();
    // With the defaults the scale goes to 1.05, 0.95 and 1 in 0.3 s. The target lets the base's
    // OnDisable kill the sequence.
    tweens.CreateSequence()
        .Append(tweens.ScaleTo(own, maxSize, duration).SetEase(engine::Ease::Linear))
        .Append(tweens.ScaleTo(own, minSize, duration).SetEase(engine::Ease::Linear))
        .Append(tweens.ScaleTo(own, 1.0f, duration).SetEase(engine::Ease::Linear))
        .SetTarget(gameObject());
}

void MasterButton::PlayClickSound() {
    if (Manager::MasterAudio* audio = Manager::MasterAudio::Global.get()) audio->PlaySFX(Manager::SFXType::Click);
}

}  // namespace Game01::Scripts::Tool
