/*
 * Plays an animator controller on a game object and turns its layers into parameter values,
 * events, root motion and IK callbacks. Play and the cross fades only leave a request with a
 * layer; Step applies it, advances the layers into one output each, and then writes curves, fires
 * events, moves the body and runs the IK pass, in that order. The layers, their outputs and the
 * controller's layer list share one index. Handlers called during a step may change the animator,
 * so the step checks its state again after them. Bones are looked up by name on demand and
 * remembered until the scene or the avatar changes.
 */
#include "engine/animation/animator.h"

#include <any>
#include <cmath>
#include <exception>

#include "engine/animation/animation_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/guarded_call.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

// Reads the object's own mark only; an object below a dying parent still counts as alive here,
// which is why cached bones go through GoingWithAnAncestor.
bool Alive(const Transform& transform) { return !transform.gameObject().IsDestroyPending(); }

// Destroying an object marks only that object until the end of the frame; its children go too.
bool GoingWithAnAncestor(const Transform& transform) {
    for (const Transform* t = &transform; t != nullptr; t = t->parent())
        if (!Alive(*t)) return true;
    return false;
}

// Depth first below `root`, passing over objects that are being destroyed.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    // A child is tested before its own subtree, and that subtree before the next sibling. With
    // children A and B, a "Hand" below A is found before a "Hand" directly below B's level. The
    // root itself is never tested.
    for (Transform* child : root.children()) {
        if (!Alive(*child)) continue;
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// A '/' path of child names from `root`, passing over objects that are being destroyed.
Transform* FindPath(const Transform& root, std::string_view path) {
    // For "Hips/Spine" the head is "Hips" and the recursion gets "Spine". Without a slash, find
    // gives npos and substr takes the whole text, so the head is the last name of the path.
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : root.children()) {
        if (!Alive(*child) || child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // When a child has the right name but lacks the rest of the path, the loop goes on, so a
        // sibling of the same name still gets its turn.
        if (Transform* found = FindPath(*child, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Handles are taken instead of pointers because the callbacks run over this list may destroy
// components; a handle to a destroyed one resolves to null.
std::vector<Handle<Component>> ComponentsOf(const GameObject& object) {
    std::vector<Handle<Component>> components;
    for (const auto& component : object.components()) components.push_back(MakeHandle(*component));
    return components;
}

}  // namespace

Animator::Animator(GameObject& owner, std::shared_ptr<const AnimatorController> controller) : Component(owner) {
    SetController(std::move(controller));
}

void Animator::Awake() {
    // Keeps a repeated Awake from registering the animator with the module a second time.
    if (registered_) return;
    AnimationModule::Of(engine()).Register(*this);
    registered_ = true;
}

// ---------------------------------------------------------------- controller and avatar

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Parameters are reset before the layers because each layer's Reset reads them. Everything
    // starts over, even when the same controller is set again, and a running target match is
    // dropped. With a null controller the layers and outputs stay empty.
    parameters_.Reset(controller_.get());
    layers_.clear();
    outputs_.clear();
    matcher_ = TargetMatcher{};
    if (!controller_) return;
    layers_.resize(controller_->layers.size());
    outputs_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].Reset(controller_->layers[i], parameters_);
}

bool Animator::LoadController(std::string_view assetName) {
    // A load that fails still replaces the previous controller, leaving the animator with none.
    SetController(AnimationModule::Of(engine()).LoadController(assetName));
    return controller_ != nullptr;
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
    avatar_ = std::move(avatar);
    Rebind();
}

void Animator::Rebind() {
    // The handles must go along with the flags: LookUpBone returns a live cached object without
    // comparing its name, so an object found for the old avatar would otherwise be served for the
    // new one.
    bones_.fill(Handle<GameObject>());
    boneKnown_.fill(false);
    allBonesKnown_ = false;
}

void Animator::ForgetBonesIfTheSceneChanged() {
    const Engine& owner = engine();
    // The remembered transforms are raw pointers and could outlive their objects. A change in
    // either epoch therefore marks every bone as unknown. The handles stay, so LookUpBone can
    // often confirm a bone without a new search.
    if (bonesObjects_ == owner.objectSetEpoch() && bonesHierarchy_ == owner.hierarchyEpoch()) return;
    boneKnown_.fill(false);
    allBonesKnown_ = false;
    bonesObjects_ = owner.objectSetEpoch();
    bonesHierarchy_ = owner.hierarchyEpoch();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    // A negative enum value turns into a very large index here, so the single upper bound check
    // refuses it too.
    const auto index = static_cast<std::size_t>(bone);
    if (avatar_ == nullptr || index >= bones_.size()) return nullptr;
    ForgetBonesIfTheSceneChanged();
    if (boneKnown_[index]) return boneTransforms_[index];
    // Marked as known before the result is in, and a null result counts as well: a bone that is
    // missing is not searched for again until the scene or the avatar changes.
    boneKnown_[index] = true;
    boneTransforms_[index] = LookUpBone(index);
    return boneTransforms_[index];
}

// Returns a reference to the animator's own array, whose entries later lookups may rewrite;
// without an avatar it refers to a static array of nulls. Entries are raw pointers, so ask again
// after the scene changes instead of keeping them.
const std::array<Transform*, kHumanBoneCount>& Animator::GetBoneTransforms() {
    static constexpr std::array<Transform*, kHumanBoneCount> kNoBones{};
    if (avatar_ == nullptr) return kNoBones;
    ForgetBonesIfTheSceneChanged();
    if (allBonesKnown_) return boneTransforms_;
    for (std::size_t index = 0; index < boneTransforms_.size(); ++index) {
        // Bones already answered by GetBoneTransform are kept; only the others are looked up.
        if (boneKnown_[index]) continue;
        boneKnown_[index] = true;
        boneTransforms_[index] = LookUpBone(index);
    }
    allBonesKnown_ = true;
    return boneTransforms_;
}

Transform* Animator::LookUpBone(std::size_t index) {
    const std::string& name = avatar_->BoneName(static_cast<HumanBodyBones>(index));
    // An empty name means the avatar has no object for this bone.
    if (name.empty()) return nullptr;
    // A live cached object saves the search. Its ancestors are checked as well, since a bone below
    // a dying parent is not marked itself.
    if (GameObject* cached = bones_[index].get(); cached != nullptr && !GoingWithAnAncestor(cached->transform()))
        return &cached->transform();
    // A name with a slash is followed as a path from the animator's object; a plain name is
    // searched for at any depth below it.
    Transform* found = name.find('/') != std::string::npos ? FindPath(transform(), name) : FindDescendant(transform(), name);
    bones_[index] = found != nullptr ? found->gameObject().handle() : Handle<GameObject>();
    return found;
}

// LastBone stands for no part at all. A null result makes the callers fall back on the animator's
// own body.
Transform* Animator::PartOf(HumanBodyBones bone) {
    return bone == HumanBodyBones::LastBone ? nullptr : GetBoneTransform(bone);
}

// ---------------------------------------------------------------- playback settings and requests

void Animator::SetSpeed(float speed) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. The previous speed stays.
    if (!(speed >= 0.0f)) {
        WarnOnce("speed", Label() + ": speed " + std::to_string(speed) + " refused; it must be 0 or more");
        return;
    }
    speed_ = speed;
}

// Common end of Play and both cross fades: settles the layer and the state's index, then leaves
// the request with the layer. Nothing moves until the next Step applies it. A call that cannot be
// resolved changes nothing and is reported once.
void Animator::Request(std::string_view state, int layer, const LayerRequest& request, const char* operation) {
    const std::string call = std::string(operation) + "(\"" + std::string(state) + "\")";
    if (!controller_) {
        WarnOnce("controller", Label() + " has no controller; " + call + " ignored");
        return;
    }
    int index = layer;
    // A negative layer asks for a search through the controller's layers; any other number must be
    // an existing layer.
    if (layer < 0) {
        index = controller_->FindLayerOfState(state);
        if (index < 0) {
            WarnOnce("state:" + std::string(state), Label() + ": no layer has a state '" + std::string(state) + "'; " +
                                                       call + " ignored");
            return;
        }
    } else if (layer >= layerCount()) {
        WarnOnce("layer:" + std::to_string(layer), Label() + " has no layer " + std::to_string(layer) + "; " + call + " ignored");
        return;
    }
    LayerPlayback& playback = layers_[static_cast<std::size_t>(index)];
    LayerRequest resolved = request;
    // The caller's request carries no state index; it is filled in on the copy. With an explicit
    // layer this is the first check that the layer has the state at all.
    resolved.state = playback.layer().FindState(state);
    if (resolved.state < 0) {
        WarnOnce("state:" + std::to_string(index) + ":" + std::string(state),
                 Label() + ": layer '" + playback.layer().name + "' has no state '" + std::string(state) + "'; " + call +
                     " ignored");
        return;
    }
    playback.Request(resolved);
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    LayerRequest request;
    // Left empty when the caller gives no time, so the layer can tell that apart from a request
    // for time 0.
    request.time = normalizedTime;
    Request(state, layer, request, "Play");
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
    LayerRequest request;
    request.crossFade = true;
    request.duration = normalizedDuration;
    request.offset = normalizedTimeOffset;
    request.transitionTime = normalizedTransitionTime;
    Request(state, layer, request, "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedDuration, int layer, float fixedTimeOffset,
                                    float normalizedTransitionTime) {
    LayerRequest request;
    request.crossFade = true;
    request.duration = fixedDuration;
    // The two flags mark duration and offset as seconds; the transition time stays normalized, as
    // in CrossFade.
    request.fixedDuration = true;
    request.offset = fixedTimeOffset;
    request.offsetInSeconds = true;
    request.transitionTime = normalizedTransitionTime;
    Request(state, layer, request, "CrossFadeInFixedTime");
}

// ---------------------------------------------------------------- queries

const LayerPlayback* Animator::LayerAt(int layer, const char* operation) const {
    // Common bounds check of the layer queries. The warning key holds only the layer number, so
    // GetLayerName(7) followed by GetLayerWeight(7) is reported once, under the first call's name.
    if (layer >= 0 && layer < layerCount()) return &layers_[static_cast<std::size_t>(layer)];
    WarnOnce("layer:" + std::to_string(layer),
             Label() + " has no layer " + std::to_string(layer) + "; " + operation + " reads nothing");
    return nullptr;
}

std::string_view Animator::GetLayerName(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetLayerName");
    // The view points into the layer's own name, so it must not be kept across a change of
    // controller.
    return playback != nullptr ? std::string_view(playback->layer().name) : std::string_view();
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetLayerWeight");
    return playback != nullptr ? playback->weight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 counts with weight 1 wherever layers are combined here, so setting its weight is
    // ignored. A value that is not finite is ignored as well, and the rest is clamped: 1.5 becomes
    // 1.
    if (LayerAt(layer, "SetLayerWeight") == nullptr || layer == 0 || !std::isfinite(weight)) return;
    layers_[static_cast<std::size_t>(layer)].SetWeight(math::Clamp01(weight));
}

AnimatorStateInfo Animator::InfoOf(const LayerPlayback& layer, const StateInstance& instance) const {
    const AnimatorState& state = layer.layer().states[static_cast<std::size_t>(instance.state)];
    AnimatorStateInfo info;
    info.name = state.name;
    info.fullPath = state.fullPath;
    info.length = instance.length;
    info.normalizedTime = instance.time;
    info.speed = instance.speed;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetCurrentAnimatorStateInfo");
    // A missing layer and a layer without a current state both give a default info, so the caller
    // cannot tell them apart from the result.
    if (playback == nullptr || playback->current() == nullptr) return {};
    return InfoOf(*playback, *playback->current());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetNextAnimatorStateInfo");
    if (playback == nullptr || playback->next() == nullptr) return {};
    return InfoOf(*playback, *playback->next());
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetAnimatorTransitionInfo");
    if (playback == nullptr || !playback->inTransition()) return {};
    return AnimatorTransitionInfo{true, playback->transitionProgress(), playback->transitionDuration()};
}

std::vector<AnimatorClipInfo> Animator::ClipsOf(const LayerPlayback& layer, const StateInstance* instance) const {
    std::vector<AnimatorClipInfo> clips;
    if (instance == nullptr) return clips;
    const AnimatorState& state = layer.layer().states[static_cast<std::size_t>(instance->state)];
    // A clip's final weight is its weight in the blend times the share of its state in the layer.
    // Blend weights 0.25 and 0.75 at a share of 0.4 give 0.1 and 0.3. Clips that come to 0 are
    // left out.
    const float share = layer.InstanceWeight(*instance);
    for (std::size_t i = 0; i < state.motion.children.size(); ++i) {
        const float weight = instance->clipWeights[i] * share;
        if (weight > 0.0f) clips.push_back(AnimatorClipInfo{state.motion.children[i].clip.name, weight});
    }
    return clips;
}

// Weighs clips as ClipsOf does, but appends to the caller's list and stores pointers to the clips
// inside the controller, so the entries are valid only while that controller lives.
void Animator::AddPlayingClips(const LayerPlayback& layer, const StateInstance* instance,
                               std::vector<AnimatorPlayingClip>& clips) const {
    if (instance == nullptr) return;
    const AnimatorState& state = layer.layer().states[static_cast<std::size_t>(instance->state)];
    const float share = layer.InstanceWeight(*instance);
    for (std::size_t i = 0; i < state.motion.children.size(); ++i) {
        const float weight = instance->clipWeights[i] * share;
        if (weight > 0.0f) clips.push_back({&state.motion.children[i].clip, weight, instance->time, state.loop});
    }
}

void Animator::GetPlayingClips(int layer, std::vector<AnimatorPlayingClip>& clips) const {
    // Cleared before the layer check, so a bad layer leaves an empty list and not the previous
    // content. The caller can reuse one vector; the current state's clips come before those of the
    // next.
    clips.clear();
    const LayerPlayback* playback = LayerAt(layer, "GetPlayingClips");
    if (playback == nullptr) return;
    AddPlayingClips(*playback, playback->current(), clips);
    AddPlayingClips(*playback, playback->next(), clips);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetCurrentAnimatorClipInfo");
    return playback != nullptr ? ClipsOf(*playback, playback->current()) : std::vector<AnimatorClipInfo>{};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "GetNextAnimatorClipInfo");
    return playback != nullptr ? ClipsOf(*playback, playback->next()) : std::vector<AnimatorClipInfo>{};
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* playback = LayerAt(layer, "IsInTransition");
    return playback != nullptr && playback->inTransition();
}

bool Animator::HasState(int layer, std::string_view state) const {
    // Checks the range itself instead of through LayerAt, so asking about a layer that does not
    // exist gives false without a warning.
    if (layer < 0 || layer >= layerCount()) return false;
    return layers_[static_cast<std::size_t>(layer)].layer().FindState(state) >= 0;
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const {
    // Turns a name into a parameter index and checks its type for all getters and setters. It
    // gives -1 without a controller, for an unknown name or for a wrong type; setters then do
    // nothing and getters return 0 or false.
    const std::string call = std::string(operation) + "(\"" + std::string(name) + "\")";
    if (!controller_) {
        WarnOnce("controller", Label() + " has no controller; " + call + " ignored");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter:" + std::string(name), Label() + " has no parameter '" + std::string(name) + "'; " + call + " ignored");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters[static_cast<std::size_t>(index)].type;
    // Bools and triggers are both stored as flags, yet the declared type must match: SetBool on a
    // trigger is refused.
    if (actual != type) {
        WarnOnce("type:" + std::string(name), Label() + ": '" + std::string(name) + "' is a " +
                                                  std::string(AnimatorParameterTypeName(actual)) + " parameter, not a " +
                                                  std::string(AnimatorParameterTypeName(type)) + "; " + call + " ignored");
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = Parameter(name, AnimatorParameterType::Float, "SetFloat");
    if (index < 0) return;
    // Refused before it is stored, so the parameter keeps its last finite value.
    if (!std::isfinite(value)) {
        WarnOnce("finite:" + std::string(name), Label() + ": SetFloat(\"" + std::string(name) + "\") refused a value that is not finite");
        return;
    }
    parameters_.SetFloat(index, value);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int index = Parameter(name, AnimatorParameterType::Float, "SetFloat");
    if (index < 0) return;
    // All three numbers go into the damped value, so one that is not finite is enough to refuse
    // the call.
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        WarnOnce("finite:" + std::string(name), Label() + ": SetFloat(\"" + std::string(name) + "\") refused a value that is not finite");
        return;
    }
    parameters_.SetFloatDamped(index, value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return index < 0 ? 0.0f : parameters_.GetFloat(index);
}

void Animator::SetInteger(std::string_view name, int value) {
    const int index = Parameter(name, AnimatorParameterType::Int, "SetInteger");
    if (index >= 0) parameters_.SetInt(index, value);
}

int Animator::GetInteger(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return index < 0 ? 0 : parameters_.GetInt(index);
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = Parameter(name, AnimatorParameterType::Bool, "SetBool");
    if (index >= 0) parameters_.SetFlag(index, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && parameters_.GetFlag(index);
}

void Animator::SetTrigger(std::string_view name) {
    const int index = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (index >= 0) parameters_.SetFlag(index, true);
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (index >= 0) parameters_.SetFlag(index, false);
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- root motion, matching, IK

Vector3 Animator::velocity() const { return stepSeconds_ > 0.0f ? deltaPosition_ / stepSeconds_ : Vector3::Zero(); }

void Animator::ApplyBuiltinRootMotion() {
    // Without movement the transform is not written at all.
    if (deltaPosition_ == Vector3::Zero() && deltaRotation_ == Quaternion::Identity()) return;
    Transform& body = transform();
    // The position delta is already in world space, while the rotation delta is applied in the
    // body's own frame. Normalizing keeps rounding errors from building up over many steps.
    body.SetPositionAndRotation(body.position() + deltaPosition_, (body.rotation() * deltaRotation_).Normalized());
}

void Animator::MatchTarget(Vector3 position, Quaternion rotation, AvatarTarget target, MatchTargetWeightMask weights,
                           float startNormalizedTime, float endNormalizedTime) {
    // The empty test comes first because front() on an empty vector is undefined.
    if (layers_.empty() || layers_.front().current() == nullptr) {
        WarnOnce("match", Label() + " has no state on layer 0 to match a target with; MatchTarget ignored");
        return;
    }
    // The negated comparison also refuses a window with a NaN bound.
    if (!(endNormalizedTime >= startNormalizedTime)) {
        WarnOnce("match window", Label() + ": MatchTarget window ends before it starts; ignored");
        return;
    }
    // A fade has no single state whose time could drive the window.
    if (layers_.front().inTransition()) return;
    // The serial ties the match to the state instance playing now; Step later hands the matcher
    // the serial of the instance then current, to compare with this one.
    matcher_.Begin(TargetMatchRequest{position, rotation, target, weights, startNormalizedTime, endNormalizedTime},
                   layers_.front().current()->serial);
}

void Animator::InterruptMatchTarget(bool completeMatch) { matcher_.Interrupt(completeMatch); }

// RunIKPass resets the goals before it calls the components, so goal values have to be set from
// inside OnAnimatorIK to be there after the pass.
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // A weight that is not finite becomes 0, which turns the goal off instead of leaving the old
    // weight.
    Goal(goal).positionWeight = std::isfinite(weight) ? math::Clamp01(weight) : 0.0f;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = std::isfinite(weight) ? math::Clamp01(weight) : 0.0f;
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const IKGoalState& state = Goal(goal);
    // With weight 0 the position that was set does not count, and the caller gets the one the
    // animation gave at the start of the IK pass.
    return state.positionWeight > 0.0f ? state.position : state.animationPosition;
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const IKGoalState& state = Goal(goal);
    return state.rotationWeight > 0.0f ? state.rotation : state.animationRotation;
}


// ---------------------------------------------------------------- the step

void Animator::Step(float deltaTime) {
    // Cleared before the early return, so a step without a controller or without time reports no
    // movement and a velocity of zero instead of the last step's values.
    deltaPosition_ = Vector3::Zero();
    deltaRotation_ = Quaternion::Identity();
    stepSeconds_ = 0.0f;
    const float seconds = deltaTime * speed_;
    // The speed scales the time: 0.02 s at speed 2 advances the layers by 0.04 s. Zero, negative
    // and NaN times all end the step here.
    if (!controller_ || !(seconds > 0.0f)) return;
    stepSeconds_ = seconds;

    // A handler may swap the controller or switch the animator off; the step ends there.
    const AnimatorController* playing = controller_.get();
    const auto stillPlaying = [&] { return controller_.get() == playing && isActiveAndEnabled(); };

    // Requests are applied to all layers before any layer advances, so a state asked for since the
    // last step already plays in this one.
    for (LayerPlayback& layer : layers_) layer.ApplyPendingRequest(parameters_);
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].Step(seconds, parameters_, outputs_[i]);
    // Curves are written before the events go out, so a handler reads this step's parameter
    // values. Transitions have been stepped by then; what a handler sets counts from the next
    // step.
    WriteCurves();
    FireEvents();
    if (!stillPlaying()) return;
    ComputeRootMotion();
    DeliverRootMotion();
    if (!stillPlaying()) return;
    // Comes after the root motion, so the IK goals start from where the body has been moved to.
    RunIKPass();
}

void Animator::WriteCurves() {
    const std::size_t count = parameters_.size();
    std::vector<float> values(count, 0.0f);
    std::vector<bool> animated(count, false);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const float layerWeight = i == 0 ? 1.0f : layers_[i].weight();
        if (layerWeight <= 0.0f) continue;
        for (const CurveSample& sample : outputs_[i].curves) {
            const auto p = static_cast<std::size_t>(sample.parameter);
            const float fallback = controller_->parameters[p].defaultFloat;
            // The part of the layer that has no curve for this parameter counts with the default.
            // With a weighted value of 0.5, a weight of 0.25 and a default of 1, the layer gives
            // 0.5 + 0.75 * 1 = 1.25.
            const float layerValue = sample.weightedValue + (1.0f - sample.weight) * fallback;
            const float below = animated[p] ? values[p] : fallback;
            // Blends over the layers below, or over the default if none has animated the
            // parameter. A layer value of 1.25 at weight 0.5 over 1 gives 1.125.
            values[p] = below + (layerValue - below) * layerWeight;
            animated[p] = true;
        }
    }
    // Only parameters that a curve touched are written; the others keep what SetFloat and the
    // other setters gave them.
    for (std::size_t p = 0; p < count; ++p)
        if (animated[p]) parameters_.SetFloat(static_cast<int>(p), values[p]);
}

void Animator::FireEvents() {
    // Copied first: a handler may change the animator while the events are delivered.
    std::vector<FiredEvent> events;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // A layer with weight 0 stays silent, except for layer 0, which always counts in full.
        if (i > 0 && layers_[i].weight() <= 0.0f) continue;
        events.insert(events.end(), outputs_[i].events.begin(), outputs_[i].events.end());
    }
    for (const FiredEvent& event : events) {
        int handled = 0;
        Guarded(*this, "Animation event handler", [&] { handled = gameObject().SendMessage(event.function, std::any(event.weight)); });
        if (handled == 0)
            WarnOnce("event:" + event.function,
                     Label() + ": no component of the object handles the animation event '" + event.function + "'");
    }
}

// Blends the layers' movement into this step's world-space deltas and lets an active target match
// correct them. The body itself is not moved here; DeliverRootMotion decides who does that.
void Animator::ComputeRootMotion() {
    Vector3 local{};
    float yaw = 0.0f;
    bool first = true;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].layer().rootMotion) continue;
        const float weight = i == 0 ? 1.0f : layers_[i].weight();
        const LayerStepOutput& output = outputs_[i];
        // The first moving layer scales from standing still; later ones blend over it.
        const Vector3 below = first ? Vector3::Zero() : local;
        const float yawBelow = first ? 0.0f : yaw;
        // A forward displacement of 2 from the first layer and 4 from a second one at weight 0.25
        // gives 2 + (4 - 2) * 0.25 = 2.5. The yaw is blended in the same way.
        local = below + (output.displacement - below) * weight;
        yaw = yawBelow + (output.yaw - yawBelow) * weight;
        first = false;
    }
    const Transform& body = transform();
    const Quaternion rotation = body.rotation();
    deltaRotation_ = Quaternion::AngleAxis(yaw, Vector3::Up());
    // Along the arc's mean heading, so that turning while moving does not drift outwards.
    deltaPosition_ = rotation * (Quaternion::AngleAxis(yaw * 0.5f, Vector3::Up()) * local);

    if (!matcher_.active()) return;
    const StateInstance* instance = layers_.front().current();
    // The offset and rotation of the part start at zero and identity, so a target without a bone
    // matches the body itself.
    MatchBody matchBody{body.position(), rotation, Vector3::Zero(), Quaternion::Identity()};
    if (Transform* part = PartOf(BoneOf(matcher_.target()))) {
        // The offset is in world space, while the rotation below is taken relative to the body.
        matchBody.partOffset = part->position() - matchBody.position;
        matchBody.partLocalRotation = rotation.Inverse() * part->rotation();
    }
    // The layer had a state when the match began but may have none now; the match is then given up
    // without being completed.
    if (instance == nullptr) {
        matcher_.Interrupt(false);
        return;
    }
    matcher_.Correct(instance->serial, instance->previousTime, instance->time, matchBody, deltaPosition_, deltaRotation_);
}

void Animator::DeliverRootMotion() {
    // Collected as handles before the first call, since a handler may destroy or disable other
    // components, including ones still waiting for their turn.
    std::vector<Handle<Component>> takers;
    for (const auto& component : gameObject().components()) {
        if (component.get() == this || !component->isActiveAndEnabled()) continue;
        if (component->takesAnimatorMove()) takers.push_back(MakeHandle(*component));
    }
    // A single taker is enough to replace the built-in motion, even with applyRootMotion_ on. It
    // then has to move the body itself, for example through ApplyBuiltinRootMotion.
    if (takers.empty()) {
        if (applyRootMotion_) ApplyBuiltinRootMotion();
        return;
    }
    for (const Handle<Component>& handle : takers) {
        Component* taker = handle.get();
        if (taker == nullptr || !taker->isActiveAndEnabled()) continue;
        Guarded(*taker, "OnAnimatorMove", [&] { taker->OnAnimatorMove(); });
    }
}

void Animator::RunIKPass() {
    bool anyPass = false;
    // If no layer wants IK, the step ends before any bone is looked up, and the goals keep their
    // values.
    for (const LayerPlayback& layer : layers_) anyPass = anyPass || layer.layer().ikPass;
    if (!anyPass) return;
    for (int g = 0; g < kIKGoalCount; ++g) {
        const auto goal = static_cast<AvatarIKGoal>(g);
        const Transform* bone = PartOf(BoneOf(goal));
        // A goal whose bone is missing starts from the animator's own transform.
        const Transform& source = bone != nullptr ? *bone : transform();
        IKGoalState& state = Goal(goal);
        // Each step's pass starts from fresh goals at the animated pose, so a component has to set
        // its targets and weights again every time.
        state = IKGoalState{};
        state.animationPosition = state.position = source.position();
        state.animationRotation = state.rotation = source.rotation();
    }
    // Taken once for all layers, so a component added during the pass is first called in the next
    // step. Those destroyed or disabled meanwhile are skipped below.
    const std::vector<Handle<Component>> components = ComponentsOf(gameObject());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].layer().ikPass) continue;
        for (const Handle<Component>& handle : components) {
            Component* component = handle.get();
            if (component == nullptr || component == this || !component->isActiveAndEnabled()) continue;
            // The goals are not reset between layers, so what a component sets for a later layer
            // replaces what was set for an earlier one.
            Guarded(*component, "OnAnimatorIK", [&] { component->OnAnimatorIK(static_cast<int>(i)); });
        }
        // A component may drop the controller from inside the pass.
        if (layers_.size() <= i) return;
    }
}

// ---------------------------------------------------------------- reporting

std::string Animator::Label() const { return "Animator on '" + gameObject().name() + "'"; }

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    // insert reports true only the first time a key is seen, so each animator logs a given problem
    // once in its life, even if the controller is changed in between.
    if (warned_.insert(key).second) log::Warning(text);
}

}  // namespace engine
