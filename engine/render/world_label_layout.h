#pragma once
// Keeps world labels readable before they are drawn: each label's em is kept between its
// smallest and largest on-screen height (pixels of a 720-pixel-high window, scaled with the
// window), so far tags are not specks and a near name is not a wall of letters; then labels that
// would cover one another are sorted out nearest first, a farther one nudged up just clear of
// the nearer ones when a small nudge will do and left out otherwise. The UI's controls over the
// game count as nearer than every label, so no label is drawn under a button.
//
// The lines of one tag (world texts that share a parent, such as a figure's name and price)
// move and scale together about the parent, so they keep their order and spacing. Tags (texts
// that face the camera, or that their owner turns to it) are kept whole inside the window, or
// left out when the point they name is off screen; signs in their own plane stay where they are.

#include <vector>

#include "engine/math/vector.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_scene.h"

namespace engine {

class FontMetrics;

// Rewrites `texts` (position, scale) for `camera` on a screen of `screenSize` pixels and removes
// the labels left out. `keepOut` holds parts of the window, as fractions of its width and height,
// that no label may cover.
void LayOutWorldLabels(std::vector<WorldTextItem>& texts, const CameraView& camera, Vector2 screenSize,
                       const FontMetrics& metrics, const std::vector<UiRect>& keepOut = {});

// The rectangles of `ui` that keep world labels out, as fractions of a window of `screenSize`.
std::vector<UiRect> LabelKeepOutOf(const RenderList& ui, Vector2 screenSize);

}  // namespace engine
