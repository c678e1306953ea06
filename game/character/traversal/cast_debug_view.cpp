/*
 * Shows the queued probe shapes of the scene by redrawing them every frame with a pool of line
 * renderers. LateUpdate handles the toggle, registers with any new CastDebug, lets each one draw
 * through a Canvas, then empties the pooled lines this frame did not need. Registering is what
 * makes a CastDebug record, so hiding or disabling the view has to undo it through Unregister.
 */
#include "game/character/traversal/cast_debug_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"

namespace Vellotrix::Climbing {

using engine::Color;
using engine::Vector3;

// Turns shapes into polylines, one pooled line for each Draw call: a sphere takes three, a capsule
// ten (two spheres and four sides), a label one.
class CastDebugView::Canvas final : public DebugCanvas {
public:
    explicit Canvas(CastDebugView& view) : view_(view) {}

    void WireSphere(Vector3 center, float radius, Color color) override {
        // Three great circles, one per axis plane.
        for (int plane = 0; plane < 3; ++plane) {
            std::vector<Vector3> points;
            points.reserve(kCircleSegments + 1);
            // The last index lands on the first angle again, so 16 segments need 17 points and the
            // circle closes.
            for (int i = 0; i <= kCircleSegments; ++i) {
                const float a = static_cast<float>(i) * 2.0f * engine::math::kPi / kCircleSegments;
                const float c = std::cos(a) * radius;
                const float s = std::sin(a) * radius;
                const Vector3 offset = plane == 0 ? Vector3{c, s, 0} : plane == 1 ? Vector3{c, 0, s} : Vector3{0, c, s};
                points.push_back(center + offset);
            }
            Draw(std::move(points), color);
        }
    }
    void Line(Vector3 from, Vector3 to, Color color) override { Draw({from, to}, color); }
    // A small upright tick marks where a label stands; the text itself is for the scene list.
    void Label(const std::string&, Vector3 position, Color color) override {
        Draw({position, position + Vector3{0, 0.1f, 0}}, color);
    }

private:
    void Draw(std::vector<Vector3> points, Color color) {
        engine::LineRenderer& line = view_.NextLine();
        line.SetPositions(std::move(points));
        line.SetColor(color);
    }

    CastDebugView& view_;
};

// Switching on only sets the flag, and the next LateUpdate registers; switching off unregisters at
// once, so recording stops immediately.
void CastDebugView::SetShowing(bool showing) {
    if (showing == showing_) return;
    showing_ = showing;
    if (!showing_) Unregister();
}

void CastDebugView::Register() {
    for (CastDebug* debug : engine().FindObjectsOfType<CastDebug>()) {
        // This runs every frame while showing, so a component already listed must not be counted
        // twice: Unregister removes just one pass for each entry.
        const bool known = std::any_of(registered_.begin(), registered_.end(),
                                       [debug](const engine::Handle<CastDebug>& h) { return h.get() == debug; });
        if (known) continue;
        debug->AddDrawPass();
        registered_.push_back(engine::MakeHandle(*debug));
    }
}

// Components and lines destroyed in the meantime have empty handles and are skipped. The lines
// lose their points but stay in the pool for the next showing.
void CastDebugView::Unregister() {
    for (const engine::Handle<CastDebug>& handle : registered_)
        if (CastDebug* debug = handle.get()) debug->RemoveDrawPass();
    registered_.clear();
    for (const auto& handle : pool_)
        if (engine::LineRenderer* line = handle.get()) line->SetPositionCount(0);
    used_ = 0;
}

engine::LineRenderer& CastDebugView::NextLine() {
    // used_ is both the number of lines handed out in this pass and the index of the next one, so
    // the pool grows only when every line is taken.
    if (used_ == pool_.size()) {
        engine::GameObject& child = engine().CreateGameObject("Probe Line", &transform());
        auto& line = child.AddComponent<engine::LineRenderer>();
        line.SetWidth(kLineWidth);
        pool_.push_back(engine::MakeHandle(line));
    }
    engine::LineRenderer* line = pool_[used_].get();
    if (line == nullptr) {
        // Someone destroyed a pooled line: put a fresh one in its place.
        engine::GameObject& child = engine().CreateGameObject("Probe Line", &transform());
        line = &child.AddComponent<engine::LineRenderer>();
        line->SetWidth(kLineWidth);
        pool_[used_] = engine::MakeHandle(*line);
    }
    ++used_;
    return *line;
}

void CastDebugView::LateUpdate() {
    if (const auto* input = engine().GetModule<engine::InputModule>();
        input != nullptr && input->GetButtonDown(kToggleButton))
        SetShowing(!showing_);
    if (!showing_) return;
    Register();
    // Counting from zero hands out last frame's lines again. Those beyond the new count are
    // emptied after the pass, or their old shapes would stay visible.
    used_ = 0;
    Canvas canvas(*this);
    const float dt = engine().time().deltaTime();
    for (const engine::Handle<CastDebug>& handle : registered_)
        if (CastDebug* debug = handle.get()) debug->DrawPass(dt, canvas);
    for (std::size_t i = used_; i < pool_.size(); ++i)
        if (engine::LineRenderer* line = pool_[i].get()) line->SetPositionCount(0);
}

// showing_ keeps its value, so a view that was showing registers again at its first LateUpdate
// after being enabled.
void CastDebugView::OnDisable() { Unregister(); }

}  // namespace Vellotrix::Climbing
