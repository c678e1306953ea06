/*
 * Checks a new text size before storing it; NaN, infinity, zero and negative values leave the old
 * size.
 */
#include "engine/render/world_text.h"

#include <cmath>

#include "engine/kernel/log.h"

namespace engine {

void WorldText::SetSize(float metres) {
    if (!std::isfinite(metres) || metres <= 0.0f) {
        log::Warning("WorldText '" + name() + "': size " + std::to_string(metres) + " refused");
        return;
    }
    size_ = metres;
}

}  // namespace engine
