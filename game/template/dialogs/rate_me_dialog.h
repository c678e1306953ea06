#pragma once
// The template's rating dialog: "never" remembers not to ask again; "rate now" remembers it too
// and opens the game's store page. IsNeededShowRate says whether it is time to ask: never after
// "never", and only when more than three days have passed since it last said yes.

#include <cstdint>

#include "game/template/screens/popup.h"

namespace MainGame::UI::Dialog {

class RateMeDialog final : public ScreenMgr::ScreenOf<RateMeDialog, "MainGame.UI.Dialog.RateMeDialog", ScreenMgr::Popup> {
public:
    // Seconds between two yes answers of IsNeededShowRate: three days.
    static constexpr std::int64_t RatePeriod = 259200;

    using ScreenOf::ScreenOf;

    // Spelled so: the name the dialog's button is wired with.
    void NeveShowRate();
    void RateNow();

    // True, stamping "last_time_show_rate" with the current unix second, when "never_show_rate"
    // is not set and that stamp is more than RatePeriod seconds old; false otherwise, stamping
    // nothing.
    static bool IsNeededShowRate();
};

}  // namespace MainGame::UI::Dialog
