/*
 * Builds the object trees of the rating and settings dialogs in code and registers one builder for
 * each with the engine's screen classes. A builder gets the dialog and its root object, takes a
 * popup window from BuildPopupFrame and fills it with labels and buttons. Clicks reach the dialog
 * through handles, so a click that outlives the dialog does nothing. The settings builder also
 * fills the dialog's public handles, through which SettingDialog later shows the on or off look of
 * a switch.
 */
#include "game/template/dialogs/dialog_screens.h"

#include <string>

#include "engine/kernel/engine.h"
#include "game/template/dialogs/rate_me_dialog.h"
#include "game/template/dialogs/setting_dialog.h"
#include "game/template/dialogs/template_ui_parts.h"
#include "game/template/screens/popup.h"
#include "game/template/screens/screen_classes.h"

namespace MainGame::UI::Dialog {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Parts::kCentre;

constexpr Color kTitleColor{1.0f, 0.86f, 0.35f, 1.0f};
constexpr Color kYesColor{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kNoColor{0.55f, 0.55f, 0.62f, 1.0f};
constexpr Color kOnColor{0.2f, 0.7f, 0.35f, 1.0f};
constexpr Color kOffColor{0.45f, 0.2f, 0.22f, 1.0f};

// One settings row: its name, and a switch whose "On" and "Off" looks are two children of the
// button; the dialog shows one of them.
GameObject& SwitchRow(GameObject& window, const std::string& name, float y, std::function<void()> toggle,
                      engine::Handle<GameObject>& active, engine::Handle<GameObject>& disable) {
    // The row's name is used three ways: "Music" gives the objects "MusicLabel" and "MusicButton"
    // and is also the text on screen.
    Parts::Label(window, name + "Label", kCentre, {-110.0f, y}, {240.0f, 60.0f}, name, 34.0f);
    // The caption is empty because the two looks bring their own text. They are 10 units smaller
    // than the button both ways, so its dark colour shows around them.
    GameObject& button = Parts::Button(window, name + "Button", kCentre, {130.0f, y}, {160.0f, 64.0f},
                                       Color{0.15f, 0.15f, 0.2f, 1.0f}, "", std::move(toggle));
    // Panels and labels are not raycast targets, so a press on either look still lands on the
    // button's own image beneath.
    GameObject& on = Parts::Panel(button, "On", kCentre, {0.0f, 0.0f}, {150.0f, 54.0f}, kOnColor);
    Parts::Label(on, "Text", kCentre, {0.0f, 0.0f}, {150.0f, 54.0f}, "ON", 28.0f);
    GameObject& off = Parts::Panel(button, "Off", kCentre, {0.0f, 0.0f}, {150.0f, 54.0f}, kOffColor);
    Parts::Label(off, "Text", kCentre, {0.0f, 0.0f}, {150.0f, 54.0f}, "OFF", 28.0f);
    // Neither look is hidden here; SettingDialog::ShowSwitch does that from the stored preference.
    // It skips an empty handle without a word, so a row whose handles are not filled would keep
    // showing both looks.
    active = engine::MakeHandle(on);
    disable = engine::MakeHandle(off);
    return button;
}

}  // namespace

void RegisterDialogScreens(engine::Engine& engine) {
    ScreenMgr::ScreenClasses& classes = ScreenMgr::ScreenClasses::Of(engine);
    classes.Register<RateMeDialog>([](RateMeDialog& dialog, GameObject& root) {
        GameObject& window = ScreenMgr::BuildPopupFrame(root, {620.0f, 380.0f});
        Parts::Label(window, "Title", kCentre, {0.0f, 120.0f}, {560.0f, 70.0f}, "RATE US", 52.0f, kTitleColor);
        Parts::Label(window, "Message", kCentre, {0.0f, 30.0f}, {560.0f, 90.0f}, "Do you enjoy the game?", 32.0f);
        // Neither button closes the popup by itself: both dialog methods end with HideScreen.
        Parts::Button(window, "NeverButton", kCentre, {-140.0f, -110.0f}, {240.0f, 80.0f}, kNoColor, "NO, THANKS",
                      Parts::On(dialog, &RateMeDialog::NeveShowRate));
        Parts::Button(window, "RateButton", kCentre, {140.0f, -110.0f}, {240.0f, 80.0f}, kYesColor, "RATE NOW",
                      Parts::On(dialog, &RateMeDialog::RateNow));
    });
    classes.Register<SettingDialog>([](SettingDialog& dialog, GameObject& root) {
        GameObject& window = ScreenMgr::BuildPopupFrame(root, {560.0f, 470.0f});
        Parts::Label(window, "Title", kCentre, {0.0f, 175.0f}, {500.0f, 70.0f}, "SETTINGS", 52.0f, kTitleColor);
        // The rows sit 85 units apart: 80, -5, -90. Each row must get the toggle and the two
        // handles of the same setting, active look first, or a press would change one switch and
        // show another.
        SwitchRow(window, "Music", 80.0f, Parts::On(dialog, &SettingDialog::ToggleMusic), dialog.musicActive,
                  dialog.musicDisable);
        SwitchRow(window, "Sound", -5.0f, Parts::On(dialog, &SettingDialog::ToggleSound), dialog.soundActive,
                  dialog.soundDisable);
        SwitchRow(window, "Vibrate", -90.0f, Parts::On(dialog, &SettingDialog::ToggleVibrate), dialog.vibrateActive,
                  dialog.vibrateDisable);
        Parts::Button(window, "CloseButton", kCentre, {0.0f, -180.0f}, {220.0f, 70.0f}, kNoColor, "CLOSE",
                      [handle = engine::MakeHandle(dialog)] {
                          if (SettingDialog* live = handle.get()) live->HideScreen();
                      });
    });
}

}  // namespace MainGame::UI::Dialog
