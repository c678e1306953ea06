#pragma once
// The icon kinds of the HUD's interaction prompt. The HUD draws them; whatever the player can use
// names one, so the kinds live here, below both.

#include <cstdint>

namespace Game01::Scripts::Mechanic::Interact {

enum class InteractUIType : std::int32_t { None = 0, Buy = 1, Sell = 2, Steal = 3 };

}  // namespace Game01::Scripts::Mechanic::Interact
