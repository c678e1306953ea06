#pragma once
// The game's one channel for short messages to the player: a single line of text over
// everything that hides itself 2.5 s of real time after it was shown (game pauses do not hold
// it). A new toast replaces the text of the one showing at once and starts the 2.5 s over;
// there is no queue. Texts may carry colour markup ("<color=red>Bot</color> has stole ...").
//
//   ToastUIScript::ShowToast("You do not have enough gold!");
//
// The first toast created serves the whole run as Instance; a later one removes its object.
// Without any toast in the run, ShowToast does nothing. Every toast shown is written to the log
// ("ToastUI: <text>") and to the engine's timeline as a "toast" event.

#include <string>
#include <string_view>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/singleton.h"

namespace QuenzoLibs::ToastUI {

class ToastUIScript final : public MainGame::Services::Utils::Singleton<ToastUIScript> {
public:
    // How long a toast stays, in seconds of real time.
    static constexpr float kShowSeconds = 2.5f;
    // The glow is this many times the text's preferred size, in both directions.
    static constexpr float kGlowScale = 2.4f;

    struct Parts {
        // Background, glow and text; inactive while no toast shows.
        engine::Handle<engine::GameObject> goContainer;
        // Resized to the text on every toast.
        engine::Handle<engine::RectTransform> rectGlow;
        engine::Handle<engine::Text> txtContent;
    };

    // The toast that serves; set by the first one created.
    static inline engine::Handle<ToastUIScript> Instance;

    // The toast's object: its own canvas drawn over every screen, never taking the pointer.
    static constexpr std::string_view TemplateName = "ToastUI";
    static void RegisterTemplate(engine::Engine& engine);

    ToastUIScript(engine::GameObject& owner, Parts parts);

    // Becomes the instance and hides the container.
    void Initial() override;

    // --- on the instance; nothing happens without one ---
    static void ShowToast(std::string_view sToast);
    // After `timeDelay` seconds of game time.
    static void ShowToast(std::string_view sToast, float timeDelay);
    // The text wrapped in colour markup "<color=#RRGGBBAA>...</color>".
    static void ShowToast(std::string_view sToast, engine::Color color);

    // "RRGGBBAA", upper case, each channel clamped to 0..1 and rounded to 0..255.
    static std::string HexRGBA(engine::Color color);

    const Parts& parts() const { return parts_; }
    // Whether a toast is on screen now.
    bool showing() const;

private:
    void Show(const std::string& text);
    engine::Routine HideAfterShowTime();
    engine::Routine ShowAfter(std::string text, float seconds);

    Parts parts_;
    engine::RoutineHandle pendingHide_;
};

}  // namespace QuenzoLibs::ToastUI
