#pragma once
// The input messages a player character receives by name (GameObject::SendMessage), each with one
// argument: a Vector2 for the sticks, a bool for the buttons. Senders use these names.

#include <string_view>

namespace Vellotrix::Controller::InputMessages {

inline constexpr std::string_view kMove = "OnMove";          // Vector2, held
inline constexpr std::string_view kLook = "OnLook";          // Vector2, held
inline constexpr std::string_view kJump = "OnJump";          // bool, pulse
inline constexpr std::string_view kWalk = "OnWalk";          // bool, held
inline constexpr std::string_view kRoll = "OnRoll";          // bool, pulse
inline constexpr std::string_view kCrouch = "OnCrouch";      // bool, held
inline constexpr std::string_view kCrawl = "OnCrawl";        // bool, pulse
inline constexpr std::string_view kZoom = "OnZoom";          // bool, held
inline constexpr std::string_view kInteract = "OnInteract";  // bool, pulse
inline constexpr std::string_view kDrop = "OnDrop";          // bool, pulse
inline constexpr std::string_view kAttack = "OnAttack";      // bool, pulse

}  // namespace Vellotrix::Controller::InputMessages
