#pragma once
// Which UI element is under a screen point: the topmost graphic that is a raycast target, whose
// rectangle holds the point, and that no canvas group above lets the pointer pass through.

#include <optional>

#include "engine/math/vector.h"

namespace engine {

class Engine;
class GameObject;

struct UiHit {
    // The object of the graphic that was hit; events travel up from it.
    GameObject* object = nullptr;
    // False under a canvas group with interactable off: the hit blocks but takes no events.
    bool interactable = true;
};

std::optional<UiHit> RaycastUi(const Engine& engine, Vector2 screenSize, Vector2 point);

}  // namespace engine
