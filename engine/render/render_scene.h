#pragma once
// A snapshot of what one camera sees, taken from the engine at the render step: plain values the
// GL backend draws and tests read, with nothing pointing back into the scene. Only active objects
// with enabled components on a layer the camera's culling mask holds are in it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/camera_view.h"
#include "engine/render/matrix4.h"
#include "engine/render/mesh_shape.h"
#include "engine/ui/render_list.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_markup.h"

namespace engine {

class Engine;

struct MeshItem {
    std::string objectName;
    MeshShape shape = MeshShape::Box;
    Matrix4 world;
    // Turns model normals into world normals: rotation times inverse scale.
    Matrix4 normalMatrix;
    Color color;
    int layer = 0;
};

struct WorldTextItem {
    std::string objectName;
    Vector3 position;
    // The text's own plane when it does not face the camera.
    Quaternion rotation;
    bool facesCamera = true;
    ParsedText text;
    float size = 0.5f;
    TextAlignment anchor = TextAlignment::MiddleCenter;
    int layer = 0;
    // The on-screen range of the em, in pixels of a 720-pixel-high window.
    float minScreenHeight = 0.0f;
    float maxScreenHeight = 0.0f;  // 0: no upper bound
    // Labels of one group (the lines of one tag) scale and move together about `groupOrigin`.
    std::size_t group = 0;
    Vector3 groupOrigin;
    // Turned to the camera by its owner though it does not face it: laid out as a tag.
    bool tag = false;
    // What the label layout made of it: its size times this, drawn where `position` now is.
    float scale = 1.0f;
};

struct LineItem {
    std::string objectName;
    std::vector<Vector3> points;
    float width = 0.1f;
    Color startColor;
    Color endColor;
    int layer = 0;
};

struct ParticleItem {
    Vector3 position;
    float size = 0.1f;
    Color color;
    int layer = 0;
};

struct SceneLight {
    // The way the light travels, unit length.
    Vector3 direction = Vector3{0.3f, -0.8f, 0.5f}.Normalized();
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.38f, 0.40f, 0.45f, 1.0f};
};

struct RenderScene {
    CameraView camera;
    SceneLight light;
    std::vector<MeshItem> meshes;
    std::vector<WorldTextItem> texts;
    std::vector<LineItem> lines;
    std::vector<ParticleItem> particles;
    // Parts of the window that world labels keep out of (the UI's controls over the game), as
    // fractions of its width and height, y up; filled with the frame's UI.
    std::vector<UiRect> labelKeepOut;

    // The first mesh of an object of that name; nullptr when there is none.
    const MeshItem* FindMesh(std::string_view objectName) const;
};

// Everything `camera` sees, lit by the first enabled directional light.
RenderScene BuildRenderScene(const Engine& engine, const CameraView& camera);

// The main camera's view (see Camera::Main); nothing when the scene has no camera.
std::optional<CameraView> MainCameraView(const Engine& engine);

// The view of a UI preview camera, as the UI's render list describes it.
CameraView PreviewCameraView(const PreviewCommand& preview);

// One frame for a backend: the main camera's scene, the UI drawn over it, and for every preview
// command of the UI (in the order they appear) the scene its camera sees.
struct RenderFrame {
    Vector2 screenSize{1280.0f, 720.0f};
    std::optional<RenderScene> world;
    RenderList ui;
    std::vector<RenderScene> previews;
};

}  // namespace engine
