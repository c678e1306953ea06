#pragma once
// The template's lobby: the number with its two buttons, the money, the level ("LEVEL 3"), and a
// row of buttons that try the adverts, the review and the popups.

#include <cstdint>

#include "engine/kernel/handle.h"
#include "engine/ui/text.h"
#include "game/template/screens/base_screen.h"
#include "game/template/services/reactive_property.h"

namespace MainGame::UI {

class LobbyScreen final : public ScreenMgr::ScreenOf<LobbyScreen, "MainGame.UI.LobbyScreen"> {
public:
    static constexpr const char* kLevelFormat = "LEVEL {0}";

    using ScreenOf::ScreenOf;

    void OnShow() override;

    void IncreaseNumber();
    void DecreaseNumber();
    void TestPopup();
    void TestNativeReview();
    void TestDialogReview();
    void TestShowBanner();
    void TestHideBanner();
    void TestShowCollapsible();
    void TestHideCollapsible();
    void TestShowMrec();
    void TestHideMrec();
    void TestShowInters();
    void TestShowReward();
    // The settings and shop screens, by their keys.
    void OpenSettings();
    void OpenShop();

    engine::Handle<engine::Text> numberValue;
    engine::Handle<engine::Text> cashValue;
    engine::Handle<engine::Text> levelTxt;

private:
    Reactive::ReactiveProperty<std::int32_t>::Subscription numberWatch_;
    Reactive::ReactiveProperty<std::int32_t>::Subscription cashWatch_;
};

}  // namespace MainGame::UI
