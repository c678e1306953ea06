#pragma once
// The waterfall of a full-screen format: its advert units tried in order, and after a pass in
// which every unit failed, the whole pass again after 2, 4, 8, 16, 32 and then 64 seconds. There
// is one chain of loads per format: a load asked for while one is under way waits for it, and a
// load asked for during the back-off starts the pass at once in its place.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/routine.h"
#include "sdk/ads/mediation_sdk.h"

namespace MainGame::Services::AdsService::Manager {

class AdWaterfall {
public:
    using Delay = std::function<engine::RoutineHandle(std::function<void()> action, double seconds)>;
    using StopDelay = std::function<void(engine::RoutineHandle&)>;

    AdWaterfall(sdk::FullScreenFormat format, std::vector<std::string> units, std::string logName, Delay delay,
                StopDelay stopDelay);

    // The first unit in list order that the SDK reports ready.
    std::optional<std::string> ReadyAdUnitId(const sdk::MediationSdk* sdk) const;
    // Loads unit `index` (0 when out of range) unless a unit is ready or the chain is under way.
    void Load(sdk::MediationSdk* sdk, int index);
    void OnLoaded();
    // The next unit at once; after the last one, `onPassFailed` and the back-off.
    void OnLoadFailed(sdk::MediationSdk* sdk, const std::string& unit, const std::function<void()>& onPassFailed);

    const std::vector<std::string>& units() const { return units_; }
    int retryAttempt() const { return retryAttempt_; }
    bool loading() const { return loading_; }
    bool backingOff() const { return static_cast<bool>(backOff_); }

private:
    sdk::FullScreenFormat format_;
    std::vector<std::string> units_;
    std::string logName_;
    Delay delay_;
    StopDelay stopDelay_;
    int retryAttempt_ = 0;
    bool loading_ = false;
    engine::RoutineHandle backOff_;
};

}  // namespace MainGame::Services::AdsService::Manager
