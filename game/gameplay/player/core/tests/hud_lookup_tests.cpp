// Finding the HUD in the screen registry: the "InGameUI" screen first, any screen with the
// prompt and the buttons otherwise, nothing when no screen offers both.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"
#include "game/ui/hud/hud_actions.h"
#include "game/gameplay/player/core/hud_lookup.h"
#include "game/ui/hud/interact_prompt.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using UI::ScreenTemplate;

// Offers both interfaces the lookup asks for, so the two screens derived from it differ only in
// their class name. The prompt calls do nothing and the three buttons share one action, because
// the test only checks which component is found.
template <class Self, UI::ScreenClassName Name>
class PromptScreen : public UI::ScreenUIOf<Self, Name>, public IInteractPrompt, public IHudActions {
public:
    using UI::ScreenUIOf<Self, Name>::ScreenUIOf;
    void PromptInteract(const std::string&, engine::Vector3, Mechanic::Interact::InteractUIType) override {}
    void CloseInteractUI() override {}
    HudAction& onInteract() override { return action_; }
    HudAction& onAttack() override { return action_; }
    HudAction& onJump() override { return action_; }

private:
    HudAction action_;
};

class Hud final : public PromptScreen<Hud, "InGameUI"> {
public:
    using PromptScreen::PromptScreen;
};
class OtherPromptScreen final : public PromptScreen<OtherPromptScreen, "OtherPromptScreen"> {
public:
    using PromptScreen::PromptScreen;
};
class PlainScreen final : public UI::ScreenUIOf<PlainScreen, "PlainScreen"> {
public:
    using ScreenUIOf::ScreenUIOf;
};

class HudLookup : public ::testing::Test {
protected:
    HudLookup() : engine(Config()), ui(engine.AddModule<engine::UiModule>(engine)) {
        UI::RegisterScreenTemplate<Hud>(engine);
        UI::RegisterScreenTemplate<OtherPromptScreen>(engine);
        UI::RegisterScreenTemplate<PlainScreen>(engine);
    }
    ~HudLookup() override {
        // The objects go while the engine and its UI module are still alive; the members
        // themselves are destroyed after this body.
        engine.DestroyAllObjects();
        std::error_code code;
        // The overload with an error code is used so that a failed removal cannot throw out of a
        // destructor.
        std::filesystem::remove_all(folder, code);
    }

    engine::EngineConfig Config() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string. When it fails, the folder stays empty and so does the assets root.
        std::string pattern = (std::filesystem::temp_directory_path() / "snorf-player-hud-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
        engine::EngineConfig config;
        config.assetsRoot = folder;  // no screen assets: only the screens given here
        return config;
    }

    void CreateRegistry(std::vector<ScreenTemplate> screens) {
        engine::GameObject& root = engine.CreateGameObject("MasterUI");
        root.AddComponent<engine::Canvas>();
        UI::StretchToParent(root);
        // The parent of the screens is made before the MasterUI component, whose layout needs its
        // handle.
        engine::GameObject& parent = engine.CreateGameObject("Screens", &root.transform());
        UI::StretchToParent(parent);
        root.AddComponent<UI::MasterUI>(UI::MasterUI::Layout{parent.handle(), {}, std::move(screens)});
    }

    // Must stay declared before the engine: Config() runs in the engine's initializer and assigns
    // this path, which has to be constructed by then.
    std::filesystem::path folder;
    engine::Engine engine;
    engine::UiModule& ui;
};

TEST_F(HudLookup, PrefersTheInGameScreenThenAnyScreenWithPromptAndButtons) {
    struct Case {
        const char* name;
        std::vector<ScreenTemplate> screens;
        const char* expected;  // the found screen's object name; empty: none
    };
    const ScreenTemplate other{"", "Other", "OtherPromptScreen", false, 0};
    const ScreenTemplate hud{"", "Hud", "InGameUI", false, 1};
    const ScreenTemplate plain{"", "Plain", "PlainScreen", false, 2};
    // The first case lists "Other" ahead of "Hud", so a lookup that merely took the first screen
    // with both parts would return "Other" and fail.
    const Case cases[] = {
        {"the in-game screen among others", {other, hud, plain}, "Hud"},
        {"only another screen with both", {plain, other}, "Other"},
        {"no screen with both", {plain}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateRegistry(c.screens);
        const engine::Component* found = FindPlayerHud();
        // Finding nothing is mapped to an empty name, which is what the third case expects.
        EXPECT_EQ(found != nullptr ? found->gameObject().name() : std::string(), c.expected);
        // Clears this case's registry, so the next lookup sees only its own screens and the check
        // after the loop sees none.
        engine.DestroyAllObjects();
    }
    EXPECT_EQ(FindPlayerHud(), nullptr) << "no registry, no HUD";
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
