/*
 * Begin picks a first receiver and follows later announcements, which Take accepts or ignores;
 * Send uses whatever is current.
 */
#include "game/character/controls/player_receiver.h"

namespace Vellotrix::Mobile {

void PlayerReceiver::Begin(engine::Component& host, engine::Handle<engine::GameObject> given) {
    given_ = static_cast<bool>(given);
    player_ = given_ ? given : engine::MakeHandle(Components::PlayerTracker::FindPlayer(host.engine()));
    tracker_.Follow(host, [this](engine::GameObject& announced) { Take(announced); });
}

void PlayerReceiver::Take(engine::GameObject& announced) {
    // A given receiver blocks announcements only while its handle is live. After its loss, given_
    // stays false and later announcements replace the player.
    if (given_ && player_) return;
    given_ = false;
    player_ = announced.handle();
}

bool PlayerReceiver::Send(std::string_view message, const std::any& argument) const {
    engine::GameObject* player = player_.get();
    if (player == nullptr || player->IsDestroyPending()) return false;
    player->SendMessage(message, argument);
    return true;
}

}  // namespace Vellotrix::Mobile
