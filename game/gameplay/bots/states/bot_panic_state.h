#pragma once
// Panic: trapped in a locked base other than its own, the bot runs between that base's panic
// points, always to one other than the current. When the base unlocks and the bot stands inside
// it, it wanders. A carried figure is kept.

#include <string_view>

#include "game/gameplay/bots/i_state.h"

class BotControl;

namespace Game01::Scripts::BotBehaviour {

class BotPanicState final : public FSM::IState {
public:
    static constexpr std::string_view kName = "BotPanicState";

    explicit BotPanicState(BotControl& bot) : control(bot) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    std::string_view Name() const override { return kName; }

    // The index of the panic point the bot runs to; -1 when it has none.
    int targetIndex() const { return targetIndex_; }

private:
    void RunTo(int index);

    BotControl& control;
    int targetIndex_ = -1;
};

}  // namespace Game01::Scripts::BotBehaviour
