/*
 * Folds the canvas groups on an object and its ancestors into one state, from the root down.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) {
        log::Warning("CanvasGroup '" + gameObject().name() + "': alpha is not a number and was ignored");
        return;
    }
    // Infinities pass the check above and are clamped here.
    alpha_ = math::Clamp01(alpha);
}

GroupState CombineGroups(const GroupState& above, const GameObject& object) {
    GroupState state = above;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Alphas multiply, so 0.5 above and 0.5 here give 0.25, while one false flag holds for
        // everything below.
        state.alpha *= group->alpha();
        state.interactable = state.interactable && group->interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    return state;
}

GroupState GroupStateOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    // Recurses to the root, which starts from the neutral state: alpha 1, both flags on.
    const GroupState above = parent != nullptr ? GroupStateOf(parent->gameObject()) : GroupState{};
    return CombineGroups(above, object);
}

}  // namespace engine
