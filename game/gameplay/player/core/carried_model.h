#pragma once
// The copy of a stolen figure that the thief holds in its hands: a copy of the figure's model
// template, or, where the figure wears a body built in place of a missing template, a copy of
// what the figure shows (shapes and colours, as they sit under its model holder).

#include "engine/kernel/game_object.h"

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Player {

// Held copies are smaller than the figure itself, so they fit in the arms.
inline constexpr float kCarriedModelScale = 0.5f;

// Puts the copy under `holder`; null (and nothing made) when the figure's entry has no model.
engine::GameObject* MakeCarriedModel(const Figure::FigureControl& figure, engine::GameObject& holder);

}  // namespace Game01::Scripts::Player
