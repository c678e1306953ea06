/*
 * Turns the static ShowToast calls into one line of text that hides itself; each variant ends in
 * Show on the current Instance. Show swaps the text, fits the glow, restarts the hide timer and
 * records the toast, while two routines handle the delayed start and the timed hide. The parts are
 * handles checked at each use, because their objects may be gone by then.
 */
#include "game/ui/toast/toast_ui_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/kernel/log.h"

namespace QuenzoLibs::ToastUI {

namespace {

unsigned ChannelByte(float channel) {
    // std::clamp lets NaN through and lround has no defined result for it, so NaN becomes 0 first.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
}

}  // namespace

ToastUIScript::ToastUIScript(engine::GameObject& owner, Parts parts)
    : Singleton<ToastUIScript>(owner), parts_(std::move(parts)) {}

void ToastUIScript::Initial() {
    Instance = engine::MakeHandle(*this);
    if (engine::GameObject* container = parts_.goContainer.get()) container->SetActive(false);
}

void ToastUIScript::ShowToast(std::string_view sToast) {
    if (ToastUIScript* toast = Instance.get()) toast->Show(std::string(sToast));
}

void ToastUIScript::ShowToast(std::string_view sToast, float timeDelay) {
    if (ToastUIScript* toast = Instance.get()) toast->StartRoutine(toast->ShowAfter(std::string(sToast), timeDelay));
}

void ToastUIScript::ShowToast(std::string_view sToast, engine::Color color) {
    if (Instance) ShowToast("<color=#" + HexRGBA(color) + ">" + std::string(sToast) + "</color>");
}

std::string ToastUIScript::HexRGBA(engine::Color color) {
    // Eight hex digits and the terminator: {1, 0.84, 0.35, 1} gives "FFD659FF".
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                  ChannelByte(color.a));
    return text;
}

bool ToastUIScript::showing() const {
    const engine::GameObject* container = parts_.goContainer.get();
    return container != nullptr && container->activeInHierarchy();
}

void ToastUIScript::Show(const std::string& text) {
    engine::GameObject* container = parts_.goContainer.get();
    engine::Text* content = parts_.txtContent.get();
    if (container == nullptr || content == nullptr) {
        engine::log::Error("ToastUI: the toast has lost its container or text; \"" + text + "\" is not shown");
        return;
    }
    // Off and on again, so whatever plays on the container starts over with the new text.
    container->SetActive(false);
    content->SetText(text);
    container->SetActive(true);

    if (engine::RectTransform* glow = parts_.rectGlow.get()) {
        // Measured after SetText, so the glow fits the new text: 200 x 30 gives 480 x 72.
        const engine::Vector2 preferred = content->preferredSize();
        glow->SetSizeDelta({preferred.x * kGlowScale, preferred.y * kGlowScale});
    }

    // With toasts at 0 s and 2 s, the first timer would otherwise hide the second at 2.5 s instead
    // of 4.5 s.
    if (pendingHide_) StopRoutine(pendingHide_);
    pendingHide_ = StartRoutine(HideAfterShowTime());

    engine::log::Info("ToastUI: " + text);
    engine().timeline().Record("toast", {{"text", text}});
}

engine::Routine ToastUIScript::HideAfterShowTime() {
    co_await engine::WaitForSecondsRealtime(kShowSeconds);
    // Forgets this routine as it ends, so the next Show does not try to stop it.
    pendingHide_ = {};
    if (engine::GameObject* container = parts_.goContainer.get()) container->SetActive(false);
}

// Takes the text by value: the routine outlives the call that started it.
engine::Routine ToastUIScript::ShowAfter(std::string text, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Show(text);
}

}  // namespace QuenzoLibs::ToastUI
