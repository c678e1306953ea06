#pragma once
// Settings for a whole subtree: alpha multiplies the alpha of everything below (itself included);
// with interactable off, no element below takes pointer events, though they still block the
// pointer from what is underneath; with blocksRaycasts off, the pointer passes through the
// subtree as if it were not there.

#include "engine/kernel/component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    explicit CanvasGroup(GameObject& owner) : Component(owner) {}

    float alpha() const { return alpha_; }
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// What the groups on an object and above it say together. Disabled groups do not count.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState CombineGroups(const GroupState& above, const GameObject& object);
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
