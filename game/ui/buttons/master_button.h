#pragma once
// The game's button: a left click raises OnClick after 0.1 s and plays the click sound at once;
// every release pops its scale to maxSize, minSize and back to 1 (each step `duration` seconds,
// linear). It needs a graphic on its object (or a child) for the pointer to hit.
//
//   auto& button = object.AddComponent<MasterButton>();
//   button.OnClick().AddListener([] { MasterUI::Global->Show<ShopUI>(); });

#include "game/ui/buttons/click_feedback_button.h"

namespace Game01::Scripts::Tool {

class MasterButton final : public ClickFeedbackButton {
public:
    explicit MasterButton(engine::GameObject& owner) : ClickFeedbackButton(owner) {}

    void Popup() override;

protected:
    // The effect Click, when a MasterAudio serves.
    void PlayClickSound() override;
};

}  // namespace Game01::Scripts::Tool
