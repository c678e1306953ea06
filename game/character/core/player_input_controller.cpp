/*
 * Carries a player's stored input values into the scheduler's action record and turns the camera
 * target, with the concrete control scheme supplied by a derived class. Awake finds the sibling
 * components, and OnEnable subscribes to the scheduler's and the death source's events through
 * them. The stored values and the record are separate: input messages write the first, Update
 * passes them on, and the clear after a scheduler pass touches only the first. Without a scheduler
 * the inputs are still stored and the camera still turns.
 */
#include "game/character/core/player_input_controller.h"

#include "engine/animation/animator.h"
#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "game/character/core/input_message_names.h"

namespace Vellotrix::Controller {

namespace {

// Casts the found interface across to Component so that a handle can hold it. Users cast back with
// dynamic_cast, which gives null when nothing was found or the component is gone.
template <class Interface>
engine::Handle<engine::Component> FindInterface(const engine::GameObject& object) {
    return engine::MakeHandle(dynamic_cast<engine::Component*>(object.GetComponent<Interface>()));
}

// The carry pose plays on the upper-body layer.
constexpr int kUpperBodyLayer = 1;

// Takes off one turn at most: 370 becomes 10, but 730 becomes 370.
float WrapOnce(float degrees) {
    if (degrees < -360.0f) return degrees + 360.0f;
    if (degrees > 360.0f) return degrees - 360.0f;
    return degrees;
}

}  // namespace

PlayerInputController::PlayerInputController(engine::GameObject& owner) : Component(owner) {}

// OnDrop and OnAttack are not bound here, so a controller that receives those messages must add
// them to its own table.
engine::MessageTable PlayerInputController::SharedMessages() {
    namespace names = InputMessages;
    engine::MessageTable table;
    table.On<&PlayerInputController::OnMove>(std::string(names::kMove))
        .On<&PlayerInputController::OnLook>(std::string(names::kLook))
        .On<&PlayerInputController::OnJump>(std::string(names::kJump))
        .On<&PlayerInputController::OnWalk>(std::string(names::kWalk))
        .On<&PlayerInputController::OnRoll>(std::string(names::kRoll))
        .On<&PlayerInputController::OnCrouch>(std::string(names::kCrouch))
        .On<&PlayerInputController::OnCrawl>(std::string(names::kCrawl))
        .On<&PlayerInputController::OnZoom>(std::string(names::kZoom))
        .On<&PlayerInputController::OnInteract>(std::string(names::kInteract));
    return table;
}

void PlayerInputController::Awake() {
    const engine::GameObject& object = gameObject();
    scheduler_ = engine::MakeHandle(object.GetComponent<AbilityScheduler>());
    deathSource_ = FindInterface<Components::ICharacterDeath>(object);
    mover_ = FindInterface<Components::IMover>(object);
    if (!scheduler_)
        engine::log::Warning("PlayerInputController on '" + object.name() + "': no AbilityScheduler, inputs reach nothing");

    // hideCursor is read once, here, so it must be set before Awake to have an effect.
    if (auto* const input = engine().GetModule<engine::InputModule>()) {
        input->SetCursorVisible(!hideCursor);
        input->SetCursorLocked(hideCursor);
    }
    // Starts from the target's present yaw, otherwise the first LateUpdate would swing the camera
    // to 0 degrees. The pitch is not taken over.
    if (engine::GameObject* const target = cameraTarget_.get()) cameraTargetYaw_ = target->transform().eulerAngles().y;
}

// Both callbacks capture `this`, so OnDisable has to remove them with the tokens kept here.
void PlayerInputController::OnEnable() {
    if (AbilityScheduler* const scheduler = scheduler_.get())
        resetToken_ = scheduler->OnUpdatedAbilities.Add([this] { ResetActions(); });
    if (auto* const death = dynamic_cast<Components::ICharacterDeath*>(deathSource_.get()))
        deathToken_ = death->characterDeathEvent().Add([this] { Die(); });
}

void PlayerInputController::OnDisable() {
    if (AbilityScheduler* const scheduler = scheduler_.get()) scheduler->OnUpdatedAbilities.Remove(resetToken_);
    if (auto* const death = dynamic_cast<Components::ICharacterDeath*>(deathSource_.get()))
        death->characterDeathEvent().Remove(deathToken_);
    resetToken_ = kNoEventToken;
    deathToken_ = kNoEventToken;
}

Abilities::CharacterActions* PlayerInputController::actionRecord() const {
    AbilityScheduler* const scheduler = scheduler_.get();
    return scheduler == nullptr ? nullptr : &scheduler->characterActions();
}

// AfterCopy runs last, so a value it stores reaches the record with the next frame's copy.
void PlayerInputController::Update() {
    if (Abilities::CharacterActions* const actions = actionRecord()) CopyInputsToActions(*actions);
    DecayRecoil();
    AfterCopy();
}

void PlayerInputController::LateUpdate() { RotateCameraTarget(); }

// Clearing after the pass, not after the copy, keeps a short press stored until a pass has run.
void PlayerInputController::ResetActions() {
    Jump = false;
    Roll = false;
    Interact = false;
    Crawl = false;
    Drop = false;
    Attack = false;
    Hit = false;
}

void PlayerInputController::OnHit() {
    Hit = true;
    if (Abilities::CharacterActions* const actions = actionRecord()) actions->hit = true;
}

// A missing animator only skips the pose; the record is still updated.
void PlayerInputController::OnCarry() {
    if (auto* const animator = gameObject().GetComponent<engine::Animator>()) animator->Play("Carry", kUpperBodyLayer);
    if (Abilities::CharacterActions* const actions = actionRecord()) actions->IsCarry = true;
}

void PlayerInputController::StopCarry() {
    if (auto* const animator = gameObject().GetComponent<engine::Animator>())
        animator->Play("Locomotion", kUpperBodyLayer);
    if (Abilities::CharacterActions* const actions = actionRecord()) actions->IsCarry = false;
}

void PlayerInputController::DecayRecoil() {
    // At rest, or below zero, the value is left as it is.
    if (CurrentRecoil <= 0.0f) return;
    // SmoothDamp leaves value and velocity alone over a zero frame time (paused).
    CurrentRecoil = engine::math::SmoothDamp(CurrentRecoil, 0.0f, recoilVelocity_, kRecoilSmoothTime,
                                             engine().time().deltaTime());
}

void PlayerInputController::SetCameraTarget(engine::GameObject* target) {
    cameraTarget_ = engine::MakeHandle(target);
    if (target != nullptr) cameraTargetYaw_ = target->transform().eulerAngles().y;
}

// Stored without limits; the next RotateCameraTarget wraps and clamps them, so a pitch of 90 ends
// at 70 with the default TopClamp.
void PlayerInputController::SetCameraAngles(float yaw, float pitch) {
    cameraTargetYaw_ = yaw;
    cameraTargetPitch_ = pitch;
}

void PlayerInputController::RotateCameraTarget() {
    const float dt = engine().time().deltaTime();
    // The squared length is compared, so 0.01 means a stick length of 0.1: (0.05, 0.05) gives
    // 0.005 and is ignored.
    if (Look.SqrMagnitude() >= kLookThreshold && !LockCameraPosition) {
        const engine::Vector2 speed = cameraTurnSpeed();
        // With a turn speed of 100, a look of 0.5 and a frame of 0.02 s, the yaw grows by 1
        // degree.
        cameraTargetYaw_ += speed.x * Look.x * dt;
        cameraTargetPitch_ += Look.y * speed.y * dt;
    }
    cameraTargetYaw_ = WrapOnce(cameraTargetYaw_);
    cameraTargetPitch_ = WrapOnce(cameraTargetPitch_);
    cameraTargetPitch_ = engine::math::Clamp(cameraTargetPitch_, BottomClamp, TopClamp);
    // Written each frame even without look input, which overwrites whatever else turned the
    // target. The override is added only here, after the clamp, so it does not build up in the
    // stored pitch and can carry the view past the limits.
    if (engine::GameObject* const target = cameraTarget_.get())
        target->transform().SetRotation(
            engine::Quaternion::Euler(cameraTargetPitch_ + CameraAngleOverride, cameraTargetYaw_, 0.0f));
}

// The scheduler stops first, so no later pass works against the steps below.
void PlayerInputController::Die() {
    if (AbilityScheduler* const scheduler = scheduler_.get()) scheduler->StopScheduler();
    engine::Component* const body = mover_.get();
    if (auto* const mover = dynamic_cast<Components::IMover*>(body)) {
        mover->DisableGravity();
        mover->StopMovement();
    }
    if (auto* const capsule = dynamic_cast<Components::ICapsule*>(body)) capsule->DisableCollision();
    // With gravity already off, RigidbodyMover takes the vertical speed from the animation as
    // well. A multiplier of one leaves the animated movement unscaled.
    if (auto* const mover = dynamic_cast<Components::IMover*>(body)) mover->ApplyRootMotion(engine::Vector3::One(), false);
}

}  // namespace Vellotrix::Controller
