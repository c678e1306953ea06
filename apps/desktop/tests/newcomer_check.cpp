// A newcomer's first two minutes in the desktop window (tests/newcomer_session.json): each step of
// the economy done from the keys and the mouse. E buys from the belt, the slot's money is collected
// by walking onto it, E sells and steals; R starts no slap while a figure is carried; a bot's slap
// takes the carried figure back; the left mouse button slaps; Tab frees the cursor and the mouse
// rebirths from the HUD's own button. The last frame shows the game after the rebirth.
//
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/scenario_run.h"
#include "apps/desktop/tests/timeline_file.h"
#include "apps/desktop/tests/xvfb_program.h"

namespace {

// The rebirth is pressed at 110.5 s; its toast is still up at frame 6730.
constexpr int kLastFrame = 6730;
// The left mouse button goes down at 94.5 s; R was pressed before it, while carrying.
constexpr double kMouseSlapTime = 94.5;

long long ProbeGold(const std::map<std::string, nlohmann::json>& probes, const std::string& label) {
    const auto found = probes.find(label);
    return found == probes.end() ? -1 : found->second.value("gold", -1LL);
}

bool ProbeCursorLocked(const std::map<std::string, nlohmann::json>& probes, const std::string& label) {
    const auto found = probes.find(label);
    return found != probes.end() && found->second.value("cursor_locked", false);
}

}  // namespace

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_newcomer_check", {{"--scenario", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenario = options.Path("--scenario");
    const std::filesystem::path& out = options.out();
    apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    const apps::tests::ScenarioRun run =
        apps::tests::PlayScenario(display, out, "newcomer", "Game", scenario, kLastFrame, "--log-level warning");
    checks.Expect(run.ran, "the session plays to its last frame (no action failed)");

    const std::vector<nlohmann::json>& timeline = run.timeline;
    int playerBase = -1;
    bool bought = false, collected = false, sold = false, locked = false, stealStarted = false;
    bool slappedBack = false, slapped = false, rebirthShown = false, reborn = false, walkFailed = false;
    bool slapWhileCarrying = false;
    for (const nlohmann::json& event : timeline) {
        const std::string kind = event.value("kind", "");
        if (kind == "draw" && playerBase < 0) playerBase = event.value("player_base", -1);
        const bool own = playerBase >= 0;
        if (kind == "purchase" && own && event.value("from", 0) == -1 && event.value("to", -2) == playerBase)
            bought = true;
        if (kind == "income_collected" && own && event.value("base", -2) == playerBase &&
            event.value("amount", 0LL) > 0)
            collected = true;
        if (kind == "sale" && own && event.value("base", -2) == playerBase && event.value("credited", 0LL) > 0)
            sold = true;
        if (kind == "lock" && own && event.value("base", -2) == playerBase && event.value("type", "") == "free")
            locked = true;
        if (kind == "carry" && event.value("event", "") == "start") stealStarted = true;
        if (kind == "carry" && event.value("event", "") == "dropped") slappedBack = true;
        if (kind == "analytics" && event.value("name", "") == "attack") {
            if (event.value("time", 0.0) < kMouseSlapTime) slapWhileCarrying = true;
            else slapped = true;
        }
        if (kind == "screen" && event.value("class", "") == "RebirthOfferUI" && event.value("event", "") == "shown")
            rebirthShown = true;
        if (kind == "toast" && event.value("text", "") == "Rebirth Success!") reborn = true;
        if (kind == "pilot" && event.value("event", "") == "failed") walkFailed = true;
    }
    const std::map<std::string, nlohmann::json> probes = apps::tests::ProbesByLabel(timeline);

    checks.Expect(playerBase >= 0, "the game drew the player's base");
    checks.Expect(!walkFailed, "every walk reached its place");
    checks.Expect(bought, "E bought a belt figure for the player's base");
    checks.Expect(ProbeGold(probes, "bought") < ProbeGold(probes, "at_belt"), "the purchase took its price");
    checks.Expect(collected, "walking onto the slot collected its money");
    checks.Expect(sold, "E sold the figure for gold");
    checks.Expect(locked, "the free lock pad locked the player's base");
    checks.Expect(stealStarted, "E took a figure from a bot's base");
    checks.Expect(slappedBack, "a bot's slap took the carried figure back");
    checks.Expect(!slapWhileCarrying, "R started no slap while a figure was carried");
    checks.Expect(slapped, "the left mouse button slapped");
    checks.Expect(!ProbeCursorLocked(probes, "rebirth_screen"), "Tab freed the cursor for the rebirth screen");
    checks.Expect(rebirthShown, "the HUD's Rebirth button opened the rebirth screen");
    checks.Expect(reborn, "the rebirth screen's button rebirthed");
    checks.Expect(ProbeCursorLocked(probes, "reborn"), "the cursor is captured again after the rebirth");
    std::cout << (checks.failed() ? "newcomer check FAILED" : "newcomer check passed") << " (" << out.string()
              << ")\n";
    return checks.failed() ? 1 : 0;
}
