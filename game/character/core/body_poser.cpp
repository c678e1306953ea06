#include "game/character/core/body_poser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "game/character/core/limb_reach.h"

namespace Vellotrix::Abilities {

namespace {

using engine::Quaternion;

// The channels of the bones, without the hips shift.
constexpr std::uint32_t kBoneChannels = (std::uint32_t{1} << engine::kHumanBoneCount) - 1;

constexpr std::array<Quaternion, engine::kHumanBoneCount> kStanding = [] {
    std::array<Quaternion, engine::kHumanBoneCount> rotations;
    rotations.fill(Quaternion::Identity());
    return rotations;
}();

// Where in its clip a state is: the fraction of the cycle when it loops, else held at its end.
float ClipTime(const engine::AnimatorPlayingClip& clip) {
    if (!clip.loop) return std::clamp(clip.normalizedTime, 0.0f, 1.0f);
    return std::clamp(clip.normalizedTime - std::floor(clip.normalizedTime), 0.0f, 1.0f);
}

// `q` on the same side of the sphere as `reference`, so that sums take the short way.
Quaternion Aligned(Quaternion q, Quaternion reference) {
    return Quaternion::Dot(q, reference) < 0.0f ? Quaternion(-q.x, -q.y, -q.z, -q.w) : q;
}

// Equal to the bit, signs of zero included: what decides that writing one over the other changes nothing.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    static_assert(sizeof(Quaternion) == 4 * sizeof(float), "four floats, no padding");
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Quaternion AddScaled(Quaternion sum, Quaternion q, float weight) {
    return {sum.x + q.x * weight, sum.y + q.y * weight, sum.z + q.z * weight, sum.w + q.w * weight};
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    return AddScaled(AddScaled(Quaternion(0.0f, 0.0f, 0.0f, 0.0f), a, 1.0f - t), Aligned(b, a), t).Normalized();
}

using engine::AvatarIKGoal;
using engine::HumanBodyBones;

// The bones of each goal's limb, root first, and the way its middle joint bends (in the
// character's frame) when the limb is straight.
struct Limb {
    AvatarIKGoal goal;
    HumanBodyBones upper, middle, end;
    engine::Vector3 bend;
};

constexpr std::array<Limb, engine::kIKGoalCount> kLimbs{{
    {AvatarIKGoal::LeftFoot, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
     {0.0f, 0.0f, 1.0f}},
    {AvatarIKGoal::RightFoot, HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
     {0.0f, 0.0f, 1.0f}},
    {AvatarIKGoal::LeftHand, HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand,
     {-0.3f, -0.3f, -1.0f}},
    {AvatarIKGoal::RightHand, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
     {0.3f, -0.3f, -1.0f}},
}};

}  // namespace

engine::Animator* BodyPoser::FindAnimator() {
    // Marking a component for destruction leaves the epoch alone until it is freed.
    const std::uint64_t objects = engine().objectSetEpoch();
    if (objects != animatorObjects_ || (animator_ != nullptr && animator_->IsDestroyPending())) {
        animator_ = gameObject().GetComponent<engine::Animator>();
        animatorObjects_ = objects;
    }
    return animator_;
}

void BodyPoser::Update() {
    // No limb bent in the last pose: nothing to put back.
    if (std::none_of(reached_.begin(), reached_.end(), [](bool reached) { return reached; })) return;
    engine::Animator* animator = FindAnimator();
    if (animator == nullptr || !animator->isActiveAndEnabled()) {
        reached_.fill(false);
        return;
    }
    for (const Limb& limb : kLimbs) {
        bool& reached = reached_[static_cast<std::size_t>(limb.goal)];
        if (!reached) continue;
        reached = false;
        for (const HumanBodyBones bone : {limb.upper, limb.middle, limb.end})
            if (engine::Transform* transform = animator->GetBoneTransform(bone)) transform->SetLocalRotation(pose_.rotation(bone));
    }
}

void BodyPoser::LateUpdate() { ApplyNow(); }

void BodyPoser::ApplyNow() {
    engine::Animator* animator = FindAnimator();
    if (animator == nullptr || !animator->isActiveAndEnabled() || poses_ == nullptr) return;
    Blend(*animator, pose_);
    Apply(*animator);
    ReachIKGoals(*animator);
}

void BodyPoser::ReachIKGoals(engine::Animator& animator) {
    for (const Limb& limb : kLimbs) {
        bool& reached = reached_[static_cast<std::size_t>(limb.goal)];
        reached = false;
        const float positionWeight = std::clamp(animator.GetIKPositionWeight(limb.goal), 0.0f, 1.0f);
        const float rotationWeight = std::clamp(animator.GetIKRotationWeight(limb.goal), 0.0f, 1.0f);
        if (positionWeight <= 0.0f && rotationWeight <= 0.0f) continue;
        engine::Transform* upper = animator.GetBoneTransform(limb.upper);
        engine::Transform* middle = animator.GetBoneTransform(limb.middle);
        engine::Transform* end = animator.GetBoneTransform(limb.end);
        if (upper == nullptr || middle == nullptr || end == nullptr) continue;
        reached = true;
        if (positionWeight > 0.0f) {
            const engine::Vector3 target = engine::Vector3::Lerp(end->position(), animator.GetIKPosition(limb.goal), positionWeight);
            ReachWithLimb(*upper, *middle, *end, target, transform().rotation() * limb.bend);
        }
        if (rotationWeight > 0.0f)
            end->SetRotation(Quaternion::Slerp(end->rotation(), animator.GetIKRotation(limb.goal), rotationWeight));
    }
}

const ClipPose* BodyPoser::PoseOf(const engine::Animator& animator, const engine::AnimationClip& clip) {
    if (animator.controller() != posedController_.get()) {
        clipPoses_.clear();
        posedController_ = animator.sharedController();
    }
    const auto [entry, added] = clipPoses_.try_emplace(&clip, nullptr);
    if (!added) return entry->second;
    entry->second = poses_->Find(clip.name);
    if (entry->second == nullptr && unposedClips_.insert(clip.name).second)
        engine::log::Warning("BodyPoser '" + gameObject().name() + "': no pose for the clip '" + clip.name +
                             "'; the body stands for it");
    return entry->second;
}

void BodyPoser::AddClip(LayerSum& sum, const engine::AnimationClip& clip, const ClipPose& pose, float time, float weight) {
    // Every sum starts from +0 and so keeps no sign of a zero: a rotation from the poses' turns
    // adds up to the same bits as Quaternion::Euler of the sampled angles would.
    const auto add = [&](std::size_t bone, Quaternion rotation) {
        const std::uint32_t bit = std::uint32_t{1} << bone;
        const bool first = (sum.moved & bit) == 0;
        sum.rotations[bone] = AddScaled(first ? Quaternion(0.0f, 0.0f, 0.0f, 0.0f) : sum.rotations[bone],
                                        Aligned(rotation, Quaternion::Identity()), weight);
        sum.weights[bone] = first ? weight : sum.weights[bone] + weight;  // 0 + weight is weight
        sum.moved |= bit;
    };
    const auto shiftHips = [&](engine::Vector3 shift) {
        const std::uint32_t bit = std::uint32_t{1} << kHipsShiftChannel;
        const bool first = (sum.moved & bit) == 0;
        sum.hipsShift = (first ? engine::Vector3::Zero() : sum.hipsShift) + shift * weight;
        sum.weights[kHipsShiftChannel] = first ? weight : sum.weights[kHipsShiftChannel] + weight;
        sum.moved |= bit;
    };
    if (pose.between()) {
        // Eased between two other poses: read as angles, turned here.
        const std::optional<PoseFrame> frame = poses_->Sample(clip.name, time);
        if (!frame) return;
        for (std::size_t i = 0; i < static_cast<std::size_t>(engine::kHumanBoneCount); ++i)
            if (frame->moved[i]) add(i, Quaternion::Euler(frame->values[i]));
        if (frame->moved[kHipsShiftChannel]) shiftHips(frame->hipsShift());
        return;
    }
    WaveSines sines;
    pose.SinesAt(time, sines);
    for (const BoneTurns& turns : pose.turns) add(turns.bone, turns.At(time, sines));
    if (const std::optional<PoseTrack>& hips = pose.tracks[kHipsShiftChannel])
        shiftHips(hips->Evaluate(std::clamp(time, 0.0f, 1.0f)));
}

void BodyPoser::Blend(engine::Animator& animator, Pose& result) {
    if (animator.layerCount() == 0) {
        result = Pose();
        return;
    }
    // Layer 0 always counts and sets every bone; the layers above lay theirs over it.
    for (int layer = 0; layer < animator.layerCount(); ++layer) {
        const float layerWeight = layer == 0 ? 1.0f : std::clamp(animator.GetLayerWeight(layer), 0.0f, 1.0f);
        if (layerWeight <= 0.0f) continue;
        LayerSum& sum = sum_;
        sum.moved = 0;
        animator.GetPlayingClips(layer, playing_);
        for (const engine::AnimatorPlayingClip& playing : playing_)
            if (const ClipPose* pose = PoseOf(animator, *playing.clip))
                AddClip(sum, *playing.clip, *pose, ClipTime(playing), playing.weight);
        if (layer == 0) {
            // A bone no pose names stands straight (the sum below would come to exactly that).
            result.rotations = kStanding;
            for (std::uint32_t moved = sum.moved & kBoneChannels; moved != 0; moved &= moved - 1) {
                const auto i = static_cast<std::size_t>(std::countr_zero(moved));
                // The share of the layer that no pose names stands straight.
                const float standing = std::max(0.0f, 1.0f - sum.weights[i]);
                const Quaternion mixed = AddScaled(sum.rotations[i], Quaternion::Identity(), standing);
                result.rotations[i] = Quaternion::Dot(mixed, mixed) > 1e-12f ? mixed.Normalized() : Quaternion::Identity();
            }
        } else {
            // Above the base: only the bones named, laid over what is below by their share.
            for (std::uint32_t moved = sum.moved & kBoneChannels; moved != 0; moved &= moved - 1) {
                const auto i = static_cast<std::size_t>(std::countr_zero(moved));
                const Quaternion own = sum.rotations[i].Normalized();
                result.rotations[i] = Nlerp(result.rotations[i], own, std::min(sum.weights[i], 1.0f) * layerWeight);
            }
        }
        const bool hipsShifted = (sum.moved >> kHipsShiftChannel & 1u) != 0;
        const float hipsWeight = sum.weights[kHipsShiftChannel];
        if (layer == 0) {
            result.hipsShift = hipsShifted ? sum.hipsShift : engine::Vector3::Zero();
        } else if (hipsShifted) {
            const engine::Vector3 own = sum.hipsShift / hipsWeight;
            result.hipsShift += (own - result.hipsShift) * (std::min(hipsWeight, 1.0f) * layerWeight);
        }
    }
}

void BodyPoser::Apply(engine::Animator& animator) {
    const std::array<engine::Transform*, engine::kHumanBoneCount>& bones = animator.GetBoneTransforms();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        engine::Transform* bone = bones[i];
        if (bone == nullptr) continue;
        // The same rotation over what the last write left (whichever bone that was) would store
        // the same bits: the write is left out, and with it the moves it would report.
        const Quaternion& rotation = pose_.rotations[i];
        if (SameBits(rotation, applied_[i]) && SameBits(bone->localRotation(), stored_[i])) continue;
        bone->SetLocalRotation(rotation);
        applied_[i] = rotation;
        stored_[i] = bone->localRotation();
    }
    engine::Transform* hips = bones[static_cast<std::size_t>(engine::HumanBodyBones::Hips)];
    if (hips == nullptr) return;
    if (hips_.get() != &hips->gameObject()) {
        hips_ = hips->gameObject().handle();
        hipsRest_ = hips->localPosition();
    }
    const engine::Vector3 position = hipsRest_ + pose_.hipsShift;
    const engine::Vector3 held = hips->localPosition();
    if (std::memcmp(&position, &held, sizeof position) != 0) hips->SetLocalPosition(position);
}

}  // namespace Vellotrix::Abilities
