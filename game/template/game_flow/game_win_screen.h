#pragma once
// The template's win screen. When it first runs it pays a reward of 150 to 299 (the total first
// shows the money before it), raises "user_level" by one, hides the banner and shows the medium
// rectangle. Next goes on through the "GameWin" interstitial; the double button offers the
// "CashBonus" rewarded video, which pays the reward once more and goes on without an interstitial.
//
// Either way out reloads the scene, so as soon as one starts both buttons stop answering: the
// double button while its video is asked for (and again if it is skipped or not available), both
// for good once a reload is on its way.

#include <cstdint>

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/ui/text.h"
#include "game/template/game_flow/template_screen_parts.h"
#include "game/template/screens/base_screen.h"

namespace MainGame::UI {

class GameWinScreen final : public ScreenMgr::ScreenOf<GameWinScreen, "MainGame.UI.GameWinScreen"> {
public:
    static constexpr std::int32_t kMinReward = 150;
    static constexpr std::int32_t kMaxReward = 299;
    static constexpr double kReloadDelaySeconds = 0.3;

    using ScreenOf::ScreenOf;

    void OnShow() override;

    void NextGame(engine::GameObject& button);
    void DoubleRewarded(engine::GameObject& button);
    // Hides the medium rectangle, shows the banner and reloads the scene.
    void ReloadScene();

    std::int32_t currentReward = 0;
    engine::Handle<engine::Text> cashBonus;
    engine::Handle<engine::Text> cashTotal;
    // The two buttons: `first` next, `second` double.
    ScreenWayOut wayOut;

    bool reloadStarted() const { return wayOut.reloadStarted(); }

private:
    void ShowTotal();
};

}  // namespace MainGame::UI
