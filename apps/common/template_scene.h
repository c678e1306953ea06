#pragma once
// The scene "Template": the small level game beside the real one. Its services (analytics,
// attribution, review, adverts, the toast line and its own music), its screen manager with the
// lobby shown first, its two scene managers and its rule for an advert on return. The scene
// starts the advert SDK itself, as there is no start-up loader in front of it.

#include "sdk/notifications/notifications_sdk.h"

namespace engine {
class Engine;
}

namespace apps {

inline constexpr const char* kTemplateSceneName = "Template";

// `notifications` may be null (no channel is registered then); it must outlive the engine's run.
void RegisterTemplateScene(engine::Engine& engine, sdk::NotificationsSdk* notifications);

}  // namespace apps
