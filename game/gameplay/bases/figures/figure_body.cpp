#include "game/gameplay/bases/figures/figure_body.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace Game01::Scripts::Figure {

engine::MeshRenderer& BuildProceduralFigureBody(engine::GameObject& holder, const Scriptable::FigureSO& data,
                                                engine::Color color) {
    engine::Engine& engine = holder.engine();
    engine::GameObject& body = engine.CreateGameObject(data.model.empty() ? "Body" : data.model, &holder.transform());
    body.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    body.transform().SetLocalScale({0.7f, 0.6f, 0.7f});
    auto& bodyRenderer = body.AddComponent<engine::MeshRenderer>(engine::MeshShape::Capsule, color);
    engine::GameObject& head = engine.CreateGameObject("Head", &body.transform());
    // The head inherits the body's scale: 1.3 * 0.6 = 0.78 above the body's centre at 0.6 puts it
    // at 1.38 over the holder. Its own scale comes to 0.63, 0.6, 0.63, so it looks nearly round;
    // changing the body's scale moves and distorts it.
    head.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
    head.transform().SetLocalScale({0.9f, 1.0f, 0.9f});
    head.AddComponent<engine::MeshRenderer>(engine::MeshShape::Sphere, color);
    // Only the body's renderer is handed back; the head has one of its own that must be looked up
    // separately.
    return bodyRenderer;
}

}  // namespace Game01::Scripts::Figure
