/*
 * Clicks buttons with a simulated pointer, lets set stretches of engine time pass and checks the
 * raised event, the recorded sound calls and the object's scale. A click's sound comes at once and
 * its event 0.1 s later, while the pop started by the release takes 0.3 s. Each expectation
 * therefore holds for the moment reached by the Run calls before it, and changing one duration
 * shifts those after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/audio_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/app/audio/master_audio.h"
#include "game/data/save_data_manager.h"
#include "game/ui/buttons/custom_button.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/buttons/zoom_button.h"
#include "game/ui/tests/ui_test_world.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::Tool {
namespace {

using Manager::MasterAudio;
using Manager::SaveDataManager;
using Manager::SFXType;
using UI::Tests::UiWorld;

// Canvas/Panel/Buy: a button over a panel, with a profile and MasterAudio for its click sound.
class ButtonTest : public UiWorld {
protected:
    ButtonTest() {
        engine::GameObject& services = engine.CreateGameObject("Services");
        services.AddComponent<SaveDataManager>(std::make_shared<const Scriptable::GameCatalogue>());
        audio = &engine::AudioModule::Of(engine);
        engine.CreateGameObject("Audio").AddComponent<MasterAudio>(
            MasterAudio::Entries{{}, {{SFXType::Click, audio->clips().GenerateTone("click", 1000.0f, 0.05f)}}});

        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& panel = engine.CreateGameObject("Panel", &canvas.transform());
        UI::StretchToParent(panel);
        panel.AddComponent<engine::Image>();
        buttonObject = &engine.CreateGameObject("Buy", &panel.transform());
        UI::PlaceInParent(*buttonObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
        buttonObject->AddComponent<engine::Image>();
        button = &buttonObject->AddComponent<MasterButton>();
        // Counts raises of the event the button starts with; a test that replaces that event sees
        // this count stay at 0.
        button->OnClick().AddListener([this] { ++raised; });
        Run(1.0 / 60.0);  // the button starts
    }

    // Counts over the whole recording, so the result is a running total and not the sounds since
    // the last check.
    int ClickSounds() const {
        int sounds = 0;
        for (const engine::AudioCommand& call : audio->recording()->calls())
            if (call.call == engine::AudioCall::PlayOneShot && call.clipName == "click") ++sounds;
        return sounds;
    }
    float Scale() const { return buttonObject->transform().localScale().x; }

    engine::AudioModule* audio = nullptr;
    engine::GameObject* buttonObject = nullptr;
    MasterButton* button = nullptr;
    int raised = 0;
};

// One way of clicking and what must come of it. Both counts are totals once the delay has passed.
struct ClickCase {
    const char* name;
    engine::PointerButton pointerButton;
    bool interactable;
    bool hasSound;
    int raises;
    int sounds;
};

// GoogleTest finds this overload and prints the case's name in its messages instead of the
// struct's bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// Each later row changes one thing from the first: the pointer button, interactable or hasSound.
// The first two kinds of change stop both event and sound, the last only the sound.
const ClickCase kClicks[] = {
    {"left click", engine::PointerButton::Left, true, true, 1, 1},
    {"right click", engine::PointerButton::Right, true, true, 0, 0},
    {"middle click", engine::PointerButton::Middle, true, true, 0, 0},
    {"not interactable", engine::PointerButton::Left, false, true, 0, 0},
    {"without sound", engine::PointerButton::Left, true, false, 1, 0},
};

class ButtonClickTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, RaisesAfterADelaySoundsAtOnceAndAlwaysPopsOnRelease) {
    const ClickCase& c = GetParam();
    button->interactable = c.interactable;
    button->hasSound = c.hasSound;

    driver.ClickPath("Canvas/Panel/Buy", c.pointerButton);
    EXPECT_EQ(ClickSounds(), c.sounds) << "the sound does not wait for the delay";
    // Five frames are about 0.083 s, short of the 0.1 s delay; the sixth reaches it.
    Run(5.0 / 60.0);
    EXPECT_EQ(raised, 0) << "nothing is raised before 0.1 s";
    Run(1.0 / 60.0);
    EXPECT_EQ(raised, c.raises);
    EXPECT_NEAR(Scale(), 1.05f, 0.001f) << "the release pops the button whatever the click did";
    // Long enough to show that neither the event nor the sound comes a second time.
    Run(1.0);
    EXPECT_EQ(raised, c.raises);
    EXPECT_EQ(ClickSounds(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ButtonClickTest, ::testing::ValuesIn(kClicks));

TEST_F(ButtonTest, ThePopGoesToMaxSizeThenMinSizeThenBackLinearly) {
    // Three legs of 0.1 s each: 1 to 1.05, down to 0.95, back to 1. Half way up the first leg, a
    // linear pop stands at 1 + 0.05 / 2 = 1.025.
    button->Popup();
    Run(0.05);
    EXPECT_NEAR(Scale(), 1.025f, 0.005f);
    Run(0.05);
    EXPECT_NEAR(Scale(), 1.05f, 0.005f);
    Run(0.1);
    EXPECT_NEAR(Scale(), 0.95f, 0.005f);
    Run(0.1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTest, TwoQuickClicksRaiseTwice) {
    driver.ClickPath("Canvas/Panel/Buy");
    // Falls within the first click's delay: it must neither cancel nor replace the click that is
    // still waiting.
    driver.ClickPath("Canvas/Panel/Buy");
    Run(0.2);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(ButtonTest, AButtonDeactivatedDuringTheDelayNeverRaisesThatClick) {
    driver.ClickPath("Canvas/Panel/Buy");
    // Deactivation drops the waiting click for good; activating the object again straight away
    // does not bring it back.
    buttonObject->SetActive(false);
    buttonObject->SetActive(true);
    Run(0.5);
    EXPECT_EQ(raised, 0);
}

TEST_F(ButtonTest, DisablingTheButtonPutsItBackToItsNormalSize) {
    button->Popup();
    // Stops at the peak of 1.05, so that the return to 1 on disabling can be seen.
    Run(0.1);
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the pop does not come back";
}

TEST_F(ButtonTest, EffectsSwitchedOffInTheProfileSilenceTheClickButNotTheEvent) {
    // Changed after the button has started, so the setting must be read at the click and not kept
    // from the start.
    SaveDataManager::Global->GetSetting().sfxEnabled = false;
    driver.ClickPath("Canvas/Panel/Buy");
    Run(0.2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(ButtonTest, TheClickEventCanBeReplaced) {
    int replaced = 0;
    engine::UiEvent<> onClick;
    onClick.AddListener([&] { ++replaced; });
    // The old event goes together with its listeners, which is why the fixture's count stays at 0.
    button->SetOnClick(std::move(onClick));
    driver.ClickPath("Canvas/Panel/Buy");
    Run(0.2);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(raised, 0);
}

TEST_F(ButtonTest, APopupAtStartPopsOnTheFirstFrame) {
    engine::GameObject& object = engine.CreateGameObject("Late", &buttonObject->transform().parent()->gameObject().transform());
    MasterButton& late = object.AddComponent<MasterButton>();
    late.isPopupAtStart = true;
    // Adding the component moves nothing yet: the pop waits for the start, so the flag set after
    // creation still counts.
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
    // One frame for the start and 0.1 s for the way up. The tolerance of 0.01 leaves room for one
    // frame of that way, 0.05 / 6 or about 0.008.
    Run(0.1 + 1.0 / 60.0);
    EXPECT_NEAR(object.transform().localScale().x, 1.05f, 0.01f);
}

TEST_F(ButtonTest, ACustomButtonOnlyWritesItsLinesAndStillRaises) {
    CustomBtn::Scripts::CustomButton& custom = buttonObject->AddComponent<CustomBtn::Scripts::CustomButton>();
    // With MasterButton off, a pop or a click sound could only come from CustomButton, which must
    // make neither.
    button->SetEnabled(false);
    int customRaised = 0;
    custom.OnClick().AddListener([&] { ++customRaised; });
    // Leaves only the lines of the coming click for the exact comparison below.
    logs.Clear();

    driver.ClickPath("Canvas/Panel/Buy");
    Run(0.2);
    EXPECT_EQ(customRaised, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(ClickSounds(), 0);
    // The release comes before the click, as with any button.
    EXPECT_THAT(logs.TextsAt(engine::LogLevel::Info),
                ::testing::ElementsAre("RedFlag PressDown!", "RedFlag PopUp!", "RedFlag HasSound!"));
}

TEST_F(UiWorld, AZoomButtonPulsesBetweenItsSizesForever) {
    engine::GameObject& object = engine.CreateGameObject("Offer");
    ZoomButton& zoom = object.AddComponent<ZoomButton>();
    const auto scale = [&] { return object.transform().localScale().x; };
    Run(1.0 / 60.0);
    EXPECT_NEAR(scale(), 1.0f, 0.001f);
    // One way takes 1.2 s, here from 1.0 up to 1.1, and the next run of the same length leads back
    // down.
    Run(1.2);
    EXPECT_NEAR(scale(), 1.1f, 0.001f);
    Run(1.2);
    EXPECT_NEAR(scale(), 1.0f, 0.001f);
    Run(0.6);
    EXPECT_NEAR(scale(), 1.05f, 0.002f) << "in-out easing is half way at half time";

    zoom.maxSize = 2.0f;
    zoom.minSize = 0.5f;
    // New sizes take hold here: the pulse restarts at minSize at once, so the scale is 0.5 before
    // time passes and 2.0 one full way later.
    zoom.OnValidate();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    Run(1.2);
    EXPECT_NEAR(scale(), 2.0f, 0.001f);
}

}  // namespace
}  // namespace Game01::Scripts::Tool
