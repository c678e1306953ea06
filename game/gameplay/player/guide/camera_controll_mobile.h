#pragma once
// Touch look that stays off the HUD: a finger that comes down on the right half of the screen,
// not over a UI element, while no other finger is tracked, turns the camera by its movement in
// pixels times `smoothRotateFactor`, sent to the player as "OnLook" with the vertical part
// negated. The look goes out after all other per-frame work, every frame, so it drops to zero as
// soon as the finger rests or lifts; while a modal screen is open it is (0, 0).
//
// The player is learnt only from "PlayerInit": a component that subscribes after the player has
// registered never learns it and sends nothing. Which of the two look components a scene holds,
// and that this one starts before the player registers, is scene data.

#include <any>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/core/observer.h"

class CameraControllMobile final : public engine::Component {
public:
    static constexpr float kDefaultSmoothRotateFactor = 0.1f;

    explicit CameraControllMobile(engine::GameObject& owner);

    // The receiver of "OnLook"; learnt from "PlayerInit".
    engine::Handle<engine::GameObject> player;
    // This frame's look.
    float deltaSwipeX = 0.0f;
    float deltaSwipeY = 0.0f;
    // Last screen position of the tracked finger.
    engine::Vector3 touchPrevPos{};
    // Look per pixel.
    float smoothRotateFactor = kDefaultSmoothRotateFactor;
    // The tracked finger; -1 for none.
    int fingerRotateCamId = -1;
    // Half the screen width in pixels, taken when the component is made: the look area's left edge.
    int halfWidth = 0;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnPlayerInit(const std::any& payload);
    bool OverUI(engine::Vector2 screenPoint) const;

    Observer::CallBackObserver playerInitHandler_;
};
