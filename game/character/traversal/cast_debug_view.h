#pragma once
// The draw pass of the traversal probes: while it is showing, every CastDebug in the scene
// records, and each frame this view draws their shapes as thin lines (pooled line renderers on
// its own object) and ages them. The button kToggleButton of the input bindings switches it on
// and off; without an input module it stays as SetShowing left it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/render/line_renderer.h"
#include "game/character/traversal/cast_debug.h"

namespace Vellotrix::Climbing {

class CastDebugView final : public engine::Component {
public:
    static constexpr std::string_view kToggleButton = "DebugDraw";
    static constexpr int kCircleSegments = 16;
    static constexpr float kLineWidth = 0.015f;

    explicit CastDebugView(engine::GameObject& owner) : Component(owner) {}

    void LateUpdate() override;
    void OnDisable() override;

    void SetShowing(bool showing);
    bool showing() const { return showing_; }
    // Polylines drawn in the last pass.
    std::size_t linesDrawn() const { return used_; }

private:
    class Canvas;

    void Register();
    void Unregister();
    engine::LineRenderer& NextLine();

    std::vector<engine::Handle<CastDebug>> registered_;
    std::vector<engine::Handle<engine::LineRenderer>> pool_;
    std::size_t used_ = 0;
    bool showing_ = false;
};

}  // namespace Vellotrix::Climbing
