#pragma once
// A headless game UI for tests: an engine whose assets root is a fresh temporary folder (so each
// test writes exactly the screen assets it needs), the UI module and a pointer driver, the log
// lines and timeline events of the run, and small screen classes that write every hook they
// receive into a journal.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/ui_module.h"
#include "game/testing/temp_folder.h"
#include "game/testing/timeline_capture.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::UI::Tests {

using Journal = std::vector<std::string>;

using TempFolder = game_testing::TempFolder;

// Writes "<object name>.<hook>" for Init, OnShow and OnHide.
template <class Self, ScreenClassName Name, class Parent = ScreenUI>
class JournalScreen : public ScreenUIOf<Self, Name, Parent> {
public:
    using ScreenUIOf<Self, Name, Parent>::ScreenUIOf;

    void Init() override { Note("Init"); }
    void OnShow() override {
        ScreenUI::OnShow();
        Note("OnShow");
    }
    void OnHide() override { Note("OnHide"); }

    Journal* journal = nullptr;

private:
    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(this->gameObject().name() + "." + hook);
    }
};

class HudScreen final : public JournalScreen<HudScreen, "HudScreen"> {
public:
    using JournalScreen::JournalScreen;
};
class CollectionScreen final : public JournalScreen<CollectionScreen, "CollectionScreen"> {
public:
    using JournalScreen::JournalScreen;
};
class ShopScreen final : public JournalScreen<ShopScreen, "ShopScreen"> {
public:
    using JournalScreen::JournalScreen;
};
class RatingScreen final : public JournalScreen<RatingScreen, "RatingScreen"> {
public:
    using JournalScreen::JournalScreen;
};
// A screen class that others extend.
class OfferScreen : public JournalScreen<OfferScreen, "OfferScreen"> {
public:
    using JournalScreen::JournalScreen;
};
class LockOfferScreen final : public JournalScreen<LockOfferScreen, "LockOfferScreen", OfferScreen> {
public:
    using JournalScreen::JournalScreen;
};
// A class no template builds.
class UnbuiltScreen final : public ScreenUIOf<UnbuiltScreen, "UnbuiltScreen"> {
public:
    using ScreenUIOf::ScreenUIOf;
};

class UiWorld : public ::testing::Test {
protected:
    UiWorld();
    ~UiWorld() override;

    // assets/UI/<file>.json describing one screen.
    void AddScreenAsset(const std::string& file, const std::string& name, const std::string& className, bool modal,
                        int priority) const;
    // The registry, from its template; every screen class above has its template registered.
    MasterUI& CreateRegistry(std::vector<ScreenTemplate> givenScreens = {});

    // The screen object of that name under the registry.
    engine::GameObject& ScreenObject(const std::string& name) const;
    ScreenUI& Screen(const std::string& name) const;
    bool Active(const std::string& name) const { return ScreenObject(name).activeSelf(); }

    // Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds);

    // "shown HudScreen", "hidden ShopScreen", ... from the timeline's screen events.
    std::vector<std::string> ScreenEvents() const;
    std::vector<std::string> Errors() const { return logs.TextsAt(engine::LogLevel::Error); }

    Journal journal;
    TempFolder assets;
    engine::CapturingLogSink logs;
    std::vector<engine::TimelineEvent> timeline;
    engine::Engine engine;
    engine::UiModule& ui;
    engine::PointerDriver driver;

private:
    game_testing::TimelineCapture timelineCapture_{engine, timeline};
};

}  // namespace Game01::Scripts::UI::Tests
