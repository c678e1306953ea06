#pragma once
// The figure object copied by the conveyor and the bases: a walker, a procedural body coloured
// by rarity, a name tag with the entry's name, rarity, income and price, and the trigger by which
// the player finds it.
//
//   RegisterFigureTemplate(engine);
//   auto* object = engine.Instantiate(kFigureTemplateName, position, rotation);

#include <string_view>

namespace engine {
class Engine;
}

namespace Game01::Scripts::Figure {

inline constexpr std::string_view kFigureTemplateName = "Figure";
// Speed of the figure's walker, which is also the speed of the belt.
inline constexpr float kFigureAgentSpeed = 3.5f;
// Radius of the trigger the player's reach finds the figure by.
inline constexpr float kFigureInteractRadius = 1.0f;

// Registers the figure template under kFigureTemplateName; registering again replaces it.
void RegisterFigureTemplate(engine::Engine& engine);

}  // namespace Game01::Scripts::Figure
