#pragma once
// Two timers of play. InterCheck, in the game scene, opens the money offer every "ads_interval"
// seconds once an interstitial is ready and no modal screen is open, and asks once for a rating
// after three minutes of play. TrackingLevel, kept for the whole run, turns play time into
// numbered milestones: one a minute for the first ten minutes, then one every five.

#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"

namespace Game01::Scripts::Manager {

class InterCheck final : public engine::Component {
public:
    static constexpr std::string_view kIntervalKey = "ads_interval";
    static constexpr std::string_view kMoneyOfferScreen = "MoneyOfferUI";
    static constexpr std::string_view kRatingScreen = "RatingUI";
    static constexpr float kRatingDelay = 180.0f;

    explicit InterCheck(engine::GameObject& owner) : engine::Component(owner) {}

    float time = 0.0f;
    float interval = 0.0f;
    float timeRate = 0.0f;
    bool isShowRate = false;

    void Start() override;
    void Update() override;
};

class TrackingLevel final : public engine::Component {
public:
    static inline engine::Handle<TrackingLevel> Instance;

    explicit TrackingLevel(engine::GameObject& owner) : engine::Component(owner) {}

    // Play seconds counted by the milestones of this run.
    float timer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The wait before the next milestone: a minute for the first ten minutes, then five.
    float NextWait() const { return timer < 600.0f ? 60.0f : 300.0f; }

private:
    float waited_ = 0.0f;
};

}  // namespace Game01::Scripts::Manager
