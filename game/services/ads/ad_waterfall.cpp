/*
 * Walks a format's advert units one load at a time, driven by the SDK's answers. Load starts a
 * unit, OnLoadFailed moves to the next or schedules a new pass, and OnLoaded ends the chain and
 * resets the back-off. The owner must forward both results, since loading_ blocks further loads
 * until one arrives.
 */
#include "game/services/ads/ad_waterfall.h"

#include <algorithm>
#include <utility>

#include "game/core/game_logger.h"

namespace MainGame::Services::AdsService::Manager {

using Utils::GameLogger;

namespace {
constexpr int kLongestBackOffExponent = 6;
}

AdWaterfall::AdWaterfall(sdk::FullScreenFormat format, std::vector<std::string> units, std::string logName, Delay delay,
                         StopDelay stopDelay)
    : format_(format), units_(std::move(units)), logName_(std::move(logName)), delay_(std::move(delay)),
      stopDelay_(std::move(stopDelay)) {}

std::optional<std::string> AdWaterfall::ReadyAdUnitId(const sdk::MediationSdk* sdk) const {
    if (sdk == nullptr) return std::nullopt;
    for (const std::string& unit : units_)
        if (sdk->IsReady(format_, unit)) return unit;
    return std::nullopt;
}

void AdWaterfall::Load(sdk::MediationSdk* sdk, int index) {
    if (sdk == nullptr || units_.empty()) return;
    if (ReadyAdUnitId(sdk)) {
        GameLogger::Log(logName_ + " is already loaded");
        return;
    }
    if (loading_) return;
    // A pending back-off is cancelled here, otherwise its pass would start later beside this one.
    if (backOff_) stopDelay_(backOff_);
    if (index < 0 || static_cast<std::size_t>(index) >= units_.size()) index = 0;
    const std::string& unit = units_[static_cast<std::size_t>(index)];
    GameLogger::Log(logName_ + " start loading ads with id " + unit);
    loading_ = true;
    sdk->Load(format_, unit);
}

void AdWaterfall::OnLoaded() {
    loading_ = false;
    retryAttempt_ = 0;
}

void AdWaterfall::OnLoadFailed(sdk::MediationSdk* sdk, const std::string& unit,
                               const std::function<void()>& onPassFailed) {
    loading_ = false;
    const auto found = std::find(units_.begin(), units_.end(), unit);
    // An unknown unit gives -1, so the pass restarts at unit 0.
    const int position = found == units_.end() ? -1 : static_cast<int>(found - units_.begin());
    if (static_cast<std::size_t>(position + 1) != units_.size()) {
        Load(sdk, position + 1);
        return;
    }
    if (onPassFailed) onPassFailed();
    ++retryAttempt_;
    // The counter is raised first: the first failed pass waits 1 << 1 = 2 s, the sixth and later 1
    // << 6 = 64 s.
    const double wait = static_cast<double>(1 << std::min(kLongestBackOffExponent, retryAttempt_));
    backOff_ = delay_(
        [this, sdk] {
            // Cleared first, so Load does not stop the routine it is running in.
            backOff_ = {};
            Load(sdk, 0);
        },
        wait);
}

}  // namespace MainGame::Services::AdsService::Manager
