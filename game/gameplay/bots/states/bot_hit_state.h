#pragma once
// Stagger: one second on the spot after a slap or a swing, then panic when inside a base other
// than the own one, else wander. A hit during the stagger neither restarts nor extends it.

#include <string_view>

#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotHitState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotHitState";

    explicit BotHitState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    std::string_view Name() const override { return kName; }

    float timeCount() const { return timeCount_; }

    // The stagger's length in seconds.
    const float timeHit = 1.0f;

private:
    BotControl& control;
    float timeCount_ = 0.0f;
};

}  // namespace Game01::Scripts::BotBehaviour
