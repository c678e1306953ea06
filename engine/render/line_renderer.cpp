/*
 * Gives checked access to a line's points by index and converts them to world space.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/kernel/assert.h"
#include "engine/kernel/game_object.h"

namespace engine {

void LineRenderer::SetPosition(std::size_t index, Vector3 position) {
    SNORF_ASSERT(index < positions_.size(), "a line's point is set inside its point count");
    // Stands beside the assert so that a bad index never writes, even if execution goes on: with
    // two points, index 2 changes nothing.
    if (index >= positions_.size()) return;
    positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(std::size_t index) const { return index < positions_.size() ? positions_[index] : Vector3{}; }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // World-space points are returned as stored, whatever the object's transform.
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> world;
    world.reserve(positions_.size());
    for (const Vector3& local : positions_) world.push_back(transform().TransformPoint(local));
    return world;
}

}  // namespace engine
