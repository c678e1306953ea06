#pragma once
// A headless game UI for the developer tools' tests: platform input and the UI module with the
// recording immediate-mode backend on a 1280 x 720 screen; the screen registry with the HUD and
// the developer panel; the profile owner; the analytics service and the toast on their stand-in
// SDKs; and the console (code "8416") with the game's gold entry.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/ui_module.h"
#include "game/data/save_data_manager.h"
#include "game/testing/temp_folder.h"
#include "game/tools/cheats/cheat_code.h"
#include "game/tools/cheats/cheat_ui.h"
#include "game/ui/hud/in_game_ui.h"
#include "sdk/scripts/scripted_sdks.h"

namespace QTZModules::Tests {

enum class Corner : std::uint8_t { TopLeft, TopRight, BotLeft, BotRight, Middle };

class CheatWorld : public ::testing::Test {
protected:
    static constexpr std::string_view kCode = "8416";
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit CheatWorld(std::optional<std::string_view> code = kCode);
    ~CheatWorld() override;

    // A press and release of the mouse's left button (or of a finger), one frame each.
    void TapAt(engine::Vector2 position, bool touch = false);
    void Tap(Corner corner, bool touch = false);
    void TapTimes(Corner first, Corner second, int taps);
    // Types the code into the code screen, reached as template wiring reaches it.
    void TypeCode(std::string_view typed);
    void Frame() { engine.StepSeconds(kFrameSeconds); }

    static engine::Vector2 PointOf(Corner corner);
    CheatCode& Console() const { return *console_; }
    Game01::Scripts::UI::InGame::InGameUI& Hud() const;
    Game01::Scripts::UI::Cheat::CheatUI& Panel() const;
    Game01::Scripts::Manager::SaveDataManager& Profile() const { return *profile_; }
    // Whether a line of the log holds `text` anywhere.
    bool LogMentions(std::string_view text) const;

    // Declared first: it sees every line, the teardown's included.
    engine::CapturingLogSink log;
    game_testing::TempFolder assets;
    engine::Engine engine;
    sdk::ScriptedSdks sdks;
    engine::InputModule& input;
    engine::UiModule& ui;
    engine::RecordingImmediateUi& recorder;
    engine::PointerDriver driver;

private:
    Game01::Scripts::Manager::SaveDataManager* profile_ = nullptr;
    CheatCode* console_ = nullptr;
};

}  // namespace QTZModules::Tests
