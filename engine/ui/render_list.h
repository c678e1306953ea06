#pragma once
// A snapshot of what the retained UI draws, in order (later commands on top), in screen pixels
// with y up. Colours already carry the alpha of every canvas group above them. The desktop
// program draws it; tests read it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/ui/corner_gradient.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct RectCommand {
    UiRect rect;
    Color color;
    float fillAmount = 1.0f;
    // Empty for a plain rectangle.
    std::string spriteId;
    // World labels stay out of it (Graphic::keepsWorldLabelsOut), while it is not wholly transparent.
    bool keepsWorldLabelsOut = false;

    // The part the fill shows: the left `fillAmount` of the rectangle.
    UiRect filledRect() const { return {rect.x, rect.y, rect.width * fillAmount, rect.height}; }
};

struct TextRunCommand {
    std::string text;
    Color color;
    bool bold = false;
    // In pixels, with every scale above applied.
    float size = 14.0f;
    UiRect box;
};

struct TextCommand {
    UiRect rect;
    std::vector<TextRunCommand> runs;
    std::optional<CornerGradient> gradient;
    TextAlignment alignment = TextAlignment::UpperLeft;
};

struct PreviewCommand {
    UiRect rect;
    float alpha = 1.0f;
    std::uint32_t cullingMask = 0;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    float fieldOfView = 30.0f;
    Color clearColor = Color::Clear();
};

struct DrawCommand {
    std::string objectName;
    int canvasSortOrder = 0;
    std::variant<RectCommand, TextCommand, PreviewCommand> shape;

    const RectCommand* rect() const { return std::get_if<RectCommand>(&shape); }
    const TextCommand* text() const { return std::get_if<TextCommand>(&shape); }
    const PreviewCommand* preview() const { return std::get_if<PreviewCommand>(&shape); }
};

struct RenderList {
    std::vector<DrawCommand> commands;

    // The first command drawn for an object of that name; nullptr when there is none.
    const DrawCommand* Find(std::string_view objectName) const;
    // Object names in draw order, one per command.
    std::vector<std::string> ObjectOrder() const;
};

}  // namespace engine
