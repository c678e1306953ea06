// The HUD's menu played through its own buttons: the shop sells one skin for gold and one for a
// rewarded advert and wears each in turn, the collection and settings open and close, and the
// rebirth screen rebirths. The profile is read as the run goes; the timeline must tell the same.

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
#include "game/data/save_data_manager.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/master_ui.h"

namespace apps {
namespace {

using apps::run_text::Lines;
using apps::run_text::ReadFile;

struct ProfileSeen {
    std::vector<std::string> worn;  // each skin worn, in the order they were put on
    std::vector<std::string> owned;
    std::int32_t rebirth = -1;
    std::int64_t gold = -1;
    std::int64_t hudGold = -1;  // the gold the HUD shows
};

TEST(ScreensTour, EveryMenuScreenOpensFromItsButtonAndItsPurchasesReachTheProfile) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 34.0;
    options.stepSeconds = 1.0 / 30.0;
    options.seed = 5;
    options.scenarioText = ReadFile(std::filesystem::path(SNORF_TEST_ASSETS_DIR) / "scenarios" / "screens_tour.json");
    ASSERT_FALSE(options.scenarioText.empty());
    ProfileSeen seen;
    options.afterFrame = [&seen](engine::Engine&) {
        const auto* profile = Game01::Scripts::Manager::SaveDataManager::Global.get();
        if (profile == nullptr) return true;
        const auto& data = profile->saveData;
        if (data.skinUse && (seen.worn.empty() || seen.worn.back() != data.skinUse->name))
            seen.worn.push_back(data.skinUse->name);
        seen.owned.clear();
        for (const auto& skin : data.skinOwn) seen.owned.push_back(skin->name);
        seen.rebirth = data.rebirth;
        seen.gold = profile->GetGold();
        if (auto* registry = Game01::Scripts::UI::MasterUI::Global.get())
            if (auto* hud = registry->Get<Game01::Scripts::UI::InGame::InGameUI>()) seen.hudGold = hud->currentGold();
        return true;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;

    EXPECT_EQ(seen.worn, (std::vector<std::string>{"SkinRookie", "SkinScout", "SkinNeon"}));
    EXPECT_EQ(seen.owned, (std::vector<std::string>{"SkinRookie", "SkinScout", "SkinNeon"}));
    EXPECT_EQ(seen.rebirth, 1);
    EXPECT_EQ(seen.gold, 1000) << "a rebirth leaves the step's reward";
    EXPECT_EQ(seen.hudGold, seen.gold) << "the HUD that outlives the rebirth's reload shows the new gold";

    std::vector<std::string> shown;
    std::vector<std::string> toasts;
    std::vector<std::string> analytics;
    std::vector<std::string> hudAfterRebirth;  // the HUD's screen lines once the rebirth screen closed
    bool rebirthClosed = false;
    bool profileWritten = false;
    for (const auto& line : Lines(out.str())) {
        const std::string kind = line["kind"];
        if (kind == "screen" && line["class"] == "RebirthOfferUI" && line["event"] == "hidden") rebirthClosed = true;
        if (kind == "screen" && line["class"] == "InGameUI" && rebirthClosed)
            hudAfterRebirth.push_back(line["event"].get<std::string>() + " at frame " +
                                      std::to_string(line["frame"].get<int>()));
        if (kind == "screen" && line["event"] == "shown" && line["modal"] == true && line["class"] != "CheatUI")
            shown.push_back(line["class"]);
        if (kind == "toast") toasts.push_back(line.dump());
        if (kind == "analytics") analytics.push_back(line["name"]);
        if (kind == "profile") profileWritten = true;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ShopUI", "CollectionUI", "SettingUI", "RebirthOfferUI"}));
    // The HUD survives the rebirth's reload; the reload shows it again once, not once more for
    // the new scene.
    ASSERT_EQ(hudAfterRebirth.size(), 1u) << testing::PrintToString(hudAfterRebirth);
    EXPECT_EQ(hudAfterRebirth[0].rfind("shown", 0), 0u) << hudAfterRebirth[0];
    ASSERT_EQ(toasts.size(), 3u) << testing::PrintToString(toasts);
    EXPECT_NE(toasts[0].find("Buy success!!"), std::string::npos) << toasts[0];
    EXPECT_NE(toasts[1].find("Buy success!!"), std::string::npos) << toasts[1];
    EXPECT_NE(toasts[2].find("Rebirth Success!"), std::string::npos) << toasts[2];
    for (const char* name : {"rewarded_complete", "index_open", "index_close"})
        EXPECT_NE(std::find(analytics.begin(), analytics.end(), name), analytics.end()) << name;
    EXPECT_TRUE(profileWritten);
}

}  // namespace
}  // namespace apps
