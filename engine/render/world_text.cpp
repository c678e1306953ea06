/*
 * Guards the two settings of a world text that can be refused; a refused call logs a warning and
 * leaves the earlier values as they were.
 */
#include "engine/render/world_text.h"

#include <cmath>

#include "engine/kernel/log.h"

namespace engine {

void WorldText::SetSize(float metres) {
    // NaN fails every comparison, so the sign test alone would let it through.
    if (!std::isfinite(metres) || metres <= 0.0f) {
        log::Warning("WorldText '" + name() + "': size " + std::to_string(metres) + " refused");
        return;
    }
    size_ = metres;
}

void WorldText::SetScreenHeightRange(float smallest, float largest) {
    // A range of 14..0 passes, since a largest of 0 sets no upper limit, while 14..10 is refused.
    // Both ends change together or not at all.
    const bool usable = std::isfinite(smallest) && std::isfinite(largest) && smallest >= 0.0f &&
                        (largest == 0.0f || largest >= smallest);
    if (!usable) {
        log::Warning("WorldText '" + name() + "': screen height range " + std::to_string(smallest) + ".." +
                     std::to_string(largest) + " refused");
        return;
    }
    minScreenHeight_ = smallest;
    maxScreenHeight_ = largest;
}

}  // namespace engine
