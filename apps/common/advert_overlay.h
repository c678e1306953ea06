#pragma once
// What a person sees of the advert stand-ins in the desktop program: a full-screen advert covers
// the whole window with its format, its unit and a countdown, and a close button (mouse, or touch
// through the platform's touch-to-mouse) that closes it as a person would; banners and medium
// rectangles are drawn where their positions put them, each a small window of its own (so the
// game under it keeps its input), and a tap on one is a click on the advert. The consent form of
// the second SDK is a dialog over everything, answered with its two buttons.

#include <string>

#include "engine/kernel/component.h"
#include "engine/math/vector.h"
#include "engine/ui/immediate_ui.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/modal_cursor.h"
#include "sdk/ads/ad_stage.h"

namespace engine {
class Engine;
}

namespace apps {

class AdvertOverlay final : public engine::Component, public engine::IImmediateGuiHandler {
public:
    static constexpr const char* kCloseLabel = "Close  X";
    static constexpr const char* kConsentAccept = "Accept";
    static constexpr const char* kConsentDecline = "Decline";

    AdvertOverlay(engine::GameObject& owner, sdk::AdStage& stage) : engine::Component(owner), stage_(stage) {}

    void OnImmediateGui(engine::ImmediateUi& ui) override;

    // Where a view of that format sits on a screen of that size.
    static engine::UiRect ViewRect(const sdk::StagedView& view, engine::Vector2 screen);
    // Where the close button of a full-screen advert sits.
    static engine::UiRect CloseRect(engine::Vector2 screen);
    // The consent form's card, and its two answers.
    static engine::UiRect ConsentCardRect(engine::Vector2 screen);
    static engine::UiRect ConsentButtonRect(bool accept, engine::Vector2 screen);

private:
    void DrawConsentForm(engine::ImmediateUi& ui, engine::Vector2 screen);
    void DrawFullScreen(engine::ImmediateUi& ui, const sdk::StagedFullScreen& advert, engine::Vector2 screen);
    void DrawView(engine::ImmediateUi& ui, const std::string& key, const sdk::StagedView& view, engine::Vector2 screen);

    sdk::AdStage& stage_;
    // A captured cursor is freed while a full-screen advert or the consent form is up, so its
    // buttons can be reached, and captured again after.
    Game01::Scripts::UI::ModalCursor cursor_;
};

// A persistent object with the overlay, drawn over every scene; full-screen adverts then wait
// for a person to close them.
void AddAdvertOverlay(engine::Engine& engine, sdk::AdStage& stage);

}  // namespace apps
