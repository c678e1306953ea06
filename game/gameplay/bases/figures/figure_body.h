#pragma once
// The look of a figure whose model has no template of its own: a small round-bellied creature in
// the given colour (a capsule body and a sphere head). The belt's figures and the figure offer
// pickups both show it.

#include "engine/math/color.h"
#include "game/data/figure_so.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Game01::Scripts::Figure {

// Builds the body under `holder` and returns its renderer.
engine::MeshRenderer& BuildProceduralFigureBody(engine::GameObject& holder, const Scriptable::FigureSO& data,
                                                engine::Color color);

}  // namespace Game01::Scripts::Figure
