#pragma once
// The two advert SDKs the facade talks to, handed over by the app that owns them (plain,
// non-owning pointers; the app keeps the SDKs alive for as long as the engine runs). A pointer
// left null is a platform without that SDK: its formats never load and every show answers at once.

#include "sdk/ads/admob_sdk.h"
#include "sdk/ads/mediation_sdk.h"

namespace MainGame::Services::AdsService {

struct AdsSdkProvider {
    sdk::MediationSdk* mediation = nullptr;
    sdk::AdmobSdk* admob = nullptr;
};

}  // namespace MainGame::Services::AdsService
