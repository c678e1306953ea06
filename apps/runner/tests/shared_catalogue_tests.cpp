// The game scene started straight away (no start-up scene to load the profile first) takes its
// belt's figures and the map's offers from the profile's own catalogue, so a figure bought there is
// the entry the collection looks for, and lights its card.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/pickup/figure_offer.h"

namespace apps {
namespace {

TEST(SharedCatalogue, TheGameScenesFiguresAreTheProfilesOwnEntries) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 2.0;
    int frame = 0;
    int belt = 0;
    int offers = 0;
    options.afterFrame = [&](engine::Engine& engine) {
        if (++frame < 60) return true;
        const auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get();
        EXPECT_NE(profile, nullptr);
        if (profile == nullptr) return false;
        const auto& catalogue = profile->catalogue().figureCollection;
        for (const auto* figure : engine.FindObjectsOfType<Game01::Scripts::Figure::FigureControl>()) {
            ++belt;
            EXPECT_EQ(figure->GetData(), catalogue.FindByName(figure->GetData()->name)) << figure->GetData()->name;
        }
        for (const auto* offer : engine.FindObjectsOfType<Game01::Scripts::Figure::FigureOffer>()) {
            ++offers;
            EXPECT_EQ(offer->figureSO, catalogue.FindByName(offer->figureSO->name)) << offer->figureSO->name;
        }
        return false;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(belt, 0) << "a figure rides the belt within a second";
    EXPECT_GT(offers, 0) << "the map's offers stand";
}

}  // namespace
}  // namespace apps
