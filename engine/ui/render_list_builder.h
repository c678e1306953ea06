#pragma once
// Walks the retained UI in draw order and writes what it shows into a render list: an image as a
// rectangle, a text as runs placed with the font metrics, a preview camera's viewport as a
// preview. Disabled graphics draw nothing; invisible ones (alpha 0) are still listed.

#include "engine/ui/font_metrics.h"
#include "engine/ui/render_list.h"
#include "engine/ui/ui_settings.h"

namespace engine {

class Engine;

RenderList BuildRenderList(const Engine& engine, const UiSettings& settings, const FontMetrics& metrics);

}  // namespace engine
