#pragma once
// The platform services as the test worlds run them: on the stand-in SDKs, with the analytics
// service and the toast line in the scene.

#include <cstddef>
#include <string>
#include <vector>

#include "sdk/scripts/scripted_sdks.h"

namespace engine {
class Engine;
}

namespace game_testing {

// Registers every service template on `sdks` and creates the analytics service and the toast
// line. The analytics service is ready only after about a second of play.
void StartAnalyticsAndToast(engine::Engine& engine, sdk::ScriptedSdks& sdks);

// The names of the analytics events the stand-in has sent, from the `from`-th on.
std::vector<std::string> SentEventNames(const sdk::ScriptedAnalyticsSdk& analytics, std::size_t from = 0);

}  // namespace game_testing
