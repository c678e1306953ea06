#pragma once
// The template's settings dialog: music, sound and vibration switches, each showing its on or its
// off look. The switches start from the stored preferences when the dialog is created; once it
// shows, every change (and the first value, at once) is stored, shown, and for the music also
// heard: the current clip plays again when it is switched on and stops when it is switched off.

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/core/preference_service.h"
#include "game/template/screens/popup.h"
#include "game/template/services/reactive_property.h"

namespace MainGame::UI::Dialog {

class SettingDialog final : public ScreenMgr::ScreenOf<SettingDialog, "MainGame.UI.Dialog.SettingDialog", ScreenMgr::Popup> {
public:
    using ScreenOf::ScreenOf;

    void OnPopupCreated() override;
    void OnShow() override;

    // Each switch to the opposite of its stored preference.
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibrate();

    engine::Handle<engine::GameObject> musicActive;
    engine::Handle<engine::GameObject> musicDisable;
    engine::Handle<engine::GameObject> soundActive;
    engine::Handle<engine::GameObject> soundDisable;
    engine::Handle<engine::GameObject> vibrateActive;
    engine::Handle<engine::GameObject> vibrateDisable;

    Reactive::ReactiveProperty<bool> musicEnabled{true};
    Reactive::ReactiveProperty<bool> soundEnabled{true};
    Reactive::ReactiveProperty<bool> vibrateEnabled{true};

private:
    static void ShowSwitch(const engine::Handle<engine::GameObject>& active, const engine::Handle<engine::GameObject>& disable,
                           bool on);

    Services::PreferenceService preferenceService = Services::PreferenceService::Instance();
    Reactive::ReactiveProperty<bool>::Subscription musicWatch_;
    Reactive::ReactiveProperty<bool>::Subscription soundWatch_;
    Reactive::ReactiveProperty<bool>::Subscription vibrateWatch_;
};

}  // namespace MainGame::UI::Dialog
