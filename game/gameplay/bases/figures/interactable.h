#pragma once
// Whatever the player can use with the interact button: it tells the HUD which prompt to show,
// where, with which icon kind, and performs the action when the player presses.

#include <functional>
#include <string>

#include "engine/kernel/component.h"
#include "engine/math/vector.h"
#include "game/ui/hud/interact_ui_type.h"

namespace Game01::Scripts::Mechanic::Interact {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    // Performs the action for `interactor`, the player's object.
    virtual void Interact(engine::GameObject& interactor) = 0;
    virtual std::string GetPrompt() const = 0;
    // The world point where the prompt is shown.
    virtual engine::Vector3 GetPosition() const = 0;
    virtual InteractUIType GetTypeInteract() const = 0;
};

class InteractableBase : public engine::Component, public IInteractable {
public:
    static constexpr std::string_view kDefaultPrompt = "Press [E] to interact";

    explicit InteractableBase(engine::GameObject& owner) : Component(owner) {}

    // The prompt when no other applies; editable per object.
    std::string prompt{kDefaultPrompt};
    // Destroy notice: the player's reach logic sets it (replacing any earlier one) to drop this
    // object from its in-reach list.
    std::function<void()> onDestroy;

    std::string GetPrompt() const override { return prompt; }
    InteractUIType GetTypeInteract() const override { return InteractUIType::None; }
    engine::Vector3 GetPosition() const override;

    void OnDestroy() override;
};

}  // namespace Game01::Scripts::Mechanic::Interact
