#pragma once
// Makes a character's drawn shapes see-through by a factor, and gives every shape its own alpha
// back when the factor returns to 1 (or another character is faded). Shapes added while faded (a
// new skin, a figure picked up) are faded from the frame they are first seen.

#include <utility>
#include <vector>

#include "engine/kernel/handle.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Vellotrix::Components {

class ModelFade {
public:
    // `alpha` 1 restores the shapes; below 1 multiplies their own alpha by it.
    void Apply(engine::GameObject* character, float alpha);
    void Restore();
    float alpha() const { return alpha_; }

private:
    engine::Handle<engine::GameObject> character_;
    std::vector<std::pair<engine::Handle<engine::MeshRenderer>, float>> faded_;  // with their own alpha
    float alpha_ = 1.0f;
};

}  // namespace Vellotrix::Components
