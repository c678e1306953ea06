/*
 * Guards access to single points by index and converts the stored points to world space.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

namespace engine {

void LineRenderer::SetPosition(std::size_t index, Vector3 position) {
    if (index >= positions_.size()) {
        log::Warning("LineRenderer '" + name() + "': point " + std::to_string(index) + " set, but the line has " +
                     std::to_string(positions_.size()));
        return;
    }
    positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(std::size_t index) const { return index < positions_.size() ? positions_[index] : Vector3{}; }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // The stored points are already the answer here, and the caller gets a copy.
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> world;
    world.reserve(positions_.size());
    // Computed anew on each call, with nothing cached, so the result follows the object's current
    // transform.
    for (const Vector3& local : positions_) world.push_back(transform().TransformPoint(local));
    return world;
}

}  // namespace engine
