#pragma once
// The template's level events, to the analytics service when it exists ("start_level_3",
// "win_level_3", "retry_lv_3", "skip_lv_3", "lose_lv_3"); a win also goes to the attribution
// service as "completed_level_3". Either service missing sends nothing to it.
//
//   GameTrackingService::Instance().WinLevel(level);

#include "game/core/plain_singleton.h"
#include "game/template/services/game_tracking_service_interface.h"

namespace MainGame::GameService::Tracking {

class GameTrackingService final : public IGameTrackingService, public PlainSingleton<GameTrackingService> {
public:
    GameTrackingService() = default;

    void StartLevel(int index) override;
    void WinLevel(int index) override;
    void RetryLevel(int index) override;
    void SkipLevel(int index) override;
    void LoseLevel(int index) override;
};

}  // namespace MainGame::GameService::Tracking
