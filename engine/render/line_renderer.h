#pragma once
// A polyline through points, drawn as a flat ribbon that turns to face the camera. Points are in
// world space, or in the object's space with world space off (then they move with the object).
//
//   auto& guide = arrow.AddComponent<LineRenderer>();
//   guide.SetPositionCount(2);
//   guide.SetPosition(0, from);
//   guide.SetPosition(1, to);

#include <cstddef>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class LineRenderer final : public Component {
public:
    explicit LineRenderer(GameObject& owner) : Component(owner) {}

    std::size_t positionCount() const { return positions_.size(); }
    // New points start at the origin.
    void SetPositionCount(std::size_t count) { positions_.resize(count); }
    // An index past the end is refused with a warning (GetPosition then reads the origin).
    void SetPosition(std::size_t index, Vector3 position);
    Vector3 GetPosition(std::size_t index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width < 0.0f ? 0.0f : width; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void SetColor(Color color) { SetColors(color, color); }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    float width_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
};

}  // namespace engine
