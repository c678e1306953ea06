/*
 * Reacts when the player steps on a base's lock trigger. The isRW_ flag picks the result: without
 * it the base is locked directly, or a toast says it already is; with it an offer screen is
 * opened. Update separately keeps the tag object, if there is one, turned to the camera.
 */
#include "game/gameplay/bases/base/lock_base_control.h"

#include <utility>

#include "engine/kernel/engine.h"
#include "engine/physics/collider.h"
#include "game/app/tracking/game_tracking.h"
#include "game/gameplay/bases/base/screen_lookup.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_ui.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::Warehouse {

LockBaseControl::LockBaseControl(engine::GameObject& owner, bool isRW, engine::Handle<engine::GameObject> tag)
    : engine::Component(owner), isRW_(isRW), tag_(std::move(tag)) {}

// The base is looked up in the parents once and kept as a handle; if that handle goes empty, the
// next call searches again.
WarehouseControl* LockBaseControl::FindControl() {
    if (WarehouseControl* base = control_.get()) return base;
    if (WarehouseControl* base = gameObject().GetComponentInParent<WarehouseControl>(true)) {
        control_ = engine::MakeHandle(*base);
        return base;
    }
    return nullptr;
}

void LockBaseControl::Start() { FindControl(); }

void LockBaseControl::Update() {
    // Called every frame, but facing_ skips the work while neither camera nor tag has moved.
    if (engine::GameObject* tag = tag_.get()) facing_.Turn(*tag, engine());
}

void LockBaseControl::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) PlayerStepped();
}

void LockBaseControl::PlayerStepped() {
    WarehouseControl* base = FindControl();
    // Stepping on the trigger in a bot's base does nothing.
    if (base == nullptr || !base->IsPlayerBase()) return;
    if (!isRW_) {
        if (base->IsLocked())
            QuenzoLibs::ToastUI::ToastUIScript::ShowToast(kAlreadyLockedToast);
        else
            base->LockBase();
        return;
    }
    UI::ScreenUI* screen = offerUI_.get();
    if (screen == nullptr) {
        screen = FindScreenByName(kLockOfferScreen);
        if (screen == nullptr) {
            // Not built into this game yet: the registry reports the missing screen itself.
            ShowScreenByName(kLockOfferScreen);
            return;
        }
        offerUI_ = engine::MakeHandle(*screen);
    }
    // With the offer already open, stepping on again must not report another opening to tracking.
    if (screen->gameObject().activeSelf()) return;
    Manager::GameTracking::Global().OpenRewardLockBase();
    ShowScreenByName(kLockOfferScreen);
}

}  // namespace Game01::Scripts::Warehouse
