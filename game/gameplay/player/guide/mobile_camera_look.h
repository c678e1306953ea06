#pragma once
// Touch look, the plain kind: every finger drag on the right half of the screen turns the camera
// by the finger's movement since the last frame times `sensitivity` times the frame time, sent to
// the player as "OnLook". The finger that came down last on the right half owns the look until it
// lifts there; touches on the left half are not looked at at all (so an owner that lifts on the
// left stays the owner), and a canceled touch keeps its ownership. Nothing is sent when the
// finger lifts: the character keeps the last look until the next one.
//
// A scene holds this one or CameraControllMobile, which also stays off the HUD's buttons.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

namespace Game01::Scripts::Player {

class MobileCameraLook final : public engine::Component {
public:
    static constexpr float kDefaultSensitivity = 0.2f;

    explicit MobileCameraLook(engine::GameObject& owner) : engine::Component(owner) {}

    // The receiver of "OnLook"; when none is given, the object tagged "Player" at creation.
    engine::Handle<engine::GameObject> player;
    // Look per pixel and second.
    float sensitivity = kDefaultSensitivity;
    bool invertX = false;
    bool invertY = false;

    // The finger that owns the look; -1 for none.
    int activeFingerId() const { return activeFingerId_; }

    void Awake() override;
    void Update() override;

private:
    int activeFingerId_ = -1;
};

}  // namespace Game01::Scripts::Player
