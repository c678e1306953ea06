#pragma once
// The template's lose screen: it hides the banner and shows the medium rectangle when it first
// runs. Retry goes on through the "GameLose" interstitial; skip offers the "SkipGame" rewarded
// video, which raises "user_level" and reloads 1.5 s later. As on the win screen, a reload on its
// way stops both buttons.

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/template/game_flow/template_screen_parts.h"
#include "game/template/screens/base_screen.h"

namespace MainGame::UI {

class GameLoseScreen final : public ScreenMgr::ScreenOf<GameLoseScreen, "MainGame.UI.GameLoseScreen"> {
public:
    static constexpr double kSkipReloadDelaySeconds = 1.5;

    using ScreenOf::ScreenOf;

    void OnShow() override;

    void RetryGame();
    void SkipGame(engine::GameObject& button);
    void ReloadScene();

    // The two buttons: `first` retry, `second` skip.
    ScreenWayOut wayOut;

    bool reloadStarted() const { return wayOut.reloadStarted(); }
};

}  // namespace MainGame::UI
