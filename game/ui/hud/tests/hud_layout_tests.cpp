// The HUD's layout at the window sizes players use: every element lies inside the window, no two
// elements that take the pointer overlap, the edge elements keep to their edges, an interaction
// tag near the window's edge still shows its whole prompt, and a banner advert at the bottom
// covers none of the controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/render_list.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/hud/interact_ui_type.h"
#include "game/services/ads/ad_service.h"
#include "game/testing/held_ads.h"
#include "game/ui/hud/tests/hud_test_world.h"
#include "game/ui/toast/toast_ui_script.h"
#include "sdk/ads/ad_view_size.h"

namespace Game01::Scripts::UI::InGame::Tests {
namespace {

using Mechanic::Interact::InteractUIType;

struct WindowSize {
    float width;
    float height;
};

class HudLayout : public HudWorld, public ::testing::WithParamInterface<WindowSize> {
protected:
    // Everything that can be on screen at once: the interact button, a tag, the hint and the
    // developer-panel button.
    InGameUI& ShowEverything() {
        ui.SetScreenSize({GetParam().width, GetParam().height});
        InGameUI& hud = ShowHud();
        hud.tutorial->SetActive(true);
        hud.cheatBtn->SetActive(true);
        hud.PromptInteract("Press [E] to Buy", {0.0f, 0.0f, 5.0f}, InteractUIType::Buy);
        Frame();
        return hud;
    }
};

std::string Describe(const engine::UiRect& r) {
    std::ostringstream text;
    text << std::fixed << '(' << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ')';
    return text.str();
}

constexpr float kPixel = 0.5f;

bool Inside(const engine::UiRect& r, WindowSize window) {
    return r.x >= -kPixel && r.y >= -kPixel && r.xMax() <= window.width + kPixel && r.yMax() <= window.height + kPixel;
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() - kPixel && b.x < a.xMax() - kPixel && a.y < b.yMax() - kPixel && b.y < a.yMax() - kPixel;
}

// Every element inside the window and no two controls overlapping; the controls, for more checks.
std::vector<const engine::GameObject*> ExpectInsideAndApart(const InGameUI& hud, WindowSize window,
                                                           std::size_t fewestControls = 14) {
    std::vector<const engine::GameObject*> controls;
    for (const engine::RectTransform* rect : hud.gameObject().GetComponentsInChildren<engine::RectTransform>()) {
        const engine::UiRect placed = rect->screenRect();
        EXPECT_TRUE(Inside(placed, window)) << rect->gameObject().name() << " at " << Describe(placed);
        const auto* graphic = rect->gameObject().GetComponent<engine::Graphic>();
        if (graphic != nullptr && graphic->raycastTarget() && rect->gameObject().name() != "InGameUI")
            controls.push_back(&rect->gameObject());
    }
    EXPECT_GE(controls.size(), fewestControls) << "the game's: stick, three actions, four moves, six menu buttons";
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const engine::UiRect a = controls[i]->GetComponent<engine::RectTransform>()->screenRect();
            const engine::UiRect b = controls[j]->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_FALSE(Overlap(a, b)) << controls[i]->name() << " " << Describe(a) << " overlaps "
                                        << controls[j]->name() << " " << Describe(b);
        }
    return controls;
}

TEST_P(HudLayout, EveryElementLiesInsideTheWindowAndNoTwoControlsOverlap) {
    ExpectInsideAndApart(ShowEverything(), GetParam());
}

// The course's HUD: stick, jump, grab, use, four moves and the settings.
TEST_P(HudLayout, WithoutTheEconomyTheControlsLieInsideTheWindowAndApart) {
    InGameUI& hud = ShowEverything();
    hud.ShowEconomy(false);
    Frame();
    ExpectInsideAndApart(hud, GetParam(), 9);
}

TEST_P(HudLayout, TheLayoutScalesWithTheWindowAndKeepsEdgeElementsAtTheirEdges) {
    const InGameUI& hud = ShowEverything();
    const WindowSize window = GetParam();
    const float scale = window.width / 1280.0f;
    const auto placed = [&](std::string_view part) {
        return engine.Find(PathOf(part))->GetComponent<engine::RectTransform>()->screenRect();
    };
    // The attack button is 160 units across, 40 in from the right and 50 up from the bottom.
    const engine::UiRect attack = placed(HudPaths::kAttackButton);
    EXPECT_NEAR(attack.width, 160.0f * scale, 0.1f);
    EXPECT_NEAR(window.width - attack.xMax(), 40.0f * scale, 0.1f);
    EXPECT_NEAR(attack.y, 50.0f * scale, 0.1f);
    const engine::UiRect gold = placed("GoldPanel");
    EXPECT_NEAR(gold.x, 20.0f * scale, 0.1f);
    EXPECT_NEAR(window.height - gold.yMax(), 17.0f * scale, 0.1f);
    const std::string prompt = hud.tagInteractUI->showTxt->text();
    EXPECT_EQ(prompt, "Press [E] to Buy") << "texts stay as the game gives them";
}

TEST_P(HudLayout, ATagAtTheWindowsEdgeIsMovedInsideIt) {
    InGameUI& hud = ShowEverything();
    const WindowSize window = GetParam();
    // Far to the left of the camera's view, and high above it.
    for (const engine::Vector3 point : {engine::Vector3{-3.2f, 0.0f, 5.0f}, engine::Vector3{3.2f, 2.6f, 5.0f}}) {
        hud.PromptInteract("Press [E] to Buy Steal", point, InteractUIType::Steal);
        const engine::UiRect tag = hud.tagInteractUI->gameObject().GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(Inside(tag, window)) << Describe(tag);
    }
}

// The controls and the gold panel keep the world's name tags and signs out from under them; the
// interaction tag (placed over the world on purpose) and the hint do not, nor do the controls
// while "HideUI" has made them transparent.
TEST_P(HudLayout, NoWorldLabelIsDrawnUnderTheControlsOrTheGold) {
    ShowEverything();
    struct Part {
        const char* object;
        bool keepsLabelsOut;
    };
    const std::vector<Part> parts = {
        {"MoveStick", true},        {"Knob", false},       {"JumpButton", true},     {"AttackButton", true},
        {"InteractButton", true},   {"CrouchButton", true}, {"AimButton", true},     {"ShopButton", true},
        {"RebirthButton", true},    {"CheatButton", true}, {"GoldPanel", true},      {"TagInteract", false},
        {"Tutorial", false},
    };
    const engine::RenderList list = ui.BuildRenderList();
    for (const Part& part : parts) {
        const engine::DrawCommand* command = list.Find(part.object);
        ASSERT_NE(command, nullptr) << part.object;
        ASSERT_NE(command->rect(), nullptr) << part.object;
        EXPECT_EQ(command->rect()->keepsWorldLabelsOut, part.keepsLabelsOut) << part.object;
    }
    Observer::Instance().Notify(Tool::ObserverKey::HideUI);
    EXPECT_FALSE(ui.BuildRenderList().Find("JumpButton")->rect()->keepsWorldLabelsOut) << "transparent";
}

// A toast shown while the first-run hint is up: the toast's line and its dark glow stay clear of
// the hint, so both can be read.
TEST_P(HudLayout, AToastStaysClearOfTheFirstRunHint) {
    ShowEverything();
    const engine::UiRect hint = engine.Find(PathOf("Tutorial"))->GetComponent<engine::RectTransform>()->screenRect();
    for (const char* text : {"Your base is locked", "Rebirth Success!"}) {
        QuenzoLibs::ToastUI::ToastUIScript::ShowToast(text, 0.0f);
        Frame();
        const engine::GameObject& toast = QuenzoLibs::ToastUI::ToastUIScript::Instance->gameObject();
        for (const char* part : {"Container/Glow", "Container/Content"}) {
            const engine::Transform* found = toast.transform().Find(part);
            ASSERT_NE(found, nullptr) << part;
            const engine::UiRect placed = found->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(placed, GetParam())) << text << ": " << part << " at " << Describe(placed);
            EXPECT_FALSE(Overlap(placed, hint))
                << text << ": " << part << " " << Describe(placed) << " overlaps the hint " << Describe(hint);
        }
    }
}

// A banner advert at the bottom of the window: the controls stand above it, all moved up alike,
// and go back to their places when it goes; the menu down the right edge stays where it is.
class HudLayoutWithBanner : public HudLayout {
protected:
    HudLayoutWithBanner() {
        ads_ = &engine.CreateGameObject("Ads").AddComponent<game_testing::HeldAds>();
        MainGame::Services::AdsService::AdService::instance =
            engine::MakeHandle(*ads_).As<MainGame::Services::AdsService::IAdService>();
    }
    ~HudLayoutWithBanner() override { MainGame::Services::AdsService::AdService::instance = {}; }
    void SetBanner(float height) {
        ads_->bottomBannerHeight = height;
        Frame();
    }
    engine::UiRect Placed(std::string_view part) {
        return engine.Find(PathOf(part))->GetComponent<engine::RectTransform>()->screenRect();
    }

private:
    game_testing::HeldAds* ads_ = nullptr;
};

TEST_P(HudLayoutWithBanner, TheControlsStandAboveTheBannerAndComeBackWhenItGoes) {
    const InGameUI& hud = ShowEverything();
    const WindowSize window = GetParam();
    const std::vector<std::string_view> parts{HudPaths::kMoveStick, HudPaths::kJumpButton, HudPaths::kAttackButton,
                                              HudPaths::kInteractButton, HudPaths::kRebirthButton};
    std::vector<engine::UiRect> before;
    for (const std::string_view part : parts) before.push_back(Placed(part));

    SetBanner(sdk::kAdaptiveBannerHeight);
    const std::vector<const engine::GameObject*> controls = ExpectInsideAndApart(hud, window);
    for (const engine::GameObject* control : controls) {
        const engine::UiRect placed = control->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(placed.y, sdk::kAdaptiveBannerHeight - kPixel) << control->name() << " at " << Describe(placed);
    }
    const float lift = Placed(HudPaths::kMoveStick).y - before[0].y;
    EXPECT_GE(lift, 0.0f);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        EXPECT_NEAR(Placed(parts[i]).y - before[i].y, lift, 0.01f) << parts[i] << " moved apart from the stick";
    EXPECT_NEAR(Placed(HudPaths::kRebirthButton).y, before.back().y, 0.01f) << "the menu keeps to the top";
    EXPECT_NEAR(Placed(HudPaths::kAttackButton).width, before[2].width, 0.01f) << "the controls keep their size";

    SetBanner(0.0f);
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_NEAR(Placed(parts[i]).y, before[i].y, 0.01f) << parts[i] << " did not come back";
    EXPECT_EQ(hud.controlsLift(), 0.0f);
}

// The lift is worked out again only when the window, the banner or the controls change: each of
// those changes still moves the controls to just clear the banner, and coming back to the first
// window and banner gives the first layout again.
TEST_P(HudLayoutWithBanner, TheLiftFollowsEveryChangeOfTheWindowAndOfTheBanner) {
    InGameUI& hud = ShowEverything();
    const WindowSize window = GetParam();
    const WindowSize other = window.width == 1280.0f ? WindowSize{800, 600} : WindowSize{1280, 720};
    const auto lowestControl = [&] {
        float lowest = window.width + window.height;
        for (const engine::Transform* child : hud.mobileLayout->transform().children())
            lowest = std::min(lowest, child->gameObject().GetComponent<engine::RectTransform>()->screenRect().y);
        return lowest;
    };
    const auto placements = [&] {
        std::vector<engine::UiRect> placed;
        for (const engine::Transform* child : hud.mobileLayout->transform().children())
            placed.push_back(child->gameObject().GetComponent<engine::RectTransform>()->screenRect());
        return placed;
    };
    SetBanner(sdk::kAdaptiveBannerHeight);
    const std::vector<engine::UiRect> first = placements();
    const float firstLift = hud.controlsLift();
    ASSERT_GT(firstLift, 0.0f) << "a banner this tall reaches the controls";

    struct Step {
        const char* what;
        WindowSize window;
        float banner;
    };
    for (const Step& step : {Step{"a taller banner", window, 2.0f * sdk::kAdaptiveBannerHeight},
                             Step{"another window", other, 2.0f * sdk::kAdaptiveBannerHeight},
                             Step{"a shorter banner in it", other, 1.5f * sdk::kAdaptiveBannerHeight}}) {
        ui.SetScreenSize({step.window.width, step.window.height});
        SetBanner(step.banner);
        Frame();
        EXPECT_NEAR(lowestControl(), step.banner, kPixel) << step.what << ": the lowest control just clears the banner";
    }

    ui.SetScreenSize({window.width, window.height});
    SetBanner(sdk::kAdaptiveBannerHeight);
    Frame();
    EXPECT_NEAR(hud.controlsLift(), firstLift, 0.01f);
    const std::vector<engine::UiRect> again = placements();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(again[i].x, first[i].x, 0.01f) << Describe(again[i]) << " was " << Describe(first[i]);
        EXPECT_NEAR(again[i].y, first[i].y, 0.01f) << Describe(again[i]) << " was " << Describe(first[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutWithBanner,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const auto& test) {
                             return std::to_string(static_cast<int>(test.param.width)) + "x" +
                                    std::to_string(static_cast<int>(test.param.height));
                         });

INSTANTIATE_TEST_SUITE_P(Windows, HudLayout,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1280, 720}, WindowSize{1920, 1080},
                                           WindowSize{2560, 1440}),
                         [](const auto& test) {
                             return std::to_string(static_cast<int>(test.param.width)) + "x" +
                                    std::to_string(static_cast<int>(test.param.height));
                         });

}  // namespace
}  // namespace Game01::Scripts::UI::InGame::Tests
