#pragma once
// The sun of a scene: light travels along its object's forward axis. The first enabled one is
// used; without any, the renderer lights from above and in front. Ambient light fills the sides
// the sun does not reach.

#include "engine/kernel/component.h"
#include "engine/math/color.h"

namespace engine {

class DirectionalLight final : public Component {
public:
    explicit DirectionalLight(GameObject& owner) : Component(owner) {}

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    Color ambient() const { return ambient_; }
    void SetAmbient(Color ambient) { ambient_ = ambient; }

private:
    Color color_ = Color::White();
    float intensity_ = 1.0f;
    Color ambient_{0.38f, 0.40f, 0.45f, 1.0f};
};

}  // namespace engine
