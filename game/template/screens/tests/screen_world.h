#pragma once
// A headless template shell for tests: an engine whose assets root is a fresh temporary folder
// (each test writes exactly the screen assets it needs, plus the popup animator), the UI module
// and a pointer driver, the run's log lines and timeline, and small screen classes that write
// every hook into a journal and whose transitions last as long as the test says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/ui_module.h"
#include "game/template/screens/screen_manager.h"
#include "game/testing/temp_folder.h"
#include "game/testing/timeline_capture.h"

namespace ScreenMgr::Tests {

using Journal = std::vector<std::string>;

// Writes "<object name>.<hook>" for OnShow, OnHide, and the ends of its transitions ("in", "out").
// Its transitions last inSeconds and outSeconds of real time (0: they end at once).
class JournalScreen : public ScreenOf<JournalScreen, "Tests.JournalScreen"> {
public:
    using ScreenOf::ScreenOf;

    Journal* journal = nullptr;
    float inSeconds = 0.0f;
    float outSeconds = 0.0f;
    bool throwOnShow = false;

    void OnShow() override;
    void OnHide() override { Note("OnHide"); }
    void OnAnimationIn() override { EndTransition(true, inSeconds); }
    void OnAnimationOut() override { EndTransition(false, outSeconds); }

    void Note(const std::string& what) const;

private:
    // Ends the transition after `seconds` of real time, or at once.
    void EndTransition(bool in, float seconds);
};

// A class derived from the journal screen, and one no asset uses.
class DerivedScreen final : public ScreenOf<DerivedScreen, "Tests.DerivedScreen", JournalScreen> {
public:
    using ScreenOf::ScreenOf;
};
class UnlistedScreen final : public ScreenOf<UnlistedScreen, "Tests.UnlistedScreen"> {
public:
    using ScreenOf::ScreenOf;
};

class ScreenWorld : public ::testing::Test {
protected:
    ScreenWorld();
    ~ScreenWorld() override;

    // assets/template/Resources/Screens/<key>.json of that class with those members; returns the
    // path a screen list names it by.
    std::string AddScreen(const std::string& key, const std::string& className = "Tests.JournalScreen",
                          const nlohmann::json& members = nlohmann::json::object()) const;
    // A manager on its canvas with those paths (every one of them, with the message popup's).
    ScreenManager& CreateManager(std::vector<std::string> paths, std::string defaultScreen = {});

    // Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds);
    // Frames until `condition` holds, at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0);

    // "shown A", "hidden B", ... from the timeline's screen events.
    std::vector<std::string> ScreenEvents() const;
    std::vector<std::string> Errors() const { return logs.TextsAt(engine::LogLevel::Error); }
    // The showing screens' object names, in the order they were shown.
    std::vector<std::string> Showing() const;
    // The manager's screen objects (created, not yet destroyed) in sibling order.
    std::vector<std::string> Children() const;

    Journal journal;
    game_testing::TempFolder assets;
    engine::CapturingLogSink logs;
    std::vector<engine::TimelineEvent> timeline;
    engine::Engine engine;
    engine::UiModule& ui;
    engine::PointerDriver driver;
    float inSeconds = 0.0f;
    float outSeconds = 0.0f;
    ScreenManager* manager = nullptr;

private:
    game_testing::TimelineCapture timelineCapture_{engine, timeline};
};

}  // namespace ScreenMgr::Tests
