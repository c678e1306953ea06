#pragma once
// The animator: plays a controller's states on an object, layer by layer, and reports them.
//
// It advances in the frame's animator step (engine.h, step 9), after Update and before
// LateUpdate. One step, for every layer in order:
//  1. the request made since the last step (the last one per layer wins) takes effect;
//  2. state times and fades advance by the step (game time, or unscaled time, times `speed`),
//     and a finished fade hands over, or else the first transition that holds is taken;
//  3. curves write their float parameters; animation events call their handlers by name,
//     GameObject::SendMessage(function, float weight of the raising clip);
//  4. root motion: the step's deltaPosition and deltaRotation, corrected by target matching,
//     go to the components of the object that override OnAnimatorMove, or else, when
//     applyRootMotion is on, onto the transform;
//  5. the IK pass: for every layer with an IK pass, OnAnimatorIK(layer) on the object's
//     components, which set the four goals for this step.
// So a query made in the frame of a request, before the step, still reports the old state.
// A step of 0 s (time scale 0, or speed 0) does nothing at all: requests wait, times, events,
// root motion and the IK pass stand still.
//
// Problems the game makes (an unknown state, parameter or layer, a parameter of another type)
// are reported once per animator and name as a warning, and the call does nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_ik.h"
#include "engine/animation/animator_layer_playback.h"
#include "engine/animation/animator_parameters.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/avatar.h"
#include "engine/animation/human_body_bones.h"
#include "engine/animation/target_matcher.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

enum class AnimatorUpdateMode : std::uint8_t {
    Normal,         // game time: stands still at time scale 0
    UnscaledTime,   // frame time without the time scale, for screens shown while paused
};

class Animator final : public Component {
public:
    explicit Animator(GameObject& owner, std::shared_ptr<const AnimatorController> controller = nullptr);

    void Awake() override;

    // --- controller and avatar ---
    // Every layer back to its default state and weight, every parameter to its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Through the animation module's cache; false (no controller) when the asset is unusable.
    bool LoadController(std::string_view assetName);
    const AnimatorController* controller() const { return controller_.get(); }
    // The same, to keep it alive (a cache keyed by its clips holds it).
    const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

    // Bones are looked up again for the new avatar; the states play on.
    void SetAvatar(std::shared_ptr<const Avatar> avatar);
    const Avatar* avatar() const { return avatar_.get(); }
    bool isHuman() const { return avatar_ != nullptr; }
    // The object that plays a role in the avatar, or null when the rig has none. Objects being
    // destroyed are passed over, so a model swapped in the same frame is found at once.
    Transform* GetBoneTransform(HumanBodyBones bone);
    // Every bone at once, by role, as GetBoneTransform finds them: for posing the whole body each
    // frame with one check of what changed instead of one per bone.
    const std::array<Transform*, kHumanBoneCount>& GetBoneTransforms();
    // Forgets the bones found so far (after the model under the animator changed).
    void Rebind();

    // --- playback ---
    float speed() const { return speed_; }
    // 0 or more; 0 holds everything as a time scale of 0 would.
    void SetSpeed(float speed);
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // --- requests, taking effect at the next step ---
    // `layer` -1 means the first layer that holds the state. Without a time a state that is
    // already playing keeps its time (a fade is ended); a new one starts at 0.
    void Play(std::string_view state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // Fades over a fraction of the current state's length. Fading to the state that plays
    // restarts it from the offset; fading to the state a fade already heads for keeps that fade.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f,
                   float normalizedTransitionTime = 0.0f);
    // The same over seconds, with the destination's start given in seconds.
    void CrossFadeInFixedTime(std::string_view state, float fixedDuration, int layer = -1, float fixedTimeOffset = 0.0f,
                              float normalizedTransitionTime = 0.0f);

    // --- queries, as of the last step ---
    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1; layer 0 always weighs 1.
    void SetLayerWeight(int layer, float weight);
    // The state playing; during a fade, the state being faded out.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded in; invalid (empty name) outside a fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clips the layer plays, without copying a name: those of the current state, then, during
    // a fade, those of the next, with the weights GetCurrentAnimatorClipInfo and
    // GetNextAnimatorClipInfo report. `clips` keeps its storage from call to call. The clips
    // belong to the controller and stay valid while it does.
    void GetPlayingClips(int layer, std::vector<AnimatorPlayingClip>& clips) const;
    // By name or full path. Quietly false for a layer that does not exist.
    bool HasState(int layer, std::string_view state) const;

    // --- parameters ---
    void SetFloat(std::string_view name, float value);
    // Critically damped toward `value` over about `dampTime` seconds; each parameter keeps its own
    // velocity between calls. A `deltaTime` of 0 changes nothing.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // --- root motion of the last step ---
    Vector3 deltaPosition() const { return deltaPosition_; }     // world space
    Quaternion deltaRotation() const { return deltaRotation_; }  // multiply onto rotation()
    // deltaPosition over the step's seconds; zero before any step.
    Vector3 velocity() const;
    // Moves the transform by the step's deltas, as the animator does when nothing takes them.
    // For OnAnimatorMove handlers that want the animation to move the body itself.
    void ApplyBuiltinRootMotion();

    // --- target matching (layer 0) ---
    // Over [start, end] of the current state's normalised time, bends the root motion so that
    // `target` lands on `position` and `rotation` as weighted. Ignored during a fade of layer 0
    // or for an end before the start. Ends when the window closes, when another state instance
    // becomes current, or on InterruptMatchTarget.
    void MatchTarget(Vector3 position, Quaternion rotation, AvatarTarget target, MatchTargetWeightMask weights,
                     float startNormalizedTime, float endNormalizedTime = 1.0f);
    void InterruptMatchTarget(bool completeMatch = true);
    bool isMatchingTarget() const { return matcher_.active(); }

    // --- IK goals, set in OnAnimatorIK ---
    // Each pass starts with every weight at 0 and every goal where the animation puts it (the
    // mapped bone, or the body when the rig has none).
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    // What was set, or the animation's own goal while the weight is 0.
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

private:
    friend class AnimationModule;

    struct IKGoalState {
        Vector3 animationPosition{};
        Quaternion animationRotation{};
        Vector3 position{};
        Quaternion rotation{};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    // One animator step of `deltaTime` seconds (animator speed not yet applied).
    void Step(float deltaTime);
    void WriteCurves();
    void FireEvents();
    void ComputeRootMotion();
    void DeliverRootMotion();
    void RunIKPass();
    Transform* PartOf(HumanBodyBones bone);
    // The bone found for `index` now: the one found before while it is still there, else by name.
    Transform* LookUpBone(std::size_t index);
    void ForgetBonesIfTheSceneChanged();

    void Request(std::string_view state, int layer, const LayerRequest& request, const char* operation);
    const LayerPlayback* LayerAt(int layer, const char* operation) const;
    int Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
    void WarnOnce(const std::string& key, const std::string& text) const;
    std::string Label() const;
    AnimatorStateInfo InfoOf(const LayerPlayback& layer, const StateInstance& instance) const;
    std::vector<AnimatorClipInfo> ClipsOf(const LayerPlayback& layer, const StateInstance* instance) const;
    IKGoalState& Goal(AvatarIKGoal goal) { return ik_[static_cast<std::size_t>(goal)]; }
    const IKGoalState& Goal(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)]; }

    void AddPlayingClips(const LayerPlayback& layer, const StateInstance* instance,
                         std::vector<AnimatorPlayingClip>& clips) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const Avatar> avatar_;
    std::array<Handle<GameObject>, kHumanBoneCount> bones_{};
    // The bones as last looked up (null for one the rig lacks), good while the engine's object
    // set and hierarchy read as below: nothing can have come, gone, been renamed or moved to
    // another parent since, so neither a search nor a check of the bone's parents is needed.
    std::array<Transform*, kHumanBoneCount> boneTransforms_{};
    std::array<bool, kHumanBoneCount> boneKnown_{};
    bool allBonesKnown_ = false;
    std::uint64_t bonesObjects_ = 0;
    std::uint64_t bonesHierarchy_ = 0;
    AnimatorParameters parameters_;
    std::vector<LayerPlayback> layers_;
    std::vector<LayerStepOutput> outputs_;  // of the last step, one per layer

    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

    float stepSeconds_ = 0.0f;
    Vector3 deltaPosition_{};
    Quaternion deltaRotation_{};
    TargetMatcher matcher_;
    std::array<IKGoalState, kIKGoalCount> ik_{};

    bool registered_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
