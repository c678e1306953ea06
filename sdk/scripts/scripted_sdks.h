#pragma once
// Every stand-in, created from one set of scripts and owned together, for the programs (desktop,
// headless runner) that hand them to the game's services.

#include "sdk/ads/ad_stage.h"
#include "sdk/ads/scripted_admob_sdk.h"
#include "sdk/ads/scripted_mediation_sdk.h"
#include "sdk/analytics/scripted_analytics_sdk.h"
#include "sdk/attribution/scripted_attribution_sdk.h"
#include "sdk/notifications/scripted_notifications_sdk.h"
#include "sdk/scripts/sdk_scripts.h"
#include "sdk/store/scripted_store_sdk.h"

namespace engine {
class Engine;
}

namespace sdk {

struct ScriptedSdks {
    // `engine` must outlive the stand-ins.
    ScriptedSdks(engine::Engine& engine, SdkScripts scripts);

    ScriptedAnalyticsSdk analytics;
    ScriptedAttributionSdk attribution;
    ScriptedNotificationsSdk notifications;
    ScriptedStoreSdk store;
    // What the advert stand-ins have on screen; declared before them, who draw on it.
    AdStage adStage;
    ScriptedMediationSdk mediation;
    ScriptedAdmobSdk admob;
};

}  // namespace sdk
