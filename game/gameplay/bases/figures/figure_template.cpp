#include "game/gameplay/bases/figures/figure_template.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/figure_interactor.h"

namespace Game01::Scripts::Figure {

namespace {

// The tag's four lines, top to bottom, in metres above the tag's origin.
constexpr float kLineGap = 0.32f;
constexpr float kNameSize = 0.3f;
constexpr float kLineSize = 0.24f;
// The prompt of a figure on the belt.
constexpr const char* kConveyorPrompt = "Press [E] to Buy";

engine::WorldText& AddLine(engine::GameObject& tag, const char* name, float height, float size, engine::Color color) {
    engine::GameObject& line = tag.engine().CreateGameObject(name, &tag.transform());
    line.transform().SetLocalPosition({0.0f, height, 0.0f});
    auto& text = line.AddComponent<engine::WorldText>(name);
    text.SetSize(size);
    text.SetColor(color);
    // The figure turns the whole tag to the camera's yaw.
    text.SetFacesCamera(false);
    text.SetTag(true);
    return text;
}

void BuildFigure(engine::GameObject& root) {
    engine::Engine& world = root.engine();

    // The walker first: the figure takes it when it wakes. It stays off until the figure walks.
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(kFigureAgentSpeed);
    agent.SetEnabled(false);

    // A neutral body until the figure gets its entry and wears its rarity's colour.
    engine::GameObject& model = world.CreateGameObject("Model", &root.transform());
    engine::GameObject& body = world.CreateGameObject("Body", &model.transform());
    body.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    body.transform().SetLocalScale({0.7f, 0.6f, 0.7f});
    body.AddComponent<engine::MeshRenderer>(engine::MeshShape::Capsule, engine::Color::White());

    engine::GameObject& tag = world.CreateGameObject("Tag", &root.transform());
    tag.transform().SetLocalPosition({0.0f, FigureControl::kDefaultTagHeight, 0.0f});
    FigureParts parts;
    parts.modelParent = &model;
    parts.tag = &tag;
    parts.nameTxt = &AddLine(tag, "Name", 3.0f * kLineGap, kNameSize, engine::Color::White());
    parts.rarityTxt = &AddLine(tag, "Rarity", 2.0f * kLineGap, kLineSize, engine::Color::White());
    parts.incomeTxt = &AddLine(tag, "Income", kLineGap, kLineSize, engine::Color{0.4f, 1.0f, 0.4f, 1.0f});
    parts.priceTxt = &AddLine(tag, "Price", 0.0f, kLineSize, engine::Color{1.0f, 0.85f, 0.2f, 1.0f});

    engine::GameObject& interact = world.CreateGameObject("Interact", &root.transform());
    auto& trigger = interact.AddComponent<engine::SphereCollider>(engine::Vector3{0.0f, 0.8f, 0.0f}, kFigureInteractRadius);
    trigger.SetIsTrigger(true);
    auto& interactor = interact.AddComponent<Mechanic::Interact::FigureInteractor>();
    interactor.prompt = kConveyorPrompt;
    parts.interactor = &interactor;
    parts.interactorCollider = &trigger;

    root.AddComponent<FigureControl>().Attach(parts);
}

}  // namespace

void RegisterFigureTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(kFigureTemplateName), BuildFigure);
}

}  // namespace Game01::Scripts::Figure
