#pragma once
// A button helper for laying out screens: it takes clicks like MasterButton (the same fields and
// defaults, the same delayed OnClick) but gives no feedback of its own; its pop, press and sound
// only write the log lines "RedFlag PopUp!", "RedFlag PressDown!" and "RedFlag HasSound!".

#include "game/ui/buttons/click_feedback_button.h"

namespace CustomBtn::Scripts {

class CustomButton final : public Game01::Scripts::Tool::ClickFeedbackButton {
public:
    explicit CustomButton(engine::GameObject& owner) : ClickFeedbackButton(owner) {}

    void Popup() override;
    void PressDown() override;

protected:
    void PlayClickSound() override;
};

}  // namespace CustomBtn::Scripts
