#pragma once
// The object a touch control sends its input messages to: the player character. A receiver given
// by the template is kept while it lives; otherwise, or once it is gone, the control takes the
// player announced on "PlayerInit" (a scene load, a rebirth), and at the start the newest object
// tagged "Player", which may have been announced before the control existed. With no player there
// is nothing to send to, and sending does nothing.

#include <any>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/character/health/player_tracker.h"

namespace Vellotrix::Mobile {

class PlayerReceiver {
public:
    // `given` is the template's receiver, empty when it names none.
    void Begin(engine::Component& host, engine::Handle<engine::GameObject> given);
    void End() { tracker_.Stop(); }

    engine::GameObject* get() const { return player_.get(); }
    engine::Handle<engine::GameObject> handle() const { return player_; }
    // Delivers the message to the player; false when there is none to deliver to.
    bool Send(std::string_view message, const std::any& argument) const;

private:
    void Take(engine::GameObject& announced);

    engine::Handle<engine::GameObject> player_;
    bool given_ = false;
    Components::PlayerTracker tracker_;
};

}  // namespace Vellotrix::Mobile
