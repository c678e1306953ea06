#pragma once
// Debug shapes of the climbing and traversal probes of one character: wire spheres, wire
// capsules and text labels, each with a colour and a display time. A draw pass (CastDebugView in
// the desktop window, or a test) takes them out, draws them and ages them.
//
// Nothing is recorded while no draw pass is registered with the component, so a character that
// carries one costs nothing where nobody looks; and each queue holds at most kMaxQueued shapes,
// dropping the oldest, so a pass that draws rarely cannot make them grow without end.

#include <cstddef>
#include <deque>
#include <string>

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Vellotrix::Climbing {

struct DebugSphere {
    engine::Vector3 center;
    float radius = 0.0f;
    engine::Color color;
    float remainingTime = 0.0f;
};

struct DebugCapsule {
    engine::Vector3 bot;  // the two sphere centres
    engine::Vector3 top;
    float radius = 0.0f;
    engine::Color color;
    float remainingTime = 0.0f;
};

struct DebugLabel {
    std::string label;
    engine::Vector3 center;
    engine::Color color;
    float remainingTime = 0.0f;
};

// Where a draw pass puts what it draws.
class DebugCanvas {
public:
    virtual ~DebugCanvas() = default;
    virtual void WireSphere(engine::Vector3 center, float radius, engine::Color color) = 0;
    virtual void Line(engine::Vector3 from, engine::Vector3 to, engine::Color color) = 0;
    virtual void Label(const std::string& text, engine::Vector3 position, engine::Color color) = 0;
};

class CastDebug final : public engine::Component {
public:
    static constexpr std::size_t kMaxQueued = 256;

    explicit CastDebug(engine::GameObject& owner) : Component(owner) {}

    void DrawSphere(engine::Vector3 center, float radius, engine::Color color, float duration);
    void DrawCapsule(engine::Vector3 bottom, engine::Vector3 top, float radius, engine::Color color, float duration);
    void DrawLabel(std::string text, engine::Vector3 position, engine::Color color, float duration);

    // A draw pass that will show these shapes registers itself, and unregisters when it stops.
    void AddDrawPass() { ++drawPasses_; }
    void RemoveDrawPass();
    bool recording() const { return drawPasses_ > 0; }

    // Draws every queued shape once; a shape with time left loses `frameTime` and waits for the
    // next pass, one whose time has run out (0 or less) is dropped after this last drawing.
    // Shapes queued during the pass wait for the next one. Capsules are their two end spheres
    // and four lines between them; labels are drawn and aged like the others.
    void DrawPass(float frameTime, DebugCanvas& canvas);

    const std::deque<DebugSphere>& sphereGizmosQueue() const { return spheres_; }
    const std::deque<DebugCapsule>& capsuleGizmosQueue() const { return capsules_; }
    const std::deque<DebugLabel>& labelGizmos() const { return labels_; }

private:
    std::deque<DebugSphere> spheres_;
    std::deque<DebugCapsule> capsules_;
    std::deque<DebugLabel> labels_;
    int drawPasses_ = 0;
};

}  // namespace Vellotrix::Climbing
