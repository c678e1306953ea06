/*
 * Keeps a tree of local poses and derives world poses on demand: a read climbs to the nearest
 * cached pose and composes back down. Setters store a local value, after converting a world value
 * into the parent's space, and end in Changed, which stamps the transform, drops cached poses from
 * there down and may put it on the engine's moved list. A change of parent also carries the
 * mirrored counts from the old chain to the new one.
 */
#include "engine/kernel/transform.h"

#include <algorithm>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

namespace engine {

namespace {
// An axis scaled to 0 has no inverse; 0 keeps the result finite where a division would give
// infinity.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
}  // namespace

// The engine's list must not keep a pointer to a transform that is gone.
Transform::~Transform() {
    if (movedSlot_ >= 0) owner_->engine().ForgetMovedTransform(*this);
}

const Transform::Pose& Transform::World() const {
    if (!worldStale_) return world_;
    if (parent_ == nullptr) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        const Pose& p = parent_->World();
        // Scale, then turn, then move; InverseTransformPoint undoes these in reverse. Scales
        // multiply axis by axis, without the rotation.
        world_ = {p.position + p.rotation * Vector3::Scale(p.scale, localPosition_), p.rotation * localRotation_,
                  Vector3::Scale(p.scale, localScale_)};
    }
    worldStale_ = false;
    return world_;
}

void Transform::InvalidateWorld() {
    // Stopping here relies on World, which refreshes the parent before the child, so that no fresh
    // pose stays below a stale one.
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* child : children_) child->InvalidateWorld();
}

void Transform::Changed() {
    Engine& engine = owner_->engine();
    changeStamp_ = ++engine.transformEpoch_;
    InvalidateWorld();
    // A slot of 0 or more means it is already listed, so repeated writes make one entry.
    if (movedSlot_ < 0 && mirroredBelow_ > 0) engine.NoteMovedTransform(*this);
}

std::uint64_t Transform::hierarchyChangeStamp() const {
    std::uint64_t newest = changeStamp_;
    // A write stamps only its own transform, so the chain has to be read: stamps 5, 9 and 7 from
    // here to the root give 9.
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) newest = std::max(newest, t->changeStamp_);
    return newest;
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Inverse holds for unit quaternions only, and repeated products drift away from unit length.
    localRotation_ = rotation.Normalized();
    Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Changed();
}

Vector3 Transform::position() const { return World().position; }
Quaternion Transform::rotation() const { return World().rotation; }
Vector3 Transform::lossyScale() const { return World().scale; }

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ == nullptr ? rotation : parent_->rotation().Inverse() * rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    const Vector3 direction = worldTarget - position();
    // A target within 1e-6 gives no usable direction, so the rotation stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, up));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose& p = World();
    return p.position + p.rotation * Vector3::Scale(p.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose& p = World();
    const Vector3 unrotated = p.rotation.Inverse() * (world - p.position);
    return {unrotated.x * SafeInverse(p.scale.x), unrotated.y * SafeInverse(p.scale.y),
            unrotated.z * SafeInverse(p.scale.z)};
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    // Must run while parent_ still leads to the old chain, which loses the count of the whole
    // subtree. The cast comes before the minus because an unsigned value would wrap.
    if (mirroredBelow_ > 0) parent_->CountMirroredBelow(-static_cast<std::ptrdiff_t>(mirroredBelow_));
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::CountMirroredBelow(std::ptrdiff_t count) {
    for (Transform* t = this; t != nullptr; t = t->parent_)
        t->mirroredBelow_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(t->mirroredBelow_) + count);
}

void Transform::SetMirrorRecord(void* record) {
    // Replacing one record with another leaves the counts alone; only a change to or from null
    // moves them.
    if ((mirrorRecord_ == nullptr) != (record == nullptr)) CountMirroredBelow(record != nullptr ? 1 : -1);
    mirrorRecord_ = record;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        log::Error("Cannot parent '" + owner_->name() + "' under itself or one of its children");
        return;
    }
    // Has to be read before the detachment, while the old parent still contributes to it.
    const Pose world = World();
    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
        if (mirroredBelow_ > 0) parent->CountMirroredBelow(static_cast<std::ptrdiff_t>(mirroredBelow_));
        // A child lives in its parent's scene, so that both go (or stay) together on a load.
        owner_->engine().MoveToScene(*owner_, parent->gameObject().scene());
    }
    ++owner_->engine().hierarchyEpoch_;
    // The fields are written directly, so that the whole change of parent ends in the one Changed
    // call below.
    if (worldPositionStays) {
        if (parent_ == nullptr) {
            localPosition_ = world.position;
            localRotation_ = world.rotation;
            localScale_ = world.scale;
        } else {
            const Pose& p = parent_->World();
            localRotation_ = (p.rotation.Inverse() * world.rotation).Normalized();
            localPosition_ = parent_->InverseTransformPoint(world.position);
            // A world scale of 2 under a parent scale of 4 becomes 0.5; under a parent scale of 0
            // it becomes 0.
            localScale_ = {world.scale.x * SafeInverse(p.scale.x), world.scale.y * SafeInverse(p.scale.y),
                           world.scale.z * SafeInverse(p.scale.z)};
        }
    }
    Changed();
    owner_->RefreshActivity();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

// Starts at the transform itself, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a match without the rest of the path below it does not end
        // the search.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal: with three siblings two are left, so an index of 9 becomes 2, the
    // end.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    // The pose is the same, but a new order counts as a write.
    Changed();
}

}  // namespace engine
