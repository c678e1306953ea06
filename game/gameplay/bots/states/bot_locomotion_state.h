#pragma once
// Wander: the hub of the bot's day. It walks between random waypoints, sometimes pausing for 1
// to 3 s, and every frame chooses the next activity, in this order: buy a figure it decided on,
// lock the own base, walk past the own slots, sell from a full base, rob another base. A steal
// from the own base sends it after the thief. A bot carrying a stolen figure heads home instead.

#include <any>
#include <string_view>

#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "game/gameplay/bots/i_state.h"
#include "game/gameplay/bots/list_point_handle.h"
#include "game/gameplay/bots/steal_watch.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotLocomotionState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotLocomotionState";
    static constexpr float kPauseChance = 0.2f;
    static constexpr float kPauseMinSeconds = 1.0f;
    static constexpr float kPauseMaxSeconds = 3.0f;

    explicit BotLocomotionState(BotControl& bot) : control(bot), steal_(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    std::string_view Name() const override { return kName; }

    bool isWaiting() const { return isWaiting_; }
    ListPointHandle* listPointHandle() const { return listPointHandle_.get(); }

private:
    // True when it changed the state.
    bool ChooseNextActivity();
    void PickDestination();
    // A carrier walks home; entering the own base completes its steal.
    void HeadHome();
    void EndPause();
    void StartPause();
    engine::Routine Pause(float seconds);
    void OnSteal(const std::any& payload);

    BotControl& control;
    engine::Handle<ListPointHandle> listPointHandle_;
    bool isWaiting_ = false;
    bool headingHome_ = false;
    engine::RoutineHandle pause_;
    StealWatch steal_;
};

}  // namespace Game01::Scripts::BotBehaviour
