#pragma once
// Position, rotation and scale of a game object, local to its parent. The world pose is derived
// on first use and kept until this transform or one above it is written. Every write bumps the
// engine's transform epoch and, where a mirror record sits at or below the transform, puts it on
// the engine's list of moved transforms, so that systems which mirror poses (physics) know what
// to look at again.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(Vector3 localEulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(localEulerDegrees)); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

    // Hierarchy. With `worldPositionStays` the world pose is kept; otherwise the local pose is.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;

    // The engine's transform epoch at this transform's last write; with the parents' included,
    // the newest write that can have moved it in the world. Mirrors of world poses (physics)
    // compare these with the epoch they last read.
    std::uint64_t changeStamp() const { return changeStamp_; }
    std::uint64_t hierarchyChangeStamp() const;
    void SetSiblingIndex(std::size_t index);

    // For the one engine system that mirrors world poses (physics): its record of what sits on
    // this transform, so that walking a moved hierarchy needs no lookup. The kernel only keeps it.
    void* mirrorRecord() const { return mirrorRecord_; }
    void SetMirrorRecord(void* record);
    // Whether this transform or one below it has a mirror record: a walk for records can leave
    // out the rest.
    bool HasMirrorRecordBelow() const { return mirroredBelow_ > 0; }
    // For the same system: a mark of its own (the round of its last walk through this transform),
    // so that the walks below several moved transforms of one hierarchy meet each node once.
    std::uint64_t mirrorMark() const { return mirrorMark_; }
    void SetMirrorMark(std::uint64_t mark) { mirrorMark_ = mark; }

    ~Transform();

private:
    friend class Engine;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void Changed();
    void DetachFromParent();
    // Adds `count` to the mirrored-below count of this transform and every one above it.
    void CountMirroredBelow(std::ptrdiff_t count);
    // The cached world pose, recomputed from the parent's when it was invalidated.
    const Pose& World() const;
    // Drops the cached world pose of this transform and everything below it. A transform whose
    // pose is stale has stale children too, so the walk stops there.
    void InvalidateWorld();

    GameObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeStamp_ = 0;
    mutable Pose world_{};
    mutable bool worldStale_ = true;
    // Where this transform sits in the engine's list of moved transforms, or -1.
    std::ptrdiff_t movedSlot_ = -1;
    void* mirrorRecord_ = nullptr;
    std::uint64_t mirrorMark_ = 0;
    std::size_t mirroredBelow_ = 0;  // transforms at or below this one with a mirror record
};

}  // namespace engine
