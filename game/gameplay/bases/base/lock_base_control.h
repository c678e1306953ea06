#pragma once
// A lock pad of a base: a trigger below the base. The free pad locks the player's base (or says
// "Your base already lock"); the rewarded pad opens the lock-offer screen. Pads of a base that is
// not the player's, and colliders not tagged "Player", are ignored.

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/gameplay/bases/base/camera_facing.h"

namespace engine {
class Collider;
}
namespace Game01::Scripts::UI {
class ScreenUI;
}

namespace Game01::Scripts::Warehouse {

class WarehouseControl;

class LockBaseControl final : public engine::Component {
public:
    static constexpr std::string_view kAlreadyLockedToast = "Your base already lock";
    static constexpr std::string_view kLockOfferScreen = "LockOfferUI";

    // `tag` is the pad's sign, turned to the camera's yaw every frame.
    LockBaseControl(engine::GameObject& owner, bool isRW, engine::Handle<engine::GameObject> tag = {});

    bool isRW() const { return isRW_; }
    WarehouseControl* control() const { return control_.get(); }

    // What a "Player" collider stepping on the pad does.
    void PlayerStepped();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    WarehouseControl* FindControl();

    bool isRW_;
    engine::Handle<engine::GameObject> tag_;
    engine::Handle<WarehouseControl> control_;
    // The lock-offer screen, fetched on first use and kept.
    engine::Handle<UI::ScreenUI> offerUI_;
    CameraFacing facing_;
};

}  // namespace Game01::Scripts::Warehouse
