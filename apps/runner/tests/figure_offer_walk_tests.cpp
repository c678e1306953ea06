// The map's figure offers met in play: the scripted player walks from its base into the pickup
// west of the middle, the figure offer opens for that pickup's figure, and the claim button's
// watched advert seats the figure in the player's base and removes the pickup.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "apps/runner/tests/run_text.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/data/save_data_manager.h"

namespace apps {
namespace {

using apps::run_text::Lines;
using apps::run_text::ReadFile;

TEST(FigureOfferWalk, WalkingIntoAPickupOpensItsOfferAndTheWatchedAdvertSeatsTheFigure) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 20.0;
    options.stepSeconds = 1.0 / 30.0;
    options.seed = 1;
    options.scenarioText =
        ReadFile(std::filesystem::path(SNORF_TEST_ASSETS_DIR) / "scenarios" / "figure_offer_pickup.json");
    ASSERT_FALSE(options.scenarioText.empty());
    std::size_t mostPickups = 0;
    std::size_t pickupsAtEnd = 0;
    int seated = 0;
    options.afterFrame = [&](engine::Engine& engine) {
        if (const engine::GameObject* offers = engine.Find("FigureOffers")) {
            pickupsAtEnd = offers->transform().childCount();
            mostPickups = std::max(mostPickups, pickupsAtEnd);
        }
        if (const auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get()) {
            seated = 0;
            for (const auto& slot : profile->saveData.playerData.warehouseData.floors.at(0).slots)
                seated += slot != nullptr && slot->name == "ThistleFox" ? 1 : 0;
        }
        return true;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;

    std::vector<std::string> story;
    for (const auto& line : Lines(out.str())) {
        const std::string kind = line["kind"];
        if (kind == "pilot" && line["event"] == "done") story.push_back("walked");
        if (kind == "screen" && line["class"] == "FigureOfferUI") story.push_back(std::string(line["event"]) + " offer");
        if (kind == "claim") story.push_back("claimed " + std::string(line["figure"]));
        if (kind == "toast") story.push_back("toast " + std::string(line["text"]));
    }
    // The offer opens as the player steps onto the pad, a moment before the walk's end point.
    EXPECT_EQ(story, (std::vector<std::string>{"shown offer", "walked", "claimed ThistleFox",
                                               "toast You have been claimed Thistle Fox", "hidden offer"}));
    EXPECT_GE(mostPickups, 3u) << "the map holds its offers";
    EXPECT_EQ(pickupsAtEnd, mostPickups - 1) << "the claimed pickup is gone, the others stay";
    EXPECT_EQ(seated, 1) << "the offered figure is in the player's base record";
}

}  // namespace
}  // namespace apps
