#pragma once
// What the touch and the desktop input controllers of a player character share: the latest
// value of each input, the copy into the scheduler's action record, the pulse reset after every
// scheduler pass, the camera target's rotation from the look input, the recoil decay and the
// shutdown when the character dies.
//
// Frame of a character: input messages store their values; Update copies them into the record
// (the controller comes before the scheduler in component order); the scheduler's pass runs and
// raises OnUpdatedAbilities, where ResetActions clears the pulses; LateUpdate turns the camera
// target.
//
// The message handlers below are the ones both controllers receive; a derived controller lists
// them (and its own) in its message table. The game's hooks (being hit, starting and ending a
// carry) are here too, so the character plays the same whichever controller reads its input.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/messages.h"
#include "engine/math/vector.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/capsule_interface.h"
#include "game/character/core/character_death_interface.h"
#include "game/character/core/character_event.h"
#include "game/character/core/mover_interface.h"

namespace Vellotrix::Controller {

class PlayerInputController : public engine::Component {
public:
    // A look input shorter than this (squared) does not turn the camera.
    static constexpr float kLookThreshold = 0.01f;
    static constexpr float kRecoilSmoothTime = 0.2f;

    explicit PlayerInputController(engine::GameObject& owner);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // --- input messages: each only stores its value ---
    void OnMove(engine::Vector2 value) { Move = value; }
    void OnLook(engine::Vector2 value) { Look = value; }
    void OnJump(bool value) { Jump = value; }
    void OnWalk(bool value) { Walk = value; }
    void OnRoll(bool value) { Roll = value; }
    void OnCrouch(bool value) { Crouch = value; }
    void OnCrawl(bool value) { Crawl = value; }
    void OnZoom(bool value) { Zoom = value; }
    void OnInteract(bool value) { Interact = value; }
    void OnDrop(bool value) { Drop = value; }
    void OnAttack(bool value) { Attack = value; }

    // --- the game's hooks ---
    // Struck: `Hit` and, at once, the record's `hit`, which stays until the hit reaction clears it.
    void OnHit();
    // Layer 1 straight to "Carry", and the record's IsCarry.
    void OnCarry();
    // Layer 1 straight to "Locomotion", and IsCarry cleared.
    void StopCarry();

    // After every scheduler pass: the pulses are cleared, held inputs stay.
    void ResetActions();
    // The character died: no more passes, no gravity, no collision; the animation alone moves it.
    void Die();

    // The object the follow camera takes its rotation from; none leaves the camera alone.
    void SetCameraTarget(engine::GameObject* target);
    engine::GameObject* CameraTarget() const { return cameraTarget_.get(); }
    float cameraTargetYaw() const { return cameraTargetYaw_; }
    float cameraTargetPitch() const { return cameraTargetPitch_; }
    void SetCameraAngles(float yaw, float pitch);

    bool hideCursor = true;
    float TopClamp = 70.0f;
    float BottomClamp = -30.0f;
    float CameraAngleOverride = 0.0f;
    bool LockCameraPosition = false;
    // Decays toward 0 by itself; nothing in the game sets it.
    float CurrentRecoil = 0.0f;

    engine::Vector2 Move{};
    engine::Vector2 Look{};
    bool Jump = false;
    bool Walk = false;
    bool Roll = false;
    bool Crouch = false;
    bool Interact = false;
    bool Crawl = false;
    bool Zoom = false;
    bool Drop = false;
    bool Attack = false;
    bool Hit = false;

    AbilityScheduler* scheduler() const { return scheduler_.get(); }

protected:
    // The handlers above under their message names, for a derived controller's table.
    static engine::MessageTable SharedMessages();

    // Degrees per second per unit of look input: yaw (x) and pitch (y).
    virtual engine::Vector2 cameraTurnSpeed() const = 0;
    // Step 1 of the frame: the stored inputs into the record.
    virtual void CopyInputsToActions(Abilities::CharacterActions& actions) const = 0;
    // After the copy and the recoil decay; the desktop controller reads its keys here.
    virtual void AfterCopy() {}

    Abilities::CharacterActions* actionRecord() const;

private:
    void DecayRecoil();
    void RotateCameraTarget();

    engine::Handle<AbilityScheduler> scheduler_;
    engine::Handle<engine::Component> deathSource_;  // the ICharacterDeath component, if any
    engine::Handle<engine::Component> mover_;        // the IMover and ICapsule component
    engine::Handle<engine::GameObject> cameraTarget_;
    EventToken resetToken_ = kNoEventToken;
    EventToken deathToken_ = kNoEventToken;
    float cameraTargetYaw_ = 0.0f;
    float cameraTargetPitch_ = 0.0f;
    float recoilVelocity_ = 0.0f;
};

}  // namespace Vellotrix::Controller
