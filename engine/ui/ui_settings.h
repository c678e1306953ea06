#pragma once
// Settings of the retained UI, held by the UI module. Code that runs without the module (a tree
// built before the module is added) reads the defaults.

#include "engine/math/vector.h"

namespace engine {

class Engine;

struct UiSettings {
    // The screen in pixels; every root canvas covers it.
    Vector2 screenSize{1280.0f, 720.0f};
    // How far, in pixels, a press must travel before it becomes a drag.
    float dragThreshold = 10.0f;
    // The layer number of "ModelPreview": preview cameras see only it, the main camera skips it.
    int modelPreviewLayer = 8;
};

// The UI module's settings, or the defaults when the engine has no UI module.
UiSettings UiSettingsOf(const Engine& engine);

}  // namespace engine
