#pragma once
// The templates of the offer screens and the rebirth screen, under the class names their assets
// name. Register them before the screen registry is created.
//
// Paths of their parts below each screen's object (for pointer drivers and scenario scripts):
//   Panel/ClaimButton (the rebirth screen's is Panel/RebirthButton), Panel/CloseButton,
//   FigureOfferUI: Panel/Icon; RebirthOfferUI: Panel/Multiplier, Panel/Reward, Panel/TimeLock,
//   Panel/Price, Panel/Progress/Fill.

#include <string_view>

namespace engine {
class Engine;
}

namespace Game01::Scripts::UI::Offer {

namespace OfferPaths {
inline constexpr std::string_view kClaimButton = "Panel/ClaimButton";
inline constexpr std::string_view kRebirthButton = "Panel/RebirthButton";
inline constexpr std::string_view kCloseButton = "Panel/CloseButton";
inline constexpr std::string_view kProgressFill = "Panel/Progress/Fill";
}  // namespace OfferPaths

void RegisterOfferTemplates(engine::Engine& engine);

}  // namespace Game01::Scripts::UI::Offer
