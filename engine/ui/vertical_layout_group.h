#pragma once
// Stacks the active children that have a RectTransform from the top down, in sibling order, with
// padding around and spacing between them: a vertical list. Each child keeps its own height and
// pivot; with controlChildWidth on, it is stretched to the group's width less the padding. With
// fitContentHeight on, the group's own height becomes that of its content (a list inside a scroll
// area). The UI module applies every group before it dispatches pointer input and before it
// builds the render list, inner groups first.

#include "engine/kernel/component.h"

namespace engine {

struct UiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class VerticalLayoutGroup final : public Component {
public:
    explicit VerticalLayoutGroup(GameObject& owner) : Component(owner) {}

    const UiPadding& padding() const { return padding_; }
    void SetPadding(const UiPadding& padding) { padding_ = padding; }
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool controlChildWidth() const { return controlChildWidth_; }
    void SetControlChildWidth(bool control) { controlChildWidth_ = control; }
    bool fitContentHeight() const { return fitContentHeight_; }
    void SetFitContentHeight(bool fit) { fitContentHeight_ = fit; }

    // Places the children now; returns the height of the content, padding included.
    float Apply();

private:
    UiPadding padding_;
    float spacing_ = 0.0f;
    bool controlChildWidth_ = true;
    bool fitContentHeight_ = false;
};

}  // namespace engine
