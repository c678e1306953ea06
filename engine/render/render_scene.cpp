/*
 * Copies what one camera sees out of the live scene into plain values. BuildRenderScene takes the
 * light first, then meshes, texts, lines and particles; those four pass the same test in Drawn,
 * while the light is chosen without regard to layers. The main view and the UI's preview views
 * both end up as a CameraView, so one path serves them all.
 */
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/kernel/engine.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/world_text.h"

namespace engine {

namespace {

// An axis scaled to zero has no inverse, and 0 keeps infinity out of the normal matrix. A scale of
// 0.5 gives 2, and -2 gives -0.5.
float SafeInverse(float v) { return std::abs(v) > 1e-8f ? 1.0f / v : 0.0f; }

template <class T>
bool Drawn(const T& component, const CameraView& camera) {
    return component.enabled() && camera.Sees(component.gameObject().layer());
}

}  // namespace

const MeshItem* RenderScene::FindMesh(std::string_view objectName) const {
    // The pointer leads into `meshes`, so it lasts only until that vector changes or the scene is
    // gone.
    auto it = std::find_if(meshes.begin(), meshes.end(), [&](const MeshItem& m) { return m.objectName == objectName; });
    return it == meshes.end() ? nullptr : &*it;
}

RenderScene BuildRenderScene(const Engine& engine, const CameraView& camera) {
    RenderScene scene;
    scene.camera = camera;

    for (const DirectionalLight* light : engine.FindObjectsOfType<DirectionalLight>()) {
        if (!light->enabled()) continue;
        const Vector3 direction = light->transform().forward().Normalized();
        // If the direction comes out as zero, the default of SceneLight stays; colour, intensity
        // and ambient are still taken from this light.
        if (direction != Vector3::Zero()) scene.light.direction = direction;
        scene.light.color = light->color();
        scene.light.intensity = light->intensity();
        scene.light.ambient = light->ambient();
        break;
    }

    for (const MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!Drawn(*renderer, camera)) continue;
        const Transform& t = renderer->transform();
        const Vector3 scale = t.lossyScale();
        const Quaternion rotation = t.rotation();
        // The second matrix uses the inverse scale so that normals stay perpendicular to a
        // stretched surface: with a scale of (2, 1, 1) a normal's x is halved. The result is in
        // general not of unit length.
        scene.meshes.push_back({renderer->gameObject().name(), renderer->shape(), Matrix4::TRS(t.position(), rotation, scale),
                                Matrix4::TRS({}, rotation, {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)}),
                                renderer->color(), renderer->gameObject().layer()});
    }

    // Texts under one parent that holds several of them are the lines of one tag. Whether a
    // parent is a tag is settled once a snapshot: it searches the parent's whole subtree.
    std::map<const Transform*, std::size_t> groups;
    std::map<const Transform*, bool> isTag;
    auto holdsTag = [&](const Transform& parent) {
        auto it = isTag.find(&parent);
        if (it == isTag.end()) {
            // Several texts below are not enough: a parent that is itself a text does not count as
            // a tag.
            const bool tag = parent.gameObject().GetComponentsInChildren<WorldText>().size() > 1 &&
                             parent.gameObject().GetComponent<WorldText>() == nullptr;
            it = isTag.emplace(&parent, tag).first;
        }
        return it->second;
    };
    for (const WorldText* text : engine.FindObjectsOfType<WorldText>()) {
        if (!Drawn(*text, camera) || text->text().empty()) continue;
        WorldTextItem item{text->gameObject().name(), text->transform().position(), text->transform().rotation(),
                           text->facesCamera(), text->Parsed(), text->size(), text->anchor(), text->gameObject().layer()};
        item.minScreenHeight = text->minScreenHeight();
        item.maxScreenHeight = text->maxScreenHeight();
        item.tag = text->tag();
        const Transform* parent = text->transform().parent();
        if (parent != nullptr && holdsTag(*parent)) {
            // Numbers start at 1 because 0 marks a text on its own. The size is read before the
            // insertion, so the first parent gets 1 and the second 2; emplace leaves a known
            // parent's entry alone, so further lines of a tag share its number.
            item.group = groups.emplace(parent, groups.size() + 1).first->second;
            item.groupOrigin = parent->position();
        } else {
            item.group = 0;
            item.groupOrigin = item.position;
        }
        scene.texts.push_back(std::move(item));
    }

    for (const LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
        // Fewer than two points make no segment, and a line without width covers nothing.
        if (!Drawn(*line, camera) || line->positionCount() < 2 || line->width() <= 0.0f) continue;
        scene.lines.push_back({line->gameObject().name(), line->WorldPositions(), line->width(), line->startColor(),
                               line->endColor(), line->gameObject().layer()});
    }

    for (const ParticleEffect* effect : engine.FindObjectsOfType<ParticleEffect>()) {
        if (!Drawn(*effect, camera)) continue;
        const int layer = effect->gameObject().layer();
        for (const Particle& particle : effect->particles())
            scene.particles.push_back({particle.position, effect->SizeOf(particle), effect->ColorOf(particle), layer});
    }
    return scene;
}

std::optional<CameraView> MainCameraView(const Engine& engine) {
    const Camera* camera = Camera::Main(engine);
    if (camera == nullptr) return std::nullopt;
    return camera->view();
}

CameraView PreviewCameraView(const PreviewCommand& preview) {
    CameraView view;
    view.position = preview.cameraPosition;
    view.rotation = preview.cameraRotation;
    view.fieldOfView = preview.fieldOfView;
    // The clip planes are fixed here, not read from the command: whatever is nearer than 0.05 or
    // farther than 200 units along the view lies outside the preview.
    view.nearClip = 0.05f;
    view.farClip = 200.0f;
    view.clearColor = preview.clearColor;
    view.cullingMask = preview.cullingMask;
    return view;
}

}  // namespace engine
