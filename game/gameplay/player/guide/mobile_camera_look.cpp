/*
 * Turns finger drags into look messages. Awake settles who receives them, once. Update then walks
 * the current touches every frame and carries the owning finger's id over in activeFingerId_, so a
 * move counts only when it comes from the finger recorded at an earlier touch-down.
 */
#include "game/gameplay/player/guide/mobile_camera_look.h"

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/math/vector.h"
#include "engine/render/render_module.h"
#include "game/character/core/input_message_names.h"

namespace Game01::Scripts::Player {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void MobileCameraLook::Awake() {
    // A player wired before Awake wins over the tag. The search is not repeated, so an object
    // tagged later is not picked up.
    if (!player) player = engine::MakeHandle(engine().FindWithTag(kPlayerTag));
}

void MobileCameraLook::Update() {
    const engine::InputModule* input = engine().GetModule<engine::InputModule>();
    if (input == nullptr || input->touchCount() == 0) return;
    // Integer halving: a width of 1001 gives 500, and a touch at exactly x = 500 is still skipped
    // below.
    const int halfWidth = static_cast<int>(engine::ScreenSizeOf(engine()).x) / 2;
    for (const engine::Touch& touch : input->touches()) {
        if (touch.position.x <= static_cast<float>(halfWidth)) continue;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                activeFingerId_ = touch.fingerId;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (touch.fingerId == activeFingerId_) {
                    // With sensitivity 0.2 and a frame of 1/60 s, 30 pixels give 30 * 0.2 / 60 =
                    // 0.1.
                    engine::Vector2 look = touch.deltaPosition * sensitivity * engine().time().deltaTime();
                    if (invertX) look.x = -look.x;
                    if (invertY) look.y = -look.y;
                    // A missing receiver is no error: there is simply nobody to turn.
                    if (const engine::GameObject* receiver = player.get())
                        receiver->SendMessage(Vellotrix::Controller::InputMessages::kLook, look);
                }
                break;
            case engine::TouchPhase::Ended:
                if (touch.fingerId == activeFingerId_) activeFingerId_ = -1;
                break;
            case engine::TouchPhase::Canceled:
                break;
        }
    }
}

}  // namespace Game01::Scripts::Player
