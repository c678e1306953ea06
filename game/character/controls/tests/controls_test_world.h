#pragma once
// A headless HUD for the touch control tests: an engine with the UI module and a pointer driver,
// a canvas, and a player object tagged "Player" whose message log writes every input message it
// receives as "OnJump true" or "OnMove 0.5 0".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/messages.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace Vellotrix::Mobile::Tests {

using Journal = std::vector<std::string>;

class MessageLog final : public engine::Component {
public:
    explicit MessageLog(engine::GameObject& owner) : engine::Component(owner) {}
    const engine::MessageTable* messages() const override;

    Journal lines;
    // Only the messages of one name, for the sticks that send every frame.
    Journal Named(const std::string& message) const;

    void OnMove(engine::Vector2 value) { Vector("OnMove", value); }
    void OnLook(engine::Vector2 value) { Vector("OnLook", value); }
    void OnJump(bool value) { Bool("OnJump", value); }
    void OnRoll(bool value) { Bool("OnRoll", value); }
    void OnCrouch(bool value) { Bool("OnCrouch", value); }
    void OnCrawl(bool value) { Bool("OnCrawl", value); }
    void OnZoom(bool value) { Bool("OnZoom", value); }
    void OnInteract(bool value) { Bool("OnInteract", value); }
    void OnDrop(bool value) { Bool("OnDrop", value); }
    void OnAttack(bool value) { Bool("OnAttack", value); }
    void MobilePause(bool value) { Bool("MobilePause", value); }

private:
    void Bool(const char* message, bool value);
    void Vector(const char* message, engine::Vector2 value);
};

class ControlsWorld : public ::testing::Test {
protected:
    ControlsWorld();

    // A player object tagged "Player" with a message log.
    MessageLog& MakePlayer(const std::string& name = "Player");
    // An element with an image, its bottom-left corner at (x, y) in the parent's units.
    engine::GameObject& AddPanel(const std::string& name, engine::GameObject& parent, engine::UiRect rect);
    void Frame() { driver.Frame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    engine::Engine engine;
    engine::UiModule& ui;
    engine::PointerDriver driver;
    engine::GameObject& canvas;
};

}  // namespace Vellotrix::Mobile::Tests
