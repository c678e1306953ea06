/*
 * Takes a character from a jump or a walked-off edge through steered flight to a soft or hard
 * landing. The start chooses jump or fall and fixes the air speed; each update then plays out a
 * hard landing, tests the ground or steers. The highest point reached since the start links the
 * phases: its distance to the ground decides whether the landing is hard and how much it hurts.
 * The stop reports an ordinary landing and resets the flight's state.
 */
#include "game/character/core/air_control_ability.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/engine.h"
#include "engine/math/mathf.h"
#include "game/app/audio/master_audio.h"
#include "game/character/core/basic_move_constants.h"
#include "game/character/core/character_audio_interface.h"
#include "game/character/core/damage_interface.h"

namespace Vellotrix::Abilities {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFallFade = 0.25f;
constexpr float kJumpFade = 0.1f;
constexpr float kHardLandFade = 0.02f;
constexpr float kNormaliseAbove = 0.1f;

// Both sides of a comparison go through this, so a drop of 2.9999998 becomes 3.0 and meets a
// threshold of 3.
double ToMillimetres(float metres) { return std::nearbyint(static_cast<double>(metres) * 1000.0) / 1000.0; }

}  // namespace

void AirControlAbility::Awake() { body_.Bind(gameObject(), "AirControlAbility", false); }

bool AirControlAbility::ReadyToRun() { return body_.mover() != nullptr && (!body_.grounded() || actions().jump); }

void AirControlAbility::OnStartAbility() {
    Components::IMover& mover = *body_.mover();
    airInput_ = actions().move;
    targetYaw_ = camera_.Yaw(engine());
    if (actions().jump && mover.IsGrounded()) {
        PerformJump();
    } else {
        // Walked off an edge: keep going the way the body faces, as fast as it went.
        SetAnimationState(animFallState, kFallFade);
        const Vector3 velocity = mover.GetVelocity();
        startSpeed_ = Vector2{velocity.x, velocity.z}.Magnitude();
        const Vector3 facing = transform().forward();
        // Turns the body's facing into a camera-relative stick value, the form Move gets in
        // flight: a body facing the camera's right gives (1, 0).
        airInput_ = {Vector3::Dot(camera_.Right(engine()), facing), Vector3::Dot(camera_.FlatForward(engine()), facing)};
        if (startSpeed_ > kFastLeaveSpeed) startSpeed_ = speedOnAir;
    }
    // The peak starts afresh here, since a value left from elsewhere would lengthen the measured
    // drop.
    highestHeight_ = transform().position().y;
    hardLanding_ = false;
}

void AirControlAbility::PerformJump() {
    Components::IMover& mover = *body_.mover();
    Vector3 velocity = mover.GetVelocity();
    // Launch speed from v² = 2gh with gravity negative: height 1.2 and gravity -9.81 give the root
    // of 23.5, about 4.85 m/s. The max keeps the root real if gravity is not downward.
    velocity.y = std::sqrt(std::max(0.0f, jumpHeight * -2.0f * mover.GetGravity()));
    mover.SetVelocity(velocity);
    SetAnimationState(animJumpState, kJumpFade);
    startSpeed_ = speedOnAir;
    // A stick pushed halfway still jumps at full air speed, while one at 0.1 or less keeps its
    // small value, so a standing jump stays nearly vertical.
    if (airInput_.Magnitude() > kNormaliseAbove) airInput_ = airInput_.Normalized();
    if (gameObject().GetComponent<Components::ICharacterAudio>() != nullptr) {
        using Game01::Scripts::Manager::MasterAudio;
        if (MasterAudio* const audio = MasterAudio::Global.get()) audio->PlaySFX(Game01::Scripts::Manager::SFXType::Jump);
    }
}

bool AirControlAbility::IsHardLanding(float drop) const {
    return ToMillimetres(drop) >= ToMillimetres(heightForHardLand);
}

int AirControlAbility::FallDamage(float drop) const {
    if (!IsHardLanding(drop)) return 0;
    const double span = ToMillimetres(heightForKillOnLand) - ToMillimetres(heightForHardLand);
    // A kill height at or below the hard-landing height makes every hard landing a kill.
    if (!(span > 0.0)) return kKillDamage;
    // With heights 3 and 7 a drop of 5 gives (5 - 3) / 4 * 200 = 100, and a drop of 9 gives 300:
    // the damage goes on rising past kKillDamage. A drop of exactly 3 is a hard landing with 0
    // damage.
    const double damage = (ToMillimetres(drop) - ToMillimetres(heightForHardLand)) / span * kKillDamage;
    // Truncated toward zero, and kept inside int however far the fall was.
    return static_cast<int>(std::min(damage, static_cast<double>(std::numeric_limits<int>::max())));
}

void AirControlAbility::StartHardLanding(float drop) {
    // From the next update on this flag leads to the landing branch, so damage is dealt once per
    // landing; it also keeps OnStopAbility from raising OnLanded again.
    hardLanding_ = true;
    SetAnimationState(animHardLandState, kHardLandFade);
    OnLanded.Raise();
    if (auto* const voice = gameObject().GetComponent<Components::ICharacterAudio>()) voice->PlayVoice(hardLandClip);
    if (auto* const receiver = gameObject().GetComponent<Components::IDamage>()) receiver->Damage(FallDamage(drop));
}

void AirControlAbility::UpdateAbility() {
    Components::IMover* const mover = body_.mover();
    if (mover == nullptr) return;
    if (hardLanding_) {
        mover->ApplyRootMotion(Vector3::One(), false);
        if (HasFinishedAnimation(animHardLandState)) StopAbility();
        return;
    }
    if (mover->IsGrounded()) {
        const float drop = highestHeight_ - transform().position().y;
        if (IsHardLanding(drop)) {
            StartHardLanding(drop);
            return;
        }
        // Within the stop guard (the first frames of a jump) this does nothing and the jump goes on.
        StopAbility();
    }
    UpdateAirborne();
}

void AirControlAbility::UpdateAirborne() {
    Components::IMover& mover = *body_.mover();
    const float dt = deltaTime();
    // The peak only rises in flight: a jump from 0 up to 1.2 that lands at -2 counts as a drop of
    // 3.2, not 2.
    highestHeight_ = std::max(highestHeight_, transform().position().y);

    const Vector2 input = actions().move;
    // The stick is widened to a Vector3 for the smoothing, with z unused. airInputVelocity_
    // carries the rate of change from frame to frame.
    const Vector3 smoothed = engine::math::SmoothDamp(Vector3{airInput_.x, airInput_.y, 0.0f},
                                                      Vector3{input.x, input.y, 0.0f}, airInputVelocity_, airControl, dt);
    airInput_ = {smoothed.x, smoothed.y};
    mover.Move(airInput_, actions().IsCarry ? startSpeed_ * kCarrySpeedFactor : startSpeed_, false);

    if (input.SqrMagnitude() >= kNoStickSquared) {
        // With x first, atan2 measures from forward towards the right: (1, 0) gives 90 degrees,
        // added to the camera's yaw. The raw stick decides whether to turn, the lagged one where
        // to.
        targetYaw_ = std::atan2(airInput_.x, airInput_.y) * engine::math::kRad2Deg + camera_.Yaw(engine());
        const float yaw =
            engine::math::SmoothDampAngle(transform().eulerAngles().y, targetYaw_, turnVelocity_, airControl, dt);
        transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

void AirControlAbility::OnStopAbility() {
    Components::IMover* const mover = body_.mover();
    // Must come before the flag is cleared below. An interrupt in mid-air raises nothing, nor does
    // touching down at -1 m/s; -4 does.
    if (mover != nullptr && mover->IsGrounded() && !hardLanding_ && mover->GetVelocity().y < kLandingSpeed)
        OnLanded.Raise();
    hardLanding_ = false;
    highestHeight_ = 0.0f;
    if (mover != nullptr) mover->StopRootMotion();
}

}  // namespace Vellotrix::Abilities
