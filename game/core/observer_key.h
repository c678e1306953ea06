#pragma once
// The topic names of the bus. "PlayerInit" has no constant: its publisher and subscribers write
// the text itself. Topics are exact and case-sensitive.

#include <string_view>

namespace Game01::Scripts::Tool {

struct ObserverKey {
    static constexpr std::string_view GoldKey = "Gold";
    static constexpr std::string_view LockOffer = "LockOffer";
    static constexpr std::string_view FirstBuy = "FirstBuy";
    static constexpr std::string_view Reconnect = "Reconnect";
    static constexpr std::string_view HideUI = "HideUI";
    static constexpr std::string_view Steal = "Steal";
    static constexpr std::string_view ChangceSkin = "ChangceSkin";
    static constexpr std::string_view ChangcePet = "ChangcePet";
    static constexpr std::string_view ChangceWing = "ChangceWing";
};

}  // namespace Game01::Scripts::Tool
