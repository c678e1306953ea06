#pragma once
// Running along a marked wall: a character rising (more than kMinRiseSpeed) beside a wall-run
// marker, not facing away from the wall and heading along its run direction, is pulled to
// offsetFromWall from the wall's contact point (keeping its height), turned along the run, and
// carried at wallRunSpeed without gravity until the wall-run clip has played.

#include <cstdint>
#include <string>

#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/traversal/wall_run_trigger.h"

namespace Vellotrix::Abilities {

class WallRun final : public AbstractAbility {
public:
    static constexpr float kMinRiseSpeed = 1.0f;
    // The character faces away from the wall at or above this dot product with the wall's normal.
    static constexpr float kFacingAway = 0.5f;
    // It heads along the run only above this dot product with the run direction.
    static constexpr float kAlongRun = 0.1f;
    static constexpr float kFade = 0.1f;

    explicit WallRun(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    bool FoundWall();
    Climbing::WallRunTrigger* wall() const { return wall_.get(); }
    engine::Vector3 targetPosition() const { return targetPos_; }

    std::uint32_t wallRunMask = 0;
    float wallRunSpeed = 5.0f;
    float smoothnessTime = 0.1f;
    float offsetFromWall = 0.3f;
    std::string wallRunAnimState = "Wall Run";
    std::string mirrorBoolParameter = "Mirror";

private:
    std::string WallName() const;

    CharacterBody body_;
    engine::Handle<Climbing::WallRunTrigger> wall_;
    engine::Vector3 startPos_{};
    engine::Vector3 targetPos_{};
    engine::Quaternion startRot_ = engine::Quaternion::Identity();
    engine::Quaternion targetRot_ = engine::Quaternion::Identity();
    float weight_ = 1.0f;
    float step_ = 0.0f;
};

}  // namespace Vellotrix::Abilities
