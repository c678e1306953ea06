/*
 * Turns the input messages a player object receives into lines of text, and builds the canvas,
 * panels and player that the control tests touch. The engine looks up a handler by message name in
 * the log's table, and the handler appends one formatted line, so a test compares plain strings in
 * order of arrival. The fixture creates the UI module before the driver and the canvas, which both
 * rely on it or on the engine.
 */
#include "game/character/controls/tests/controls_test_world.h"

#include <sstream>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Vellotrix::Mobile::Tests {

// Built on the first call and shared by all logs, as it holds handlers and no per-object state. A
// message missing here leaves no line.
const engine::MessageTable* MessageLog::messages() const {
    static const engine::MessageTable table = engine::MessageTable()
                                                  .On<&MessageLog::OnMove>("OnMove")
                                                  .On<&MessageLog::OnLook>("OnLook")
                                                  .On<&MessageLog::OnJump>("OnJump")
                                                  .On<&MessageLog::OnRoll>("OnRoll")
                                                  .On<&MessageLog::OnCrouch>("OnCrouch")
                                                  .On<&MessageLog::OnCrawl>("OnCrawl")
                                                  .On<&MessageLog::OnZoom>("OnZoom")
                                                  .On<&MessageLog::OnInteract>("OnInteract")
                                                  .On<&MessageLog::OnDrop>("OnDrop")
                                                  .On<&MessageLog::OnAttack>("OnAttack")
                                                  .On<&MessageLog::MobilePause>("MobilePause");
    return &table;
}

// The added space keeps a name from matching a longer one that begins with it, and searching at
// position 0 accepts the name only at the start of a line.
Journal MessageLog::Named(const std::string& message) const {
    Journal named;
    for (const std::string& line : lines)
        if (line.rfind(message + " ", 0) == 0) named.push_back(line);
    return named;
}

void MessageLog::Bool(const char* message, bool value) {
    lines.push_back(std::string(message) + (value ? " true" : " false"));
}

// Default stream formatting keeps six significant digits, so 0.7f is logged as "0.7" and 1.0f as
// "1".
void MessageLog::Vector(const char* message, engine::Vector2 value) {
    std::ostringstream line;
    // Adding zero turns a negated zero into a plain one, which reads the same to any receiver.
    line << message << ' ' << value.x + 0.0f << ' ' << value.y + 0.0f;
    lines.push_back(line.str());
}

ControlsWorld::ControlsWorld()
    : ui(engine.AddModule<engine::UiModule>(engine)),
      driver(engine, ui),
      canvas(engine.CreateGameObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
}

MessageLog& ControlsWorld::MakePlayer(const std::string& name) {
    engine::GameObject& player = engine.CreateGameObject(name);
    player.SetTag("Player");
    return player.AddComponent<MessageLog>();
}

engine::GameObject& ControlsWorld::AddPanel(const std::string& name, engine::GameObject& parent, engine::UiRect rect) {
    engine::GameObject& object = engine.CreateGameObject(name, &parent.transform());
    auto& rectTransform = object.AddComponent<engine::RectTransform>();
    // Anchored at the parent's bottom-left corner, so (x, y) is the element's own corner.
    rectTransform.SetAnchors({0, 0}, {0, 0});
    rectTransform.SetPivot({0, 0});
    rectTransform.SetAnchoredPosition({rect.x, rect.y});
    // Both anchors are one point, so the size delta is the element's full size.
    rectTransform.SetSizeDelta({rect.width, rect.height});
    object.AddComponent<engine::Image>();
    return object;
}

}  // namespace Vellotrix::Mobile::Tests
