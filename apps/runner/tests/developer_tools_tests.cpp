// The Game scene's developer tools as the programs start them: the console is there with its
// code, the frame-rate meter hidden, the slot plinths culled by their distance to the camera once
// the clock has ticked, and the scenario's gold grant goes through the developer panel.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/distance_culling.h"
#include "game/core/fps.h"
#include "game/data/save_data_manager.h"
#include "game/tools/cheats/cheat_code.h"

namespace apps {
namespace {

// What the afterFrame watcher last saw. It overwrites these values on each frame, so the
// expectations at the end judge the final frame. The defaults fail the checks: a run without
// frames leaves the meter shown and no plinths counted.
struct Seen {
    bool console = false;
    bool consoleHasCode = false;
    bool meterShown = true;
    int plinths = 0;
    int plinthsAsDistanceSays = 0;
    int plinthsCulled = 0;
    std::int64_t gold = -1;
};

TEST(DeveloperTools, TheGameSceneCullsItsPlinthsAndGrantsGoldThroughThePanel) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 2.5;
    options.stepSeconds = 1.0 / 30.0;
    options.seed = 5;
    options.scenarioText = R"({"actions": [{"at": 0.5, "action": "grant_gold", "amount": 500}]})";
    Seen seen;
    // Minus one marks a balance not taken yet. The first frame with a profile sets it, which must
    // come before the grant at 0.5 s or the final difference would not be 500.
    std::int64_t goldBefore = -1;
    options.afterFrame = [&](engine::Engine& world) {
        const auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get();
        if (profile != nullptr && goldBefore < 0) goldBefore = profile->GetGold();
        if (profile != nullptr) seen.gold = profile->GetGold();
        const auto* console = world.FindObjectOfType<QTZModules::CheatCode>();
        seen.console = console != nullptr;
        seen.consoleHasCode = console != nullptr && console->hasConsoleCode();
        const auto* meter = world.FindObjectOfType<QuenzoStudio::Scripts::Tools::Log::FPS>();
        // A missing meter counts as shown, so the later check passes only if the meter exists and
        // is hidden.
        seen.meterShown = meter == nullptr || meter->displayFPS == QuenzoStudio::Scripts::Tools::Log::DisplayFPS::YES;
        const engine::Camera* camera = engine::Camera::Main(world);
        // Without this reset the counts would add up over all 75 frames of the run (2.5 s at 1/30
        // s).
        seen.plinths = 0;
        seen.plinthsAsDistanceSays = 0;
        seen.plinthsCulled = 0;
        for (const MeshDistanceCulling* culling : world.FindObjectsOfType<MeshDistanceCulling>()) {
            const engine::MeshRenderer* plinth = culling->gameObject().GetComponent<engine::MeshRenderer>();
            if (plinth == nullptr || camera == nullptr) continue;
            // Counted before the edge test below, so this total includes the plinths which that
            // test then leaves out.
            ++seen.plinths;
            const float distance =
                engine::Vector3::Distance(culling->transform().position(), camera->transform().position());
            // The camera moves between ticks: only plinths clear of the edge are counted.
            if (std::abs(distance - culling->cullDistance) < 3.0f) continue;
            // Compares two bools: at a cull distance of 30, a plinth 40 away agrees when its
            // renderer is off, and one 20 away agrees when it is on.
            if (plinth->enabled() == (distance <= culling->cullDistance)) ++seen.plinthsAsDistanceSays;
            if (!plinth->enabled()) ++seen.plinthsCulled;
        }
        return true;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;

    EXPECT_TRUE(seen.console);
    EXPECT_TRUE(seen.consoleHasCode) << "the shipped developer configuration has the code";
    EXPECT_FALSE(seen.meterShown);
    EXPECT_EQ(seen.plinths, 80) << "ten slots in each of eight bases";
    EXPECT_GT(seen.plinthsCulled, 0) << "the far bases' plinths are off";
    EXPECT_LT(seen.plinthsCulled, 80) << "the near ones are on";
    // Of 80 plinths, 60 must agree. The 20 spare cover those within 3 units of their edge, which
    // never reach the comparison.
    EXPECT_GE(seen.plinthsAsDistanceSays, seen.plinths - 20);
    // Exact on purpose: gold gained or spent in any other way during the run would fail here.
    EXPECT_EQ(seen.gold, goldBefore + 500);
    const std::string timeline = out.str();
    EXPECT_NE(timeline.find(R"("class":"CheatUI","event":"shown")"), std::string::npos);
    EXPECT_NE(timeline.find(R"("class":"CheatUI","event":"hidden")"), std::string::npos);
}

}  // namespace
}  // namespace apps
