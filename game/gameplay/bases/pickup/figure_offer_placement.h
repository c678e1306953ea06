#pragma once
// Puts the map's figure offers into the scene being built: each a pickup with a coloured pad, the
// offered figure standing on it, and a trigger the player walks into. The figures are taken from
// the catalogue the belt's come from (the one given, else the profile's, else the assets'); an
// offer naming no figure of the catalogue is left out with an error line.
//
//   PlaceFigureOffers(world, layout.figureOffers);  // "FigureOffers/FigureOffer0", ...

#include <memory>
#include <vector>

#include "game/data/game_catalogue.h"
#include "game/gameplay/bases/scene/game_layout.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Game01::Scripts::Figure {

// The parent of the pickups; null without a catalogue to take the figures from.
engine::GameObject* PlaceFigureOffers(engine::Engine& engine, const std::vector<Scene::FigureOfferPlacement>& offers,
                                      std::shared_ptr<const Scriptable::GameCatalogue> catalogue = nullptr);

}  // namespace Game01::Scripts::Figure
