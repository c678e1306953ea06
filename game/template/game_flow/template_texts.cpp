/*
 * Fills a number into a text template and picks the toast for a rewarded video that paid nothing.
 */
#include "game/template/game_flow/template_texts.h"

#include "game/ui/toast/toast_ui_script.h"

namespace MainGame::UI {

std::string FormatNumber(std::string_view format, std::int64_t value) {
    std::string text(format);
    // Only the first {0} is filled, and a format without one comes back unchanged.
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

void ToastRewardNotGiven(Services::AdsService::Manager::RewardedState state) {
    using Services::AdsService::Manager::RewardedState;
    QuenzoLibs::ToastUI::ToastUIScript::ShowToast(state == RewardedState::Skip ? kRewardSkipped : kNoVideo);
}

}  // namespace MainGame::UI
