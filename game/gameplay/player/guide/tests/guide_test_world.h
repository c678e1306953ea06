#pragma once
// A small world for the guide and touch look tests: platform input and the UI module on a
// 1280 x 720 screen (and no assets folder), the profile owner, figures standing still on the belt (bare figure objects
// with a catalogue entry each), and a player object tagged "Player" whose log keeps every look it
// receives.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/messages.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_module.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Player::Tests {

class LookLog final : public engine::Component {
public:
    explicit LookLog(engine::GameObject& owner) : engine::Component(owner) {}
    const engine::MessageTable* messages() const override;

    void OnLook(engine::Vector2 value) { looks.push_back(value); }
    std::vector<engine::Vector2> looks;
};

// One frame of touch input: a finger goes down, moves, lifts or is canceled there, or nothing
// happens (the fingers down rest).
struct TouchStep {
    enum class Kind { Down, Move, Up, Cancel, Rest };
    Kind kind;
    int finger = 0;
    engine::Vector2 at{};
};
inline TouchStep Down(int finger, float x, float y) { return {TouchStep::Kind::Down, finger, {x, y}}; }
inline TouchStep Move(int finger, float x, float y) { return {TouchStep::Kind::Move, finger, {x, y}}; }
inline TouchStep Up(int finger, float x, float y) { return {TouchStep::Kind::Up, finger, {x, y}}; }
inline TouchStep Cancel(int finger) { return {TouchStep::Kind::Cancel, finger, {}}; }
inline TouchStep Rest() { return {TouchStep::Kind::Rest, 0, {}}; }

class GuideWorld : public ::testing::Test {
protected:
    GuideWorld();
    ~GuideWorld() override;

    // A figure of that price riding the belt (standing still) at `at`; with `active` false its
    // object is inactive.
    Figure::FigureControl& BeltFigure(std::int64_t price, engine::Vector3 at, bool active = true);
    LookLog& MakePlayer();

    void Frame() { engine.StepSeconds(kFrameSeconds); }
    // Reports the step to the input module and runs one frame.
    void Play(const TouchStep& step);
    void Run(double seconds);

    Manager::SaveDataManager& Profile() const { return *profile_; }
    void SetGold(std::int64_t gold) const { profile_->saveData.playerData.gold = gold; }

    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Declared first: it sees every line, the teardown's included.
    engine::CapturingLogSink log;
    engine::Engine engine;
    engine::InputModule& input;
    engine::UiModule& ui;

private:
    Manager::SaveDataManager* profile_ = nullptr;
};

}  // namespace Game01::Scripts::Player::Tests
