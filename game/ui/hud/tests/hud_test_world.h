#pragma once
// A headless game UI for the HUD's tests: platform input, the UI module and a pointer driver; the
// screen registry with the HUD, stand-ins for the screens its buttons open and a second main
// screen to hide it behind (their assets are written to a fresh assets folder); the profile owner
// with a two-step rebirth table; the toast; the analytics service on its stand-in SDK; and a main
// camera looking down +z from (0, 1, -10).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/ui_module.h"
#include "game/data/save_data_manager.h"
#include "game/testing/temp_folder.h"
#include "game/testing/timeline_capture.h"
#include "game/ui/hud/in_game_ui.h"
#include "game/ui/screen_ui.h"
#include "sdk/scripts/scripted_sdks.h"

namespace Game01::Scripts::UI::InGame::Tests {

using TempFolder = game_testing::TempFolder;

// A modal screen that only has a name: what the HUD's menu buttons open.
template <ScreenClassName Name>
class StandInScreen final : public ScreenUIOf<StandInScreen<Name>, Name> {
public:
    using ScreenUIOf<StandInScreen<Name>, Name>::ScreenUIOf;
};

class HudWorld : public ::testing::Test {
protected:
    HudWorld();
    ~HudWorld() override;

    InGameUI& Hud() const;
    // Shows the HUD through the registry, as the game control does, and runs one frame.
    InGameUI& ShowHud();
    // Replaces the HUD as the main screen by another non-modal one, which hides the HUD.
    void ShowAnotherMainScreen();
    // "MasterUI/Screens/InGameUI/<part>", for the pointer driver.
    static std::string PathOf(std::string_view part);
    bool PartActive(std::string_view part) const;

    void Frame() { engine.StepSeconds(kFrameSeconds); }
    void Run(double seconds);

    // Since the last ClearObservations.
    std::vector<std::string> Toasts() const;
    std::vector<std::string> Analytics() const;
    // "shown ShopUI", from the timeline's screen events.
    std::vector<std::string> ScreenEvents() const;
    void ClearObservations();

    Manager::SaveDataManager& Profile() const { return *profile_; }
    std::string GoldText() const;

    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Declared first: it sees every line, the teardown's included.
    engine::CapturingLogSink log;
    std::vector<engine::TimelineEvent> timeline;
    TempFolder assets;
    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    engine::InputModule& input;
    engine::UiModule& ui;
    engine::PointerDriver driver;
    engine::Camera* camera = nullptr;

private:
    Manager::SaveDataManager* profile_ = nullptr;
    std::size_t timelineSeen_ = 0;
    std::size_t analyticsSeen_ = 0;
    game_testing::TimelineCapture timelineCapture_{engine, timeline};
};

}  // namespace Game01::Scripts::UI::InGame::Tests
