// The HUD as each scene shows it, through the headless runner: the game scene with its gold and
// every menu button; the Course, which has no economy, with the controls its moves need and the
// settings, and nothing that opens the economy's screens. On the Course the on-screen buttons
// reach the player: the grab button takes hold of the push block and lets go, the roll button rolls.
// The game's first-run hint leaves the own base's sign in view.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/common/course_scene.h"
#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"
#include "engine/ui/rect_transform.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/roll.h"

namespace apps {
namespace {

constexpr const char* kHud = "MasterUI/Screens/InGameUI/";

struct SceneRun {
    std::vector<nlohmann::json> lines;
    bool ok = false;
    std::string error;
};

SceneRun RunScene(const char* scene, double seconds, const std::string& scenario,
             const std::function<bool(engine::Engine&)>& afterFrame) {
    RunOptions options;
    options.scene = scene;
    options.seconds = seconds;
    options.seed = 5;
    options.scenarioText = scenario;
    options.afterFrame = afterFrame;
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    SceneRun run{{}, result.ok, result.error};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.lines.push_back(nlohmann::json::parse(line));
    return run;
}

// Which parts of the HUD are up one second into the scene, and where the settings button stands.
struct HudSeen {
    std::map<std::string, bool> active;
    engine::Vector2 settingsPlace{};
    engine::Vector2 shopPlace{};
};

const std::vector<std::string>& Parts() {
    static const std::vector<std::string> parts{
        "GoldPanel",           "MenuButtons/ShopButton",    "MenuButtons/CollectionButton", "MenuButtons/SettingButton",
        "MenuButtons/OfferButton", "MenuButtons/RebirthButton", "MobileLayout/MoveStick",   "MobileLayout/JumpButton",
        "MobileLayout/AttackButton", "MobileLayout/GrabButton", "MobileLayout/CrouchButton", "MobileLayout/RollButton",
        "MobileLayout/CrawlButton", "MobileLayout/AimButton"};
    return parts;
}

HudSeen SeeHud(const char* scene) {
    HudSeen seen;
    int frame = 0;
    const SceneRun run = RunScene(scene, 1.5, "", [&](engine::Engine& engine) {
        if (++frame != 60) return true;
        for (const std::string& part : Parts()) {
            const engine::GameObject* found = engine.Find(kHud + part);
            seen.active[part] = found != nullptr && found->activeInHierarchy();
        }
        const auto place = [&](const char* part) {
            const engine::GameObject* found = engine.Find(std::string(kHud) + part);
            const auto* rect = found != nullptr ? found->GetComponent<engine::RectTransform>() : nullptr;
            return rect != nullptr ? rect->anchoredPosition() : engine::Vector2{};
        };
        seen.settingsPlace = place("MenuButtons/SettingButton");
        seen.shopPlace = place("MenuButtons/ShopButton");
        return false;
    });
    EXPECT_TRUE(run.ok) << run.error;
    return seen;
}

struct PartCase {
    std::string part;
    bool inGame;
    bool onCourse;
};

TEST(SceneHud, TheCourseShowsTheControlsOfItsMovesAndNoneOfTheEconomy) {
    const HudSeen game = SeeHud(kGameSceneName);
    const HudSeen course = SeeHud(kCourseSceneName);
    const std::vector<PartCase> cases{
        {"GoldPanel", true, false},
        {"MenuButtons/ShopButton", true, false},
        {"MenuButtons/CollectionButton", true, false},
        {"MenuButtons/OfferButton", true, false},
        {"MenuButtons/RebirthButton", true, false},
        {"MenuButtons/SettingButton", true, true},
        {"MobileLayout/AttackButton", true, false},
        {"MobileLayout/GrabButton", false, true},
        {"MobileLayout/MoveStick", true, true},
        {"MobileLayout/JumpButton", true, true},
        {"MobileLayout/CrouchButton", true, true},
        {"MobileLayout/RollButton", true, true},
        {"MobileLayout/CrawlButton", true, true},
        {"MobileLayout/AimButton", true, true},
    };
    ASSERT_EQ(cases.size(), Parts().size());
    for (const PartCase& c : cases) {
        EXPECT_EQ(game.active.at(c.part), c.inGame) << c.part << " in the game";
        EXPECT_EQ(course.active.at(c.part), c.onCourse) << c.part << " on the Course";
    }
    // Alone in its column on the Course, the settings button stands at the top, where the shop's is.
    EXPECT_EQ(course.settingsPlace.x, game.shopPlace.x);
    EXPECT_EQ(course.settingsPlace.y, game.shopPlace.y);
    EXPECT_LT(game.settingsPlace.y, game.shopPlace.y);
}

// At the start of a first game the hint shares the top strip with the gold, and the own base's
// sign, which the camera looks at first, stands below it rather than under it.
TEST(SceneHud, TheFirstRunHintLeavesTheOwnBasesSignInView) {
    bool seen = false;
    int frame = 0;
    const SceneRun run = RunScene(kGameSceneName, 1.5, "", [&](engine::Engine& engine) {
        if (++frame != 60) return true;
        const engine::GameObject* hint = engine.Find(std::string(kHud) + "Tutorial");
        const engine::GameObject* gold = engine.Find(std::string(kHud) + "GoldPanel");
        const engine::Camera* camera = engine::Camera::Main(engine);
        if (hint == nullptr || gold == nullptr || camera == nullptr) return false;
        const engine::UiRect hintRect = hint->GetComponent<engine::RectTransform>()->screenRect();
        const engine::UiRect goldRect = gold->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_NEAR(hintRect.y, goldRect.y, 0.5f);
        EXPECT_NEAR(hintRect.height, goldRect.height, 0.5f);
        EXPECT_GE(hintRect.x, goldRect.xMax());
        // Inactive ones too: headless, the distance culling may have switched the signs off.
        for (const engine::WorldText* text : engine.FindObjectsOfType<engine::WorldText>(true)) {
            if (text->text().find("My Base") == std::string::npos) continue;
            seen = true;
            const engine::Vector3 point = camera->WorldToScreenPoint(text->transform().position());
            EXPECT_GT(point.z, 0.0f) << "in front of the camera";
            EXPECT_LT(point.y, hintRect.y - 15.0f) << "the sign's line is under the hint";
        }
        return false;
    });
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(seen) << "the own base's sign";
}

TEST(SceneHud, TheCoursesOnScreenButtonsReachThePlayer) {
    // Walk into the push block's handle, tap Grab, push back, tap Grab again; then a tap on Roll.
    const std::string grab = std::string(R"({"at": %T, "action": "click", "object": ")") + kHud +
                             R"(MobileLayout/GrabButton"})";
    const auto at = [](std::string action, const char* time) { return action.replace(action.find("%T"), 2, time); };
    const std::string scenario =
        std::string(R"({"actions": [)") +
        R"({"at": 0.5, "action": "message", "object": "Player", "name": "OnMove", "value": [-1, 0]},)"
        R"({"at": 3.0, "action": "message", "object": "Player", "name": "OnMove", "value": [0, -1]},)"
        R"({"at": 4.5, "action": "message", "object": "Player", "name": "OnMove", "value": [0, 0]},)" +
        at(grab, "4.8") +
        R"(,{"at": 5.2, "action": "message", "object": "Player", "name": "OnMove", "value": [0, -1]},)"
        R"({"at": 7.2, "action": "message", "object": "Player", "name": "OnMove", "value": [0, 0]},)" +
        at(grab, "7.5") + R"(,{"at": 8.5, "action": "click", "object": ")" + kHud + R"(MobileLayout/RollButton"}]})";
    bool rolled = false;
    const SceneRun run = RunScene(kCourseSceneName, 9.5, scenario, [&](engine::Engine& engine) {
        const engine::GameObject* player = engine.FindWithTag("Player");
        const auto* scheduler = player != nullptr ? player->GetComponent<Vellotrix::AbilityScheduler>() : nullptr;
        if (scheduler != nullptr && dynamic_cast<const Vellotrix::Abilities::Roll*>(scheduler->CurrentAbility()) != nullptr)
            rolled = true;
        return true;
    });
    ASSERT_TRUE(run.ok) << run.error;
    std::vector<std::string> pushes;
    for (const nlohmann::json& line : run.lines)
        if (line["kind"] == "traversal" && line["ability"] == "push") pushes.push_back(line["event"]);
    EXPECT_EQ(pushes, (std::vector<std::string>{"start", "stop"}));
    EXPECT_TRUE(rolled) << "the roll button rolls the player";
}

}  // namespace
}  // namespace apps
