#pragma once
// The player's slap. Pressing attack on the ground, with empty hands, plays "Attack" on the
// upper-body layer while the character keeps walking (target speed 5); on the first frame whose
// layer-1 time is in [0.5, 0.6) every bot in a 90-degree cone within 2 m in front of the
// character is hit (BotControl::Hit: it drops a carried figure and staggers). The slap ends at a
// layer-1 time of 0.95; the next one may start in the very next pass. No health is lost.

#include <cstdint>
#include <string_view>

#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"

namespace Game01::Scripts::Player {

class PlayerAttack final : public Vellotrix::Abilities::AbstractAbility {
public:
    static constexpr std::string_view kAttackState = "Attack";
    static constexpr int kUpperBodyLayer = 1;
    static constexpr float kWalkSpeed = 5.0f;
    static constexpr float kHitWindowStart = 0.5f;
    static constexpr float kHitWindowEnd = 0.6f;
    static constexpr float kSwingEnd = 0.95f;
    // The hit sphere's centre is this far above the character's feet.
    static constexpr float kHitHeight = 1.0f;

    explicit PlayerAttack(engine::GameObject& owner) : AbstractAbility(owner) {}

    // Radius of the hit sphere, metres.
    float attackRange = 2.0f;
    // Full opening of the hit cone, degrees: a bot counts within half of it on either side.
    float attackAngle = 90.0f;
    // The physics layers searched for bots.
    std::uint32_t botLayer = 0;

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override { AbstractAbility::OnStopAbility(); }

    // The hit test of one swing; returns how many hits landed (a bot with two colliders in the
    // cone is hit twice, the second time without effect).
    int Attack();

    bool hasAttacked() const { return _hasAttacked; }

private:
    Vellotrix::Abilities::CharacterBody body_;
    bool _hasAttacked = false;
    bool reportedNoUpperLayer_ = false;
};

}  // namespace Game01::Scripts::Player
