/*
 * Builds an event name by appending the level number to a fixed prefix, then hands it to the
 * analytics service, which is looked up again on each call. A win also takes a second path to the
 * attribution service.
 */
#include "game/template/services/game_tracking_service.h"

#include <string>
#include <string_view>

#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/mmp_service.h"

namespace MainGame::GameService::Tracking {

namespace {

std::string Numbered(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

// A missing service drops the event; nothing is queued for later.
void Log(const std::string& name) {
    if (auto* analytics = Services::FirebaseService::FirebaseService::instance.get()) analytics->LogEvent(name, {});
}

}  // namespace

void GameTrackingService::StartLevel(int index) { Log(Numbered("start_level_", index)); }

// The two lookups are independent, so a win still reaches attribution when analytics is missing.
void GameTrackingService::WinLevel(int index) {
    Log(Numbered("win_level_", index));
    if (auto* attribution = Services::Manager::MMPService::instance.get())
        attribution->LogEvent(Numbered("completed_level_", index), {});
}

void GameTrackingService::RetryLevel(int index) { Log(Numbered("retry_lv_", index)); }
void GameTrackingService::SkipLevel(int index) { Log(Numbered("skip_lv_", index)); }
void GameTrackingService::LoseLevel(int index) { Log(Numbered("lose_lv_", index)); }

}  // namespace MainGame::GameService::Tracking
