#pragma once
// What the character core's tests share: an engine with physics and a few level features, the
// player character from its template, and fakes — a body whose answers the test sets, an ability
// that writes what the scheduler does with it into a journal, and a damage receiver.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/capsule_interface.h"
#include "game/character/core/damage_interface.h"
#include "game/character/core/mover_interface.h"

namespace Vellotrix::testing {

inline constexpr double kFrame = 1.0 / 30.0;

// --- fakes ---

class FakeBody final : public engine::Component, public Components::IMover, public Components::ICapsule {
public:
    struct Walk {
        engine::Vector2 input;
        float targetSpeed;
        bool rotate;
    };

    explicit FakeBody(engine::GameObject& owner) : Component(owner) {}

    void Move(engine::Vector2 moveInput, float targetSpeed, bool rotateCharacter) override {
        walks.push_back({moveInput, targetSpeed, rotateCharacter});
    }
    void Move(engine::Vector2 moveInput, float targetSpeed, engine::Quaternion, bool rotateCharacter) override {
        walks.push_back({moveInput, targetSpeed, rotateCharacter});
    }
    void Move(engine::Vector3 v) override {
        if (useGravity) v.y = velocity.y;
        velocity = v;
    }
    void StopMovement() override {
        velocity = {};
        ++stops;
    }
    void SetVelocity(engine::Vector3 v) override { velocity = v; }
    engine::Vector3 GetVelocity() const override { return velocity; }
    float GetGravity() const override { return gravity; }
    void EnableGravity() override { useGravity = true; }
    void DisableGravity() override { useGravity = false; }
    void SetPosition(engine::Vector3 p) override { transform().SetPosition(p); }
    engine::Quaternion GetRotationFromDirection(engine::Vector3) const override { return {}; }
    bool IsGrounded() const override { return grounded; }
    engine::Handle<engine::Collider> GetGroundCollider() override { return {}; }
    void ApplyRootMotion(engine::Vector3 multiplier, bool) override {
        rootMotion = true;
        rootMotionMultiplier = multiplier;
    }
    void StopRootMotion() override { rootMotion = false; }
    engine::Vector3 GetRelativeInput(engine::Vector2 input) const override { return {input.x, 0.0f, input.y}; }

    void SetCapsuleSize(float h, float r) override {
        height = h;
        radius = std::min(h / 2.0f, r);
    }
    void ResetCapsuleSize() override { SetCapsuleSize(2.0f, 0.28f); }
    float GetCapsuleHeight() const override { return height; }
    float GetCapsuleRadius() const override { return radius; }
    void EnableCollision() override { collision = true; }
    void DisableCollision() override { collision = false; }

    bool grounded = true;
    bool useGravity = true;
    bool collision = true;
    bool rootMotion = false;
    engine::Vector3 rootMotionMultiplier{};
    engine::Vector3 velocity{};
    float gravity = -15.0f;
    float height = 2.0f;
    float radius = 0.28f;
    int stops = 0;
    std::vector<Walk> walks;
};

struct Journal {
    std::vector<std::string> entries;
    void Write(std::string entry) { entries.push_back(std::move(entry)); }
};

// An ability whose readiness the test sets; every call the scheduler makes is journalled.
class ScriptedAbility final : public Abilities::AbstractAbility {
public:
    ScriptedAbility(engine::GameObject& owner, std::string label, int priority, Journal& journal)
        : AbstractAbility(owner), label_(std::move(label)), journal_(&journal) {
        SetAbilityPriority(priority);
    }

    bool ReadyToRun() override {
        journal_->Write("ask " + label_);
        return ready;
    }
    void OnStartAbility() override { journal_->Write("start " + label_); }
    void UpdateAbility() override {
        journal_->Write("update " + label_);
        if (onUpdate) onUpdate(*this);
    }
    void OnStopAbility() override { journal_->Write("stop " + label_); }

    const std::string& label() const { return label_; }

    bool ready = false;
    std::function<void(ScriptedAbility&)> onUpdate;

private:
    std::string label_;
    Journal* journal_;
};

class DamageRecorder final : public engine::Component, public Components::IDamage {
public:
    explicit DamageRecorder(engine::GameObject& owner) : Component(owner) {}
    void Damage(int damagePoints) override { hits.push_back(damagePoints); }
    std::vector<int> hits;
};

// --- worlds ---

class CharacterWorld {
public:
    CharacterWorld();

    engine::GameObject& Box(const std::string& name, engine::Vector3 centre, engine::Vector3 size,
                            engine::Quaternion rotation = engine::Quaternion::Identity());
    // 80 m square, its top at y = 0.
    engine::GameObject& Floor();
    // A slab whose underside is `height` above the floor, from z = nearZ to nearZ + length.
    engine::GameObject& Ceiling(float height, float nearZ, float length = 6.0f);
    // A raised floor 20 m deep whose near face is at z = nearZ and whose top is `height` up.
    engine::GameObject& Step(float height, float nearZ);
    // A ramp that leaves the floor at z = nearZ and rises towards +z at `degrees`.
    engine::GameObject& Slope(float degrees, float nearZ);

    // The player character from its template, feet at `feet`, facing +z.
    engine::GameObject& Player(engine::Vector3 feet = engine::Vector3::Zero());

    void Frames(int count, double frame = kFrame);
    void Seconds(double seconds, double frame = kFrame);

    engine::Engine engine;
    engine::PhysicsWorld& physics;
};

}  // namespace Vellotrix::testing
