#pragma once
// A small world for the template game's tests: the analytics, attribution, review and advert
// services on the stand-in SDKs (scripted by the test's JSON, the advert SDK started), and a
// screen opener that only records what the controllers open. Frames are 20 ms.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "game/services/analytics/tests/services_test_support.h"
#include "game/template/game_flow/ui_manager_interface.h"

namespace template_test {

inline constexpr std::int64_t kStartUnixSeconds = 1'800'000'000;

// Records each screen opened or hidden by its key ("GameWinScreen", "-LoadingIngameScreen").
class RecordingScreens final : public engine::Component, public MainGame::Controllers::Interfaces::IUIManager {
public:
    explicit RecordingScreens(engine::GameObject& owner) : engine::Component(owner) {}
    void OpenGameWin() override { calls.emplace_back("GameWinScreen"); }
    void OpenGameLose() override { calls.emplace_back("GameLoseScreen"); }
    void OpenRateDialog() override { calls.emplace_back("RateMeDialog"); }
    void OpenLoadingIngameScreen() override {
        calls.emplace_back("LoadingIngameScreen");
        loadingShown = true;
    }
    void HideLoadingIngameScreen() override {
        calls.emplace_back("-LoadingIngameScreen");
        loadingShown = false;
    }
    std::vector<std::string> calls;
    bool loadingShown = false;
};

// Remote values for quick adverts that may show at once and return adverts on: "resume_ads" on,
// no interval, no frame-rate floor; `remote` adds to them. `scripts` adds SDK script sections.
nlohmann::json QuickAdvertScripts(const nlohmann::json& remote = nlohmann::json::object(),
                                  const nlohmann::json& scripts = nlohmann::json::object());

struct TemplateWorld : services_test::World {
    explicit TemplateWorld(const nlohmann::json& scripts = QuickAdvertScripts());
    ~TemplateWorld();
    TemplateWorld(const TemplateWorld&) = delete;
    TemplateWorld& operator=(const TemplateWorld&) = delete;

    // Loads the interstitial, rewarded advert and banners and waits for them.
    void LoadAdverts();
    // The application goes to the background for `awayMillis` and comes back.
    void LeaveAndReturn(std::int64_t awayMillis = 100);
    std::size_t InterstitialShows() const;
    std::size_t AppOpenShows() const;
    // The calls the advert facade got of a mediation SDK's banner kind ("ShowBanner", ...).
    std::size_t MediationCalls(const std::string& name) const;

    std::int64_t unixSeconds = kStartUnixSeconds;
    RecordingScreens* screens = nullptr;
};

}  // namespace template_test
