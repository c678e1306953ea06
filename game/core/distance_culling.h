#pragma once
// Switching distant things off. Each component measures the straight-line distance from an
// object to the camera (`targetCamera`, or the main camera's object when none is set, taken when
// the component starts) and keeps what it governs on at `cullDistance` or nearer:
//  - MeshDistanceCulling: the mesh renderers under its object, switched by Tick();
//  - ParticleCulling: the renderers and particle effects under its object, switched by Tick();
//    an effect out of range is paused where it is and resumes where it stopped;
//  - ObjDistanceCulling: a whole `target` object, tested by itself once a second.
// Tick() is never called by the components themselves; the scene binds it to a clock:
//
//   TickManager::OnTick().Add(culling, [&culling] { culling.Tick(); });
//
// What they govern under their object is collected once, when they start (inactive parts
// included). A missing camera or target makes a test do nothing.

#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"

class DistanceCullingBase : public engine::Component {
public:
    static constexpr float kDefaultDistance = 50.0f;

    explicit DistanceCullingBase(engine::GameObject& owner) : Component(owner) {}

    // The object measured against (its transform's position).
    engine::Handle<engine::GameObject> targetCamera;
    float cullDistance = kDefaultDistance;

protected:
    // The main camera's object, when no camera was set.
    void TakeMainCameraIfUnset();
    bool HasCamera() const { return targetCamera.get() != nullptr; }
    // At `cullDistance` or nearer to the camera (the edge itself counts as near).
    bool WithinDistance(const engine::Transform& from) const;
};

class MeshDistanceCulling final : public DistanceCullingBase {
public:
    using DistanceCullingBase::DistanceCullingBase;

    void Start() override;
    void Tick();

    const std::vector<engine::Handle<engine::MeshRenderer>>& meshRenderers() const { return meshRenderers_; }

private:
    std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers_;
};

class ParticleCulling final : public DistanceCullingBase {
public:
    using DistanceCullingBase::DistanceCullingBase;

    void Start() override;
    void Tick();

private:
    std::vector<engine::Handle<engine::ParticleEffect>> particleSystems_;
    std::vector<engine::Handle<engine::Component>> renderers_;
};

class ObjDistanceCulling final : public DistanceCullingBase {
public:
    static constexpr float kTestInterval = 1.0f;

    using DistanceCullingBase::DistanceCullingBase;

    void Start() override { TakeMainCameraIfUnset(); }
    void Update() override;

    // Switched on and off; not the object that holds this component.
    engine::Handle<engine::GameObject> target;

private:
    void Test();

    float timer_ = 0.0f;
    bool reportedSelfTarget_ = false;
};
