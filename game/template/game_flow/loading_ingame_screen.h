#pragma once
// The template's loading screen in play (shown around the advert on return): its bar starts at
// 0.05 and fills to 1 over 0.6 s of real time, whatever the time scale, then stays full until the
// screen is hidden.

#include "engine/kernel/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/slider.h"
#include "game/template/screens/base_screen.h"

namespace MainGame::UI {

class LoadingIngameScreen final : public ScreenMgr::ScreenOf<LoadingIngameScreen, "MainGame.UI.LoadingIngameScreen"> {
public:
    static constexpr float kStartValue = 0.05f;
    static constexpr float kLoadingSeconds = 0.6f;

    using ScreenOf::ScreenOf;

    void OnShow() override;
    // The bar from 0.05 to 1 over `timeLoading` seconds of real time.
    void ShowLoadingScreen(float timeLoading);

    engine::Handle<engine::Slider> loadingSlider;
    float value() const { return _value; }

private:
    void SetBar(float value);

    float _value = 0.0f;
    engine::Tween fill_;
};

// An empty screen: the template's shop has no content yet, only a way back.
class ShopScreen final : public ScreenMgr::ScreenOf<ShopScreen, "MainGame.UI.ShopScreen"> {
public:
    using ScreenOf::ScreenOf;
};

}  // namespace MainGame::UI
