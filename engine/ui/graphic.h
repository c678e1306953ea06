#pragma once
// Something drawn in the UI: a colour tint, and whether the pointer can hit it. The pointer only
// ever hits graphics; events then travel up from the graphic to the nearest object that handles
// them.

#include "engine/kernel/component.h"
#include "engine/math/color.h"

namespace engine {

class Graphic : public Component {
public:
    explicit Graphic(GameObject& owner) : Component(owner) {}

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // No world label is drawn under it while it shows (a control over the game: nothing is read
    // through it, and no name hides behind it).
    bool keepsWorldLabelsOut() const { return keepsWorldLabelsOut_; }
    void SetKeepsWorldLabelsOut(bool keeps) { keepsWorldLabelsOut_ = keeps; }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    bool keepsWorldLabelsOut_ = false;
};

}  // namespace engine
