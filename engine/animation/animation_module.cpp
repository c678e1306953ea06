/*
 * Steps the registered animators once per frame and serves controllers and avatars from caches
 * keyed by asset name. Animators are held by handle in registration order, so a destroyed one
 * reads as null and is dropped after the loop. Both loaders read JSON through the engine's
 * resources and parse it on the first request only.
 */
#include "engine/animation/animation_module.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/kernel/engine.h"
#include "engine/resources/resources.h"

namespace engine {

AnimationModule& AnimationModule::Of(Engine& engine) {
    if (AnimationModule* module = engine.GetModule<AnimationModule>()) return *module;
    return engine.AddModule<AnimationModule>(engine);
}

void AnimationModule::Register(Animator& animator) { animators_.push_back(MakeHandle(animator)); }

void AnimationModule::OnAnimators() {
    const Time& time = engine_->time();
    // Animators that wake during the step (an event handler instantiating one) start next frame.
    const std::size_t count = animators_.size();
    // Goes by index because a Register call during a step may reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        const bool unscaled = animator->updateMode() == AnimatorUpdateMode::UnscaledTime;
        animator->Step(unscaled ? time.unscaledDeltaTime() : time.deltaTime());
    }
    // Removal waits until the loop is over, so no index shifts under it. Disabled animators keep
    // their place.
    std::erase_if(animators_, [](const Handle<Animator>& handle) { return !handle; });
}

std::shared_ptr<const AnimatorController> AnimationModule::LoadController(std::string_view assetName) {
    if (const auto it = controllers_.find(assetName); it != controllers_.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (const nlohmann::json* document = engine_->resources().LoadJson(assetName))
        controller = ParseAnimatorController(*document, assetName);
    // A null result is stored as well, so a failed name is not loaded or parsed again.
    controllers_.emplace(std::string(assetName), controller);
    return controller;
}

std::shared_ptr<const Avatar> AnimationModule::LoadAvatar(std::string_view assetName) {
    if (const auto it = avatars_.find(assetName); it != avatars_.end()) return it->second;
    std::shared_ptr<const Avatar> avatar;
    if (const nlohmann::json* document = engine_->resources().LoadJson(assetName))
        avatar = ParseAvatar(*document, assetName);
    avatars_.emplace(std::string(assetName), avatar);
    return avatar;
}

}  // namespace engine
