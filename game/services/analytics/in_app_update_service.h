#pragma once
// The store's in-app update, a scene component that acts by itself: when it first starts it asks
// the store for the update information and, when an update is available, starts it: immediate
// for a priority above 3, flexible otherwise (awaited frame by frame; the downloaded update is
// not installed from here). A failed check logs "Check update error <code>" and stops. With no
// update SDK (a platform without store updates) the component does nothing.

#include "engine/kernel/component.h"
#include "engine/kernel/routine.h"
#include "sdk/store/update_sdk.h"

namespace MainGame::Services::UpdateService {

class InAppUpdateService : public engine::Component {
public:
    // Above this priority an update is immediate.
    static constexpr int ImmediatePriorityAbove = 3;

    InAppUpdateService(engine::GameObject& owner, sdk::InAppUpdateSdk* update);

    void Start() override;

    // The update's kind for an available update of `priority`.
    static sdk::UpdateType UpdateTypeFor(int priority);

private:
    engine::Routine CheckForUpdate();

    sdk::InAppUpdateSdk* appUpdateManager;
};

}  // namespace MainGame::Services::UpdateService
