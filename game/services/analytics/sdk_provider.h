#pragma once
// The platform SDKs the services talk to, handed over by the app that owns them. Plain, non-owning
// pointers: the app keeps the SDKs alive for as long as the engine runs, and a pointer left null
// is a platform without that SDK (each service then says how it degrades). With the stand-ins:
//
//   sdk::ScriptedSdks sdks(engine, scripts);
//   const SdkProvider provider{&sdks.analytics, &sdks.analytics, &sdks.attribution,
//                              &sdks.notifications, &sdks.store, &sdks.store, &sdks.store};
//   RegisterServiceTemplates(engine, provider);

#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/remote_config_sdk.h"
#include "sdk/attribution/attribution_sdk.h"
#include "sdk/notifications/notifications_sdk.h"
#include "sdk/store/link_opener.h"
#include "sdk/store/review_sdk.h"
#include "sdk/store/update_sdk.h"

namespace MainGame::Services {

struct SdkProvider {
    sdk::AnalyticsSdk* analytics = nullptr;
    sdk::RemoteConfigSdk* remoteConfig = nullptr;
    sdk::AttributionSdk* attribution = nullptr;
    sdk::NotificationsSdk* notifications = nullptr;
    sdk::InAppReviewSdk* review = nullptr;
    sdk::InAppUpdateSdk* update = nullptr;
    sdk::LinkOpener* links = nullptr;
};

}  // namespace MainGame::Services
