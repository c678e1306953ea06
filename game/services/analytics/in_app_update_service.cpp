/*
 * Checks the store for an update in one coroutine that runs across frames. SDK answers arrive
 * through callbacks that write into shared state, and the coroutine waits until that state changes
 * before it goes on. An immediate update is awaited through such a callback, a flexible one by
 * polling its request object. Each early exit ends the routine for good, as only Start launches
 * it.
 */
#include "game/services/analytics/in_app_update_service.h"

#include <memory>
#include <optional>
#include <string>

#include "game/core/game_logger.h"

namespace MainGame::Services::UpdateService {

using Utils::GameLogger;

InAppUpdateService::InAppUpdateService(engine::GameObject& owner, sdk::InAppUpdateSdk* update)
    : engine::Component(owner), appUpdateManager(update) {}

void InAppUpdateService::Start() {
    if (appUpdateManager == nullptr) return;
    StartRoutine(CheckForUpdate());
}

sdk::UpdateType InAppUpdateService::UpdateTypeFor(int priority) {
    // The comparison is strict: priority 3 is still flexible, 4 is immediate.
    return priority > ImmediatePriorityAbove ? sdk::UpdateType::Immediate : sdk::UpdateType::Flexible;
}

engine::Routine InAppUpdateService::CheckForUpdate() {
    GameLogger::Log("Start check for update");
    // Shared with the SDK's callback, which may outlive this routine.
    auto infoResult = std::make_shared<std::optional<sdk::AppUpdateInfoResult>>();
    // The result is copied into the shared slot because the callback only gets a reference. The
    // slot exists before the call, so an answer given during the call itself is kept as well.
    appUpdateManager->GetAppUpdateInfo([infoResult](const sdk::AppUpdateInfoResult& result) { *infoResult = result; });
    // Awaited as named objects: g++ 12 mishandles awaited temporaries that own captures.
    const engine::WaitUntil infoArrived{[infoResult] { return infoResult->has_value(); }};
    co_await infoArrived;

    // This reference points into the shared slot, which the local `infoResult` keeps alive for the
    // rest of the routine.
    const sdk::AppUpdateInfoResult& result = **infoResult;
    if (result.error != sdk::UpdateErrorCode::NoError) {
        GameLogger::LogError("Check update error " + std::string(sdk::UpdateErrorName(result.error)));
        co_return;
    }
    const sdk::AppUpdateInfo info = result.info;
    GameLogger::Log("Check update successfully");
    GameLogger::Log("Check update result " + std::string(sdk::UpdateAvailabilityName(info.availability)) + ":" +
                    std::to_string(info.priority));
    if (info.availability != sdk::UpdateAvailability::UpdateAvailable) co_return;

    GameLogger::Log("App Update priority: " + std::to_string(info.priority));
    const sdk::UpdateOptions options{UpdateTypeFor(info.priority), true};
    if (options.type == sdk::UpdateType::Immediate) {
        // Records only that the update flow ended. The error code is ignored, so success and
        // failure both simply finish the routine.
        auto finished = std::make_shared<bool>(false);
        appUpdateManager->StartUpdate(info, options, [finished](sdk::UpdateErrorCode) { *finished = true; });
        const engine::WaitUntil updateEnded{[finished] { return *finished; }};
        co_await updateEnded;
        co_return;
    }
    // The shared pointer is held across the frames so that the request stays alive while it is
    // polled. A request that is already done skips the wait.
    const std::shared_ptr<const sdk::UpdateRequest> request = appUpdateManager->StartUpdate(info, options);
    while (!request->isDone()) co_await engine::NextFrame{};
}

}  // namespace MainGame::Services::UpdateService
