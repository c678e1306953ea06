#pragma once
// A hint shown while the player stands in a trigger volume: the hint object is hidden when the
// trigger is created, shown when a collider tagged "Player" enters the volume and hidden when one
// leaves. The volume is a trigger collider on the same object.

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"

namespace Vellotrix::Tutorial {

class TutorialTrigger final : public engine::Component {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    explicit TutorialTrigger(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Handle<engine::GameObject> targetTutorial;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ShowHint(const engine::Collider& other, bool show);
};

}  // namespace Vellotrix::Tutorial
