/*
 * Ties each switch to its stored preference through a reactive property. A toggle only sets the
 * property; the subscriber made in OnShow then stores the value, swaps the looks and, for music,
 * drives the audio service. Until OnShow has run, a toggle therefore changes the property and
 * nothing else.
 */
#include "game/template/dialogs/setting_dialog.h"

#include "game/template/services/audio_service.h"

namespace MainGame::UI::Dialog {

void SettingDialog::ShowSwitch(const engine::Handle<engine::GameObject>& active,
                               const engine::Handle<engine::GameObject>& disable, bool on) {
    if (engine::GameObject* object = active.get()) object->SetActive(on);
    if (engine::GameObject* object = disable.get()) object->SetActive(!on);
}

void SettingDialog::OnPopupCreated() {
    Popup::OnPopupCreated();
    // The properties take the stored values before anything subscribes; otherwise the first call
    // in OnShow would store their initial true over the player's choice.
    musicEnabled.SetValue(preferenceService.IsEnableMMusic());
    soundEnabled.SetValue(preferenceService.IsEnableSound());
    vibrateEnabled.SetValue(preferenceService.IsEnableVibrate());
    // The looks are set by hand here because no subscriber exists yet to do it.
    ShowSwitch(musicActive, musicDisable, musicEnabled.Value());
    ShowSwitch(soundActive, soundDisable, soundEnabled.Value());
    ShowSwitch(vibrateActive, vibrateDisable, vibrateEnabled.Value());
}

void SettingDialog::OnShow() {
    // Subscribing calls the handler at once, so opening the dialog already plays or stops the
    // music to match the preference.
    musicWatch_ = musicEnabled.Subscribe([this](bool on) {
        preferenceService.SetEnableMMusic(on);
        ShowSwitch(musicActive, musicDisable, on);
        if (Services::Interfaces::IAudioService* audio = Services::AudioService::instance.get()) {
            if (on)
                audio->PlayMusic();
            else
                audio->StopMusic();
        }
    });
    soundWatch_ = soundEnabled.Subscribe([this](bool on) {
        preferenceService.SetEnableSound(on);
        ShowSwitch(soundActive, soundDisable, on);
    });
    vibrateWatch_ = vibrateEnabled.Subscribe([this](bool on) {
        preferenceService.SetEnableVibrate(on);
        ShowSwitch(vibrateActive, vibrateDisable, on);
    });
}

// The opposite is taken from the preference, not from the property; the two agree because the
// subscriber stores each change.
void SettingDialog::ToggleMusic() { musicEnabled.SetValue(!preferenceService.IsEnableMMusic()); }
void SettingDialog::ToggleSound() { soundEnabled.SetValue(!preferenceService.IsEnableSound()); }
void SettingDialog::ToggleVibrate() { vibrateEnabled.SetValue(!preferenceService.IsEnableVibrate()); }

}  // namespace MainGame::UI::Dialog
