/*
 * Fills the loading bar by a tween on real time; every change goes through SetBar, so the stored
 * value and the slider agree.
 */
#include "game/template/game_flow/loading_ingame_screen.h"

#include "engine/tween/tween_module.h"

namespace MainGame::UI {

void LoadingIngameScreen::OnShow() { ShowLoadingScreen(kLoadingSeconds); }

void LoadingIngameScreen::SetBar(float value) {
    _value = value;
    if (engine::Slider* slider = loadingSlider.get()) slider->SetValue(value);
}

void LoadingIngameScreen::ShowLoadingScreen(float timeLoading) {
    // An earlier fill still running would go on writing to the same bar, so it ends before the new
    // one starts.
    fill_.Kill();
    SetBar(kStartValue);
    engine::Handle<LoadingIngameScreen> self = engine::MakeHandle(*this);
    fill_ = engine::TweenModule::Of(engine())
                .To([self] { return self ? self->_value : 1.0f; },
                    [self](float v) {
                        if (LoadingIngameScreen* live = self.get()) live->SetBar(v);
                    },
                    1.0f, timeLoading)
                .SetClock(engine::TweenClock::Real)
                .SetTarget(*this);
}

}  // namespace MainGame::UI
