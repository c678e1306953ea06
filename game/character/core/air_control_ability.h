#pragma once
// Jumping, falling and landing. Ready when the character is in the air or asked to jump, so it
// outranks every ground move. A jump keeps the ground velocity and adds a vertical one that
// reaches jumpHeight; in the air the stick steers with a lag of airControl seconds. Landing after
// a drop of heightForHardLand or more is a hard landing: its animation moves the body, and the
// drop beyond heightForHardLand hurts, up to 200 points at heightForKillOnLand.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/core/character_event.h"
#include "game/character/core/main_camera.h"

namespace Vellotrix::Abilities {

class AirControlAbility final : public AbstractAbility {
public:
    static constexpr int kKillDamage = 200;
    // A walk off an edge faster than this keeps the full air speed.
    static constexpr float kFastLeaveSpeed = 3.5f;
    // A landing faster than this (downward) counts as a landing worth telling.
    static constexpr float kLandingSpeed = -3.0f;

    explicit AirControlAbility(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    // The damage of a drop of `drop` metres with the current tuning; 0 below heightForHardLand.
    // Heights are measured to the millimetre, so that float noise in resting heights does not
    // move a drop across a threshold.
    int FallDamage(float drop) const;
    bool IsHardLanding(float drop) const;

    std::string animJumpState = "Air.Jump";
    std::string animFallState = "Air.Falling";
    std::string animHardLandState = "Air.Hard Land";
    float jumpHeight = 1.2f;
    float speedOnAir = 6.0f;
    float airControl = 0.5f;
    float heightForHardLand = 3.0f;
    float heightForKillOnLand = 7.0f;
    std::shared_ptr<const engine::AudioClip> hardLandClip;
    Event<> OnLanded;

    float startSpeed() const { return startSpeed_; }
    float highestHeight() const { return highestHeight_; }
    bool hardLanding() const { return hardLanding_; }
    engine::Vector2 airInput() const { return airInput_; }

private:
    void PerformJump();
    void StartHardLanding(float drop);
    void UpdateAirborne();

    CharacterBody body_;
    Components::MainCamera camera_;
    float startSpeed_ = 0.0f;
    engine::Vector2 airInput_{};
    engine::Vector3 airInputVelocity_{};
    float turnVelocity_ = 0.0f;
    float targetYaw_ = 0.0f;
    float highestHeight_ = 0.0f;
    bool hardLanding_ = false;
};

}  // namespace Vellotrix::Abilities
