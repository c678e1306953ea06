#pragma once
// The HUD's three on-screen action buttons as notices the player control listens to. The HUD
// raises a notice when its button is pressed; a listener guarded by the player's component is
// dropped on its own once the player is gone, and the player also leaves when it is destroyed.
//
//   const auto id = hud.onInteract().Add(*this, [this] { InteractMobile(); });
//   ...
//   hud.onInteract().Remove(id);

#include "game/core/static_notice.h"

namespace Game01::Scripts::Player {

using HudAction = Mechanic::StaticNotice<>;

class IHudActions {
public:
    virtual ~IHudActions() = default;
    virtual HudAction& onInteract() = 0;
    virtual HudAction& onAttack() = 0;
    virtual HudAction& onJump() = 0;
};

}  // namespace Game01::Scripts::Player
