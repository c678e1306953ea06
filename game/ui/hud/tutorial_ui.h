#pragma once
// The first-run hint of the HUD. It goes at the first touch anywhere on the screen (or the first
// press of the primary mouse button): its object is deactivated and the profile's tutorial flag
// is set, to be stored with the profile at its next write. The HUD shows the hint again on each
// show only while that flag is unset.

#include "engine/kernel/component.h"

namespace Game01::Scripts::UI::InGame {

class TutorialUI final : public engine::Component {
public:
    explicit TutorialUI(engine::GameObject& owner) : engine::Component(owner) {}

    bool hasTouched() const { return hasTouched_; }

    void Update() override;

private:
    bool hasTouched_ = false;
};

}  // namespace Game01::Scripts::UI::InGame
