#pragma once
// Keeps the follow camera's look-at point at a fixed world offset from the character without
// turning with it. The target starts as a child of the character: when created it remembers its
// parent and its local position as the offset, and detaches itself. Then, on every physics step
// or after all per-frame work (updateMode), its position := the character's position + offset;
// the character's rotation and scale are not applied. When the character is gone the target has
// nothing left to follow and removes itself.

#include <cstdint>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"

namespace Vellotrix::Components {

class CameraTargetFollow final : public engine::Component {
public:
    enum class UpdateMode : std::uint8_t { PhysicsStep, LateFrame };

    explicit CameraTargetFollow(engine::GameObject& owner, UpdateMode mode = UpdateMode::LateFrame)
        : engine::Component(owner), updateMode(mode) {}

    UpdateMode updateMode;

    engine::GameObject* followed() const { return follow_.get(); }
    engine::Vector3 offset() const { return offset_; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void Follow();

    engine::Handle<engine::GameObject> follow_;
    engine::Vector3 offset_;
    bool hasCharacter_ = false;
};

}  // namespace Vellotrix::Components
