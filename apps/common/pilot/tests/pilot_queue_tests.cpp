// The scripted player's queue, mostly on a bare engine (no game scene, so no player): steps time out with
// an error line and a "failed" timeline line, the next step starts, waits end on time, autoplay
// keeps its own steps apart; and the scenario refuses malformed pilot actions before a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/pilot/pilot_actions.h"
#include "apps/common/pilot/pilot_steering.h"
#include "apps/common/pilot/player_pilot.h"
#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "apps/runner/scenario.h"
#include "apps/runner/timeline_writer.h"
#include "engine/kernel/engine.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"

namespace apps::pilot {
namespace {

std::vector<nlohmann::json> PilotLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json["kind"] == "pilot" || json["kind"] == "log") lines.push_back(json);
    }
    return lines;
}

class PilotQueue : public ::testing::Test {
protected:
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kStep) engine.StepSeconds(kStep);
    }

    static constexpr double kStep = 0.1;
    engine::Engine engine{engine::EngineConfig{.seed = 3}};
    std::ostringstream out;
    TimelineWriter writer{engine.timeline(), out};
};

TEST_F(PilotQueue, AStepThatCannotFinishTimesOutAndTheNextOneStarts) {
    PlayerPilot& pilot = PlayerPilot::Of(engine);
    EXPECT_EQ(&PlayerPilot::Of(engine), &pilot);
    PilotTarget home;
    home.kind = TargetKind::Home;
    pilot.Enqueue(PilotStep::Walk(home, 1.0f));
    pilot.Enqueue(PilotStep::Wait(0.5f));
    Run(0.55);
    ASSERT_NE(pilot.current(), nullptr);
    EXPECT_EQ(pilot.current()->kind, StepKind::Walk);
    Run(0.8);
    ASSERT_NE(pilot.current(), nullptr);
    EXPECT_EQ(pilot.current()->kind, StepKind::Wait);
    Run(1.0);
    EXPECT_EQ(pilot.pending(), 0u);

    const auto lines = PilotLines(out.str());
    std::vector<std::string> events;
    for (const auto& line : lines)
        events.push_back(line["kind"] == "log" ? "log" : line["step"].get<std::string>() + " " + line["event"].get<std::string>());
    const std::vector<std::string> expected{"walk_to started", "log", "walk_to failed", "wait started", "wait done"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(lines[0]["target"], "home");
    EXPECT_NE(lines[1]["text"].get<std::string>().find("walk_to home failed: timed out after 1 s"), std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2]["reason"].get<std::string>().find("the player does not exist yet"), std::string::npos) << lines[2];
    // The wait lasted its half second from the frame it started.
    EXPECT_NEAR(lines[4]["time"].get<double>() - lines[3]["time"].get<double>(), 0.5, 0.11);
}

TEST_F(PilotQueue, AnInteractWithNothingPromptedTimesOut) {
    PlayerPilot& pilot = PlayerPilot::Of(engine);
    pilot.Enqueue(PilotStep::Interact(0.3f));
    Run(0.6);
    const auto lines = PilotLines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["event"], "failed");
    EXPECT_NE(lines[2]["reason"].get<std::string>().find("prompts nothing"), std::string::npos) << lines[2];
}

TEST_F(PilotQueue, AutoplayKeepsPlanningAndSwitchingItOffDropsOnlyItsOwnSteps) {
    PlayerPilot& pilot = PlayerPilot::Of(engine);
    pilot.SetAutoplay(true);
    Run(2.5);
    // Without a player autoplay waits and looks again, never running dry.
    EXPECT_GE(pilot.pending(), 1u);
    ASSERT_NE(pilot.current(), nullptr);
    EXPECT_NE(pilot.current()->plan, 0);
    pilot.Enqueue(PilotStep::Wait(5.0f));
    pilot.SetAutoplay(false);
    EXPECT_FALSE(pilot.autoplay());
    EXPECT_EQ(pilot.pending(), 1u);  // the scenario's wait
    Run(0.2);
    ASSERT_NE(pilot.current(), nullptr);
    EXPECT_EQ(pilot.current()->plan, 0);
}

// In the real game: an autoplay plan whose seated figure has gone (a bot stole it) is dropped at
// once with a warning, while a scenario's walk to the same empty slot waits for a figure to sit.
TEST(PilotInGame, AStalePlanIsDroppedAtOnceWhileAScenarioStepWaits) {
    PilotTarget emptySlot;
    emptySlot.kind = TargetKind::OwnFigure;
    emptySlot.slot = 9;  // a new profile seats nothing
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 2.0;
    options.stepSeconds = 1.0 / 30.0;
    options.afterLoad = [&](engine::Engine& engine) {
        PlayerPilot& pilot = PlayerPilot::Of(engine);
        pilot.Enqueue(PilotStep::Walk(emptySlot, 30.0f, /*plan=*/7));
        pilot.Enqueue(PilotStep::Interact(3.0f, /*plan=*/7));
        pilot.Enqueue(PilotStep::Walk(emptySlot, 30.0f));
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;

    std::vector<std::string> events;
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        if (line["kind"] == "pilot") events.push_back(line["step"].get<std::string>() + " " + line["event"].get<std::string>());
        if (line["kind"] == "log") {
            EXPECT_EQ(line["text"].get<std::string>().find("Pilot:"), std::string::npos) << line;
        }
    }
    // The plan's press never starts; the scenario's walk is still waiting when the run ends.
    EXPECT_EQ(events, (std::vector<std::string>{"walk_to started", "walk_to failed", "walk_to started"}));
}

// A walk that starts seconds into the run, once the HUD's move stick has been sending its idle
// zero every frame, still moves the player: the pilot's direction is not lost to that zero.
TEST(PilotInGame, AScenarioWalkThatStartsLateMovesThePlayer) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 4.0;
    options.stepSeconds = 1.0 / 30.0;
    options.scenarioText = R"({"actions": [{"at": 2, "action": "walk_to", "target": "point", "point": [0, 0, 0], "timeout": 10}]})";
    std::optional<engine::Vector3> atStart;
    engine::Vector3 atEnd;
    options.afterFrame = [&](engine::Engine& engine) {
        const auto* control = Game01::Scripts::Manager::GameControl::Global.get();
        if (control == nullptr || control->player() == nullptr) return true;
        const engine::Vector3 at = control->player()->transform().position();
        if (!atStart && engine.time().time() >= 1.9) atStart = at;
        atEnd = at;
        return true;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_TRUE(atStart.has_value());
    EXPECT_GT(FlatDistance(*atStart, atEnd), 1.0f) << "the player stood still through the walk";
}

// A rival base that locks while the player walks to one of its figures is given up for another
// one's figure, instead of pushing against its shut door until the walk times out.
TEST(PilotInGame, AWalkToARivalFigureTurnsToAnotherBaseWhenItsBaseLocks) {
    PilotTarget rival;
    rival.kind = TargetKind::RivalFigure;
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 45.0;
    options.stepSeconds = 1.0 / 30.0;
    options.seed = 5;
    options.afterLoad = [&](engine::Engine& engine) { PlayerPilot::Of(engine).Enqueue(PilotStep::Walk(rival, 40.0f)); };
    int lockedFrame = -1;
    options.afterFrame = [&](engine::Engine& engine) {
        // A second in, every rival base with figures but the farthest closes: the one aimed at is
        // among them.
        if (engine.time().frameCount() != 30) return true;
        const auto* control = Game01::Scripts::Manager::GameControl::Global.get();
        if (control == nullptr || control->player() == nullptr) return true;
        const engine::Vector3 at = control->player()->transform().position();
        std::vector<Game01::Scripts::Warehouse::WarehouseControl*> rivals;
        const auto seatsSome = [](const Game01::Scripts::Warehouse::WarehouseControl& base) {
            for (std::size_t i = 0; i < base.SlotCount(); ++i)
                if (const auto* seat = base.GetSlot(static_cast<int>(i)); seat != nullptr && seat->InUse()) return true;
            return false;
        };
        for (const auto& handle : control->GetAllBase())
            if (auto* base = handle.get(); base != nullptr && base != control->GetPlayerBase() && seatsSome(*base))
                rivals.push_back(base);
        std::sort(rivals.begin(), rivals.end(), [at](const auto* a, const auto* b) {
            return (a->transform().position() - at).SqrMagnitude() < (b->transform().position() - at).SqrMagnitude();
        });
        for (std::size_t i = 0; i + 1 < rivals.size(); ++i) rivals[i]->LockBase();
        lockedFrame = static_cast<int>(engine.time().frameCount());
        return true;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(lockedFrame, 30);

    std::vector<std::string> events;
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        if (line["kind"] == "pilot") events.push_back(line["event"].get<std::string>());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"started", "done"}));
}

TEST(PilotActions, TheScenarioRefusesMalformedPilotActionsNamingTheEntry) {
    ActionRegistry actions;
    RegisterPilotActions(actions);
    struct Case {
        const char* action;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"at": 0, "action": "walk_to", "target": "moon"})", "action 1 (\"walk_to\"): unknown target \"moon\""},
        {R"({"at": 0, "action": "walk_to"})", "action 1 (\"walk_to\"): needs a \"target\""},
        {R"({"at": 0, "action": "walk_to", "target": "home", "timeout": 0})", "\"timeout\" must be a number of seconds above 0"},
        {R"({"at": 0, "action": "walk_to", "target": "own_slot", "slot": 12})", "from 0 to 9"},
        {R"({"at": 0, "action": "interact", "timeout": "soon"})", "action 1 (\"interact\")"},
        {R"({"at": 0, "action": "wait"})", "action 1 (\"wait\"): needs a number of seconds \"seconds\""},
        {R"({"at": 0, "action": "wait", "seconds": -2})", "above 0"},
        {R"({"at": 0, "action": "autoplay"})", "action 1 (\"autoplay\"): needs \"enabled\""},
        {R"({"at": 0, "action": "autoplay", "enabled": 1})", "needs \"enabled\""},
        {R"({"at": 0, "action": "grant_gold", "amount": -5})", "action 1 (\"grant_gold\"): needs a whole, positive \"amount\""},
        {R"({"at": 0, "action": "grant_gold", "amount": 2.5})", "whole, positive"},
        {R"({"at": 0, "action": "walk_to", "target": "point", "point": [1e300, 0, 0]})", "from -10000 to 10000"},
        {R"({"at": 0, "action": "walk_to", "target": "point", "point": [0, 0, 3e38]})", "from -10000 to 10000"},
        {R"({"at": 0, "action": "walk_to", "target": "home", "timeout": 1e300})", "at most 86400"},
        {R"({"at": 0, "action": "wait", "seconds": 1e39})", "at most 86400"},
        {R"({"at": 0, "action": "grant_gold", "amount": 2147483648})", "at most 2147483647, what the developer panel takes"},
        {R"({"at": 0, "action": "click"})", "action 1 (\"click\"): needs an \"object\" path"},
        {R"({"at": 0, "action": "click", "object": ""})", "needs an \"object\" path"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"actions": [{"at": 0, "action": "wait", "seconds": 1}, )") + c.action + "]}";
        std::string error;
        EXPECT_FALSE(ParseScenario(text, actions, error).has_value()) << c.action;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.action << ": " << error;
    }
    std::string error;
    const auto good = ParseScenario(
        R"({"actions": [{"at": 0, "action": "walk_to", "target": "rival_figure", "base": 3, "slot": 1, "timeout": 9},
                        {"at": 0, "action": "interact"}, {"at": 1, "action": "autoplay", "enabled": false},
                        {"at": 0, "action": "grant_gold", "amount": 100}]})",
        actions, error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->actions.size(), 4u);
}

TEST(PilotActions, AppliedActionsFillTheQueueAndAGrantNeedsAProfile) {
    engine::Engine engine{engine::EngineConfig{.seed = 1}};
    ActionRegistry actions;
    RegisterPilotActions(actions);
    std::string error;
    ASSERT_TRUE(actions.Apply(engine, {0.0, "walk_to", nlohmann::json::parse(R"({"target": "conveyor"})")}, error)) << error;
    ASSERT_TRUE(actions.Apply(engine, {0.0, "interact", nlohmann::json::object()}, error)) << error;
    ASSERT_TRUE(actions.Apply(engine, {0.0, "autoplay", nlohmann::json::parse(R"({"enabled": true})")}, error)) << error;
    const PlayerPilot* pilot = engine.FindObjectOfType<PlayerPilot>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->pending(), 2u);
    EXPECT_TRUE(pilot->autoplay());
    // Applied arguments are checked too, for actions that come from elsewhere than a file.
    EXPECT_FALSE(actions.Apply(engine, {0.0, "walk_to", nlohmann::json::parse(R"({"target": "moon"})")}, error));
    EXPECT_NE(error.find("unknown target"), std::string::npos) << error;
    // No profile in a bare engine: a clear refusal, not a crash.
    EXPECT_FALSE(actions.Apply(engine, {0.0, "grant_gold", nlohmann::json::parse(R"({"amount": 10})")}, error));
    EXPECT_NE(error.find("no profile"), std::string::npos) << error;
}

}  // namespace
}  // namespace apps::pilot
