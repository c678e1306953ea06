/*
 * Flattens the UI tree into draw commands whose positions are already in screen pixels and whose
 * alpha already includes the canvas groups. Cameras are first indexed by the object that holds
 * their viewport; the tree walk then emits, for each node, its images and texts in component
 * order, followed by the previews shown there. List order is draw order, so the order of these
 * steps decides what covers what.
 */
#include "engine/ui/render_list_builder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/kernel/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

Color Faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Runs are placed in the element's own units and only then mapped to the screen, so the scales
// above enlarge the text without changing how it is laid out.
TextCommand TextShape(const Text& text, const UiNode& node, const FontMetrics& metrics) {
    TextCommand command;
    command.rect = node.geometry.screenRect();
    command.alignment = text.alignment();
    const float alpha = node.groups.alpha;
    // A mirrored element has a negative scale, while a font size must stay positive.
    const float sizeScale = std::abs(node.geometry.frame.scale.y);
    for (const PlacedRun& placed : PlaceText(text.parsed(), text.fontSize(), node.geometry.localRect, text.alignment(), metrics)) {
        command.runs.push_back({placed.run.text, Faded(placed.run.color, alpha), placed.run.bold, placed.run.size * sizeScale,
                                node.geometry.frame.ToScreen(placed.box)});
    }
    if (const auto& gradient = text.gradient()) {
        // Corner colours also take the text's own alpha: under a group at 0.5, a text at 0.8 fades
        // an opaque corner to 0.4.
        const float cornerAlpha = alpha * text.color().a;
        command.gradient = CornerGradient{Faded(gradient->topLeft, cornerAlpha), Faded(gradient->topRight, cornerAlpha),
                                          Faded(gradient->bottomLeft, cornerAlpha), Faded(gradient->bottomRight, cornerAlpha)};
    }
    return command;
}

PreviewCommand PreviewShape(const PreviewCamera& camera, const UiNode& node) {
    PreviewCommand command;
    command.rect = node.geometry.screenRect();
    command.alpha = node.groups.alpha;
    command.cullingMask = camera.cullingMask();
    command.cameraPosition = camera.transform().position();
    command.cameraRotation = camera.transform().rotation();
    command.fieldOfView = camera.fieldOfView();
    command.clearColor = camera.clearColor();
    return command;
}

}  // namespace

// The result points into the commands vector, so adding commands can leave it dangling.
const DrawCommand* RenderList::Find(std::string_view objectName) const {
    auto it = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) { return c.objectName == objectName; });
    return it == commands.end() ? nullptr : &*it;
}

std::vector<std::string> RenderList::ObjectOrder() const {
    std::vector<std::string> names;
    for (const DrawCommand& command : commands) names.push_back(command.objectName);
    return names;
}

RenderList BuildRenderList(const Engine& engine, const UiSettings& settings, const FontMetrics& metrics) {
    // Viewports first, so each preview is drawn where its element is.
    std::multimap<const GameObject*, const PreviewCamera*> previews;
    // Several cameras may share one viewport object, hence the multimap; equal keys keep their
    // insertion order, so their previews are drawn in the order the cameras were found.
    for (const PreviewCamera* camera : engine.FindObjectsOfType<PreviewCamera>())
        if (camera->enabled() && camera->viewport() != nullptr) previews.emplace(&camera->viewport()->gameObject(), camera);

    RenderList list;
    VisitUiTree(engine, settings.screenSize, [&](const UiNode& node) {
        auto add = [&](auto shape) {
            list.commands.push_back({node.object.name(), node.canvas.sortOrder(), std::move(shape)});
        };
        for (const auto& component : node.object.components()) {
            if (!component->enabled() || component->IsDestroyPending()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                const Color color = Faded(image->color(), node.groups.alpha);
                // The test uses the faded alpha, so an image under a group at alpha 0 stops
                // keeping labels out even though its own colour is opaque.
                add(RectCommand{node.geometry.screenRect(), color, image->fillAmount(), image->spriteId(),
                                image->keepsWorldLabelsOut() && color.a > 0.0f});
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                add(TextShape(*text, node, metrics));
            }
        }
        // Previews come after the node's own components and so lie on top of its image and text.
        const auto [first, last] = previews.equal_range(&node.object);
        for (auto it = first; it != last; ++it) add(PreviewShape(*it->second, node));
        return true;
    });
    return list;
}

}  // namespace engine
