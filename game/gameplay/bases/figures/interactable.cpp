#include "game/gameplay/bases/figures/interactable.h"

#include "engine/kernel/transform.h"

namespace Game01::Scripts::Mechanic::Interact {

engine::Vector3 InteractableBase::GetPosition() const { return transform().position(); }

void InteractableBase::OnDestroy() {
    if (onDestroy) {
        // The reach logic may replace the notice while it runs; call a copy.
        const std::function<void()> notice = onDestroy;
        notice();
    }
}

}  // namespace Game01::Scripts::Mechanic::Interact
