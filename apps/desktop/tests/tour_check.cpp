// The screens tour of assets/scenarios/ played in the desktop window, where the rewarded advert
// waits for a person to close it: the scenario closes it from its close button and plays on to
// the rebirth, with both purchases and no failed action.
//
// Exit codes: 0 all checks passed, 1 a check failed, 77 no xvfb-run (the test is skipped).

#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/desktop/tests/scenario_run.h"
#include "apps/desktop/tests/xvfb_program.h"

int main(int argc, char** argv) {
    const apps::tests::CheckOptions options(argc, argv, "desktop_tour_check", {{"--scenario", "FILE"}});
    if (!options.complete()) return 1;
    const std::filesystem::path scenario = options.Path("--scenario");
    const std::filesystem::path& out = options.out();
    apps::tests::XvfbProgram display(options.program(), 1280, 720);
    if (!display.available()) return apps::tests::kSkipped;
    apps::tests::Checks checks;

    // The rebirth is pressed at 31 s; 2000 frames at 60 a second run past it.
    const apps::tests::ScenarioRun run = apps::tests::PlayScenario(display, out, "tour", "Game", scenario, 2000);
    checks.Expect(run.ran, "the tour plays to its end (no action failed)");

    int purchases = 0;
    bool rebirth = false;
    bool rewardedClosed = false;
    for (const nlohmann::json& event : run.timeline) {
        const std::string kind = event.value("kind", "");
        if (kind == "toast" && event.value("text", "") == "Buy success!!") ++purchases;
        if (kind == "toast" && event.value("text", "") == "Rebirth Success!") rebirth = true;
        if (kind == "advert" && event.value("event", "") == "hidden" && event.value("format", "") == "rewarded")
            rewardedClosed = true;
    }
    checks.Expect(rewardedClosed, "the rewarded advert was closed");
    checks.Expect(purchases == 2, "both skins were bought (" + std::to_string(purchases) + ")");
    checks.Expect(rebirth, "the rebirth succeeded");
    std::cout << (checks.failed() ? "tour check FAILED" : "tour check passed") << " (" << out.string() << ")\n";
    return checks.failed() ? 1 : 0;
}
