#pragma once
// Climbing onto a low obstacle: an airborne character that meets an obstacle on the short-climb
// layer whose top lies minClimbHeight to maxClimbHeight above its feet climbs onto it. The
// clip's own motion is bent so that the character lands half a capsule radius past the edge.

#include <cstdint>
#include <string>

#include "engine/kernel/handle.h"
#include "engine/physics/raycast_hit.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"

namespace Vellotrix::Climbing {
class CastDebug;
}

namespace Vellotrix::Abilities {

class ShortClimb final : public AbstractAbility {
public:
    static constexpr float kFade = 0.1f;
    static constexpr float kMatchStart = 0.15f;
    static constexpr float kMatchEnd = 0.42f;
    static constexpr float kDebugSeconds = 3.0f;

    explicit ShortClimb(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    // The obstacle search; on success targetHit() is the top, with the wall's horizontal normal.
    bool HasShortClimb();
    const engine::RaycastHit& targetHit() const { return targetHit_; }
    // Where the root is matched to: half a capsule radius past the edge, on the top.
    engine::Vector3 MatchPosition() const;

    std::uint32_t shortClimbMask = 0;
    float overlapRadius = 0.75f;
    float capsuleCastRadius = 0.2f;
    float capsuleCastHeight = 1.0f;
    float minClimbHeight = 0.5f;
    float maxClimbHeight = 1.5f;
    std::string shortClimbAnimState = "Short Climb";

private:
    CharacterBody body_;
    engine::Handle<Climbing::CastDebug> debug_;
    engine::RaycastHit targetHit_{};
    bool hasMatchTarget_ = false;
    std::string targetName_;
};

}  // namespace Vellotrix::Abilities
