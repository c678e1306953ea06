#pragma once
// The animation module: advances every animator in the frame's animator step, in the order the
// animators woke, and keeps the controllers and avatars loaded from assets, so that every
// animator of a kind shares one. The first animator to wake adds the module to its engine.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/avatar.h"
#include "engine/kernel/engine_module.h"
#include "engine/kernel/handle.h"

namespace engine {

class Animator;
class Engine;

class AnimationModule final : public EngineModule {
public:
    explicit AnimationModule(Engine& engine) : engine_(&engine) {}

    // The engine's animation module, added on first use.
    static AnimationModule& Of(Engine& engine);

    void OnAnimators() override;

    // Loaded and checked once per name; an unusable asset is reported once and stays null.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view assetName);
    std::shared_ptr<const Avatar> LoadAvatar(std::string_view assetName);

    void Register(Animator& animator);

private:
    Engine* engine_;
    std::vector<Handle<Animator>> animators_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const Avatar>, std::less<>> avatars_;
};

}  // namespace engine
