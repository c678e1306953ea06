#include "engine/render/world_label_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/math/mathf.h"
#include "engine/ui/text_layout.h"

namespace engine {

namespace {

constexpr float kReferenceHeight = 720.0f;
// A farther label may rise by up to this many times its own height to clear a nearer one.
constexpr float kLargestNudge = 1.5f;
constexpr float kGapPixels = 2.0f;

struct LabelGroup {
    std::vector<std::size_t> items;
    Vector3 origin;
    float depth = 0.0f;
    UiRect screen;  // pixels, after scaling
    // Every line faces the camera, or is a tag its owner turns to it: a floating tag rather
    // than a sign in its own plane.
    bool facesCamera = true;
    bool hidden = false;
};

bool Inside(Vector3 point, Vector2 screenSize) {
    return point.x >= 0.0f && point.x <= screenSize.x && point.y >= 0.0f && point.y <= screenSize.y;
}

// How far `rect` must move to lie wholly inside the window; nothing along an axis it cannot fit.
Vector2 ShiftInside(const UiRect& rect, Vector2 screenSize) {
    Vector2 shift;
    if (rect.width <= screenSize.x) {
        if (rect.x < 0.0f) shift.x = -rect.x;
        else if (rect.xMax() > screenSize.x) shift.x = screenSize.x - rect.xMax();
    }
    if (rect.height <= screenSize.y) {
        if (rect.y < 0.0f) shift.y = -rect.y;
        else if (rect.yMax() > screenSize.y) shift.y = screenSize.y - rect.yMax();
    }
    return shift;
}

UiRect Union(const UiRect& a, const UiRect& b) {
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// How far `rect` must move up (`up`) or down to clear every rectangle of `placed`, stepping just
// past each one it meets; nothing when that is farther than `largest` pixels.
std::optional<float> Clearance(UiRect rect, const std::vector<UiRect>& placed, bool up, float largest) {
    float moved = 0.0f;
    for (bool clear = false; !clear;) {
        clear = true;
        for (const UiRect& other : placed) {
            if (!Overlap(rect, other)) continue;
            clear = false;
            const float step = up ? other.yMax() + kGapPixels - rect.y : rect.yMax() - (other.y - kGapPixels);
            rect.y += up ? step : -step;
            moved += step;
            break;
        }
        if (moved > largest) return std::nullopt;
    }
    return up ? moved : -moved;
}

}  // namespace

std::vector<UiRect> LabelKeepOutOf(const RenderList& ui, Vector2 screenSize) {
    std::vector<UiRect> parts;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return parts;
    for (const DrawCommand& command : ui.commands) {
        const RectCommand* rect = command.rect();
        if (rect == nullptr || !rect->keepsWorldLabelsOut) continue;
        const UiRect& r = rect->rect;
        parts.push_back({r.x / screenSize.x, r.y / screenSize.y, r.width / screenSize.x, r.height / screenSize.y});
    }
    return parts;
}

void LayOutWorldLabels(std::vector<WorldTextItem>& texts, const CameraView& camera, Vector2 screenSize,
                       const FontMetrics& metrics, const std::vector<UiRect>& keepOut) {
    if (texts.empty() || screenSize.y <= 0.0f) return;
    const Vector3 forward = camera.rotation * Vector3::Forward();
    const Vector3 up = camera.rotation * Vector3::Up();
    const Vector3 right = camera.rotation * Vector3::Right();
    const float halfHeight = std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f);
    const float window = screenSize.y / kReferenceHeight;
    // Pixels per metre at a depth.
    const auto pixels = [&](float depth) { return screenSize.y / (2.0f * depth * halfHeight); };

    std::vector<LabelGroup> groups;
    std::map<std::size_t, std::size_t> byGroup;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const WorldTextItem& text = texts[i];
        std::size_t index = groups.size();
        if (text.group != 0) {
            const auto [found, added] = byGroup.emplace(text.group, groups.size());
            index = found->second;
            if (!added) {
                groups[index].items.push_back(i);
                continue;
            }
        }
        LabelGroup group;
        group.items.push_back(i);
        group.origin = text.groupOrigin;
        group.depth = Vector3::Dot(text.groupOrigin - camera.position, forward);
        groups.push_back(std::move(group));
    }
    for (LabelGroup& group : groups)
        for (std::size_t i : group.items) group.facesCamera = group.facesCamera && (texts[i].facesCamera || texts[i].tag);

    for (LabelGroup& group : groups) {
        if (group.depth <= camera.nearClip) continue;  // behind the camera: nothing to lay out
        const float perMetre = pixels(group.depth);
        // The smallest line must reach its lower bound; the largest must not pass its upper one.
        float scale = 1.0f;
        for (std::size_t i : group.items) {
            const WorldTextItem& text = texts[i];
            const float em = text.size * perMetre;
            if (text.minScreenHeight > 0.0f && em > 0.0f) scale = std::max(scale, text.minScreenHeight * window / em);
        }
        for (std::size_t i : group.items) {
            const WorldTextItem& text = texts[i];
            const float em = text.size * perMetre * scale;
            if (text.maxScreenHeight > 0.0f && em > text.maxScreenHeight * window)
                scale *= text.maxScreenHeight * window / em;
        }
        bool first = true;
        for (std::size_t i : group.items) {
            WorldTextItem& text = texts[i];
            text.scale = scale;
            text.position = group.origin + (text.position - group.origin) * scale;
            const Vector3 centre = camera.WorldToScreenPoint(text.position, screenSize);
            const float itemPerMetre = centre.z > camera.nearClip ? pixels(centre.z) : perMetre;
            UiRect box{};
            bool any = false;
            for (const PlacedRun& placed : PlaceText(text.text, text.size, UiRect{}, text.anchor, metrics)) {
                box = any ? Union(box, placed.box) : placed.box;
                any = true;
            }
            const float k = scale * itemPerMetre;
            const UiRect screen{centre.x + box.x * k, centre.y + box.y * k, box.width * k, box.height * k};
            group.screen = first ? screen : Union(group.screen, screen);
            first = false;
        }
        // A tag stays whole inside the window: left out when the point it names is off screen,
        // else moved in from the edge it runs past. Signs stay on their walls.
        if (!group.facesCamera) continue;
        if (!Inside(camera.WorldToScreenPoint(group.origin, screenSize), screenSize)) {
            group.hidden = true;
            continue;
        }
        const Vector2 shift = ShiftInside(group.screen, screenSize);
        if (shift.x == 0.0f && shift.y == 0.0f) continue;
        group.screen.x += shift.x;
        group.screen.y += shift.y;
        const Vector3 move = (right * shift.x + up * shift.y) * (1.0f / perMetre);
        for (std::size_t i : group.items) texts[i].position += move;
    }

    // Nearest first: a nearer label keeps its place.
    std::vector<std::size_t> order;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].depth > camera.nearClip && !groups[g].hidden) order.push_back(g);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return groups[a].depth < groups[b].depth; });
    // The controls over the game first: nearer than any label.
    std::vector<UiRect> placed;
    placed.reserve(keepOut.size() + order.size());
    for (const UiRect& part : keepOut)
        placed.push_back({part.x * screenSize.x, part.y * screenSize.y, part.width * screenSize.x, part.height * screenSize.y});
    const auto controls = static_cast<std::ptrdiff_t>(keepOut.size());
    for (std::size_t g : order) {
        LabelGroup& group = groups[g];
        const float largest = group.screen.height * kLargestNudge;
        // A tag stays whole inside the window.
        const auto fits = [&](float shift) {
            return !group.facesCamera || shift == 0.0f ||
                   (group.screen.y + shift >= 0.0f && group.screen.yMax() + shift <= screenSize.y);
        };
        std::optional<float> shift = Clearance(group.screen, placed, true, largest);
        if (shift && !fits(*shift)) shift.reset();
        // Under a control with no room above it (a tag at the window's top under the gold, say),
        // a label may drop just below it instead.
        if (!shift && std::any_of(placed.begin(), placed.begin() + controls,
                                  [&](const UiRect& control) { return Overlap(group.screen, control); })) {
            shift = Clearance(group.screen, placed, false, largest);
            if (shift && !fits(*shift)) shift.reset();
        }
        if (!shift) {
            group.hidden = true;
            continue;
        }
        UiRect rect = group.screen;
        rect.y += *shift;
        placed.push_back(rect);
        if (*shift != 0.0f) {
            const Vector3 rise = up * (*shift / pixels(group.depth));
            for (std::size_t i : group.items) texts[i].position += rise;
        }
    }

    std::vector<WorldTextItem> kept;
    kept.reserve(texts.size());
    std::vector<bool> hidden(texts.size(), false);
    for (const LabelGroup& group : groups)
        if (group.hidden)
            for (std::size_t i : group.items) hidden[i] = true;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!hidden[i]) kept.push_back(std::move(texts[i]));
    texts = std::move(kept);
}

}  // namespace engine
