#pragma once
// Makes its object visible as one procedural shape in one flat colour, lit by the scene's light.
// The shape takes the object's world pose and scale; the object's layer decides which cameras see
// it (the main camera leaves out "ModelPreview", a preview camera sees only that layer).
//
//   auto& body = player.AddComponent<MeshRenderer>(MeshShape::Capsule, Color{0.9f, 0.4f, 0.1f, 1});

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/render/mesh_shape.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    explicit MeshRenderer(GameObject& owner, MeshShape shape = MeshShape::Box, Color color = Color::White())
        : Component(owner), shape_(shape), color_(color) {}

    MeshShape shape() const { return shape_; }
    void SetShape(MeshShape shape) { shape_ = shape; }
    Color color() const { return color_; }
    // An alpha below 1 draws the shape see-through, after the opaque ones.
    void SetColor(Color color) { color_ = color; }

private:
    MeshShape shape_;
    Color color_;
};

}  // namespace engine
