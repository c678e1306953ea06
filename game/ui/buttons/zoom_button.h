#pragma once
// Makes a control pulse for attention: from its first frame its transform scales from minSize to
// maxSize and back, `duration` seconds each way with `ease`, for as long as it lives.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"

class ZoomButton final : public engine::Component {
public:
    explicit ZoomButton(engine::GameObject& owner) : engine::Component(owner) {}

    // Uniform scale at the far end of the pulse.
    float maxSize = 1.1f;
    // Uniform scale at the near end.
    float minSize = 1.0f;
    // Seconds from one end to the other.
    float duration = 1.2f;
    engine::Ease ease = engine::Ease::InOutQuad;
    // The object that pulses; this button's own object when empty.
    engine::Handle<engine::GameObject> btnTransform;
    // The running pulse.
    engine::Tween tween;

    void Start() override;
    // After the values above were edited: the pulse starts over with them.
    void OnValidate();

private:
    void StartPulse();
};
