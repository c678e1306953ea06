/*
 * Guards the fill of an image, keeping the stored fraction a real number between 0 and 1.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // Returning before the assignment leaves the previous fill in force.
    if (std::isnan(amount)) {
        log::Warning("Image '" + gameObject().name() + "': fill amount is not a number and was ignored");
        return;
    }
    fillAmount_ = math::Clamp01(amount);
}

}  // namespace engine
