/*
 * Builds a small object tree for each map offer: a pickup carrying the trigger and the FigureOffer
 * component, with a pad and an empty model holder beneath it. The catalogue is settled once,
 * before any object is created, and each offer's figure is then looked up in it by name. The
 * component fills the holder itself when it starts.
 */
#include "game/gameplay/bases/pickup/figure_offer_placement.h"

#include <memory>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/color.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/pickup/figure_offer.h"

namespace Game01::Scripts::Figure {

namespace {

constexpr engine::Color kPadColor{0.75f, 0.35f, 0.95f, 0.85f};
// The trigger: a little wider than the pad, and tall enough for the player's capsule.
constexpr engine::Vector3 kTriggerCentre{0.0f, 1.0f, 0.0f};
// Centred at height 1.0 and 2.0 tall, the box runs from the pickup's origin up to 2.0, so moving
// the centre or changing the height alone lifts or sinks it.
constexpr engine::Vector3 kTriggerSize{2.4f, 2.0f, 2.4f};
constexpr engine::Vector3 kPadScale{2.2f, 0.06f, 2.2f};

}  // namespace

engine::GameObject* PlaceFigureOffers(engine::Engine& engine, const std::vector<Scene::FigureOfferPlacement>& offers,
                                      std::shared_ptr<const Scriptable::GameCatalogue> catalogue) {
    // The figures come from where the scene's belt takes them: the catalogue given, else the
    // profile's, else the assets' (a scene built before the services have loaded the profile).
    if (catalogue == nullptr)
        if (const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get())
            catalogue = profile->sharedCatalogue();
    if (catalogue == nullptr) catalogue = Scriptable::LoadCatalogue(engine.resources()).catalogue;
    if (catalogue == nullptr) {
        engine::log::Error("FigureOffer: there is no figure catalogue; no offers are placed");
        return nullptr;
    }
    // Created even when the list is empty or every offer is left out, so a non-null result doesn't
    // mean that there are pickups.
    engine::GameObject& root = engine.CreateGameObject("FigureOffers");
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Scene::FigureOfferPlacement& offer = offers[i];
        const Scriptable::FigureRef figure = catalogue->figureCollection.FindByName(offer.figure);
        if (figure == nullptr) {
            engine::log::Error("FigureOffer: figure_offers[" + std::to_string(i) + "] offers '" + offer.figure +
                               "', which the catalogue does not hold; it is left out");
            continue;
        }
        // Named by its place in the list, not by how many were built: with entry 0 left out, the
        // first child is "FigureOffer1".
        engine::GameObject& pickup = engine.CreateGameObject("FigureOffer" + std::to_string(i), &root.transform());
        pickup.transform().SetPosition(offer.position);
        engine::GameObject& pad = engine.CreateGameObject("Pad", &pickup.transform());
        // 0.03 is half the pad's vertical scale of 0.06, and the model holder below sits at the
        // full 0.06. Change kPadScale's height and both offsets need to follow.
        pad.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
        pad.transform().SetLocalScale(kPadScale);
        pad.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cylinder, kPadColor);
        engine::GameObject& model = engine.CreateGameObject("Model", &pickup.transform());
        model.transform().SetLocalPosition({0.0f, 0.06f, 0.0f});
        pickup.AddComponent<engine::BoxCollider>(kTriggerCentre, kTriggerSize).SetIsTrigger(true);
        // The figure and the holder are set straight after the component is added because its
        // Start reads both, and it runs with a later frame.
        auto& component = pickup.AddComponent<FigureOffer>();
        component.figureSO = figure;
        component.modelParent = model.handle();
    }
    return &root;
}

}  // namespace Game01::Scripts::Figure
