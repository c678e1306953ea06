/*
 * Lies the character down under a shortened capsule, moves it at crawl speed and stands it up
 * again, with two flags steering UpdateAbility through the phases. OnStartAbility raises
 * starting_, the update drops it once the lie-down state is over, and a later crawl press with
 * room overhead raises stopping_, which leads to StopAbility. Awake has to bind the body first,
 * since the other methods work through its mover and capsule.
 */
#include "game/character/core/crawl.h"

namespace Vellotrix::Abilities {

namespace {
constexpr float kCrawlFade = 0.1f;
}

void Crawl::Awake() {
    body_.Bind(gameObject(), "Crawl", true);
    if (const Components::ICapsule* const capsule = body_.capsule()) standingRadius_ = capsule->GetCapsuleRadius();
}

bool Crawl::CeilingAbove() {
    const CeilingProbe probe{standingRadius_, MaxHeightToStartCrawl, capsuleHeightOnCrawl, obstaclesMask};
    return probe.Blocked(engine(), transform().position());
}

bool Crawl::ReadyToRun() {
    // OnStartAbility and UpdateAbility dereference the mover and OnStartAbility the capsule
    // without a check, so this test is what protects them.
    if (body_.mover() == nullptr || body_.capsule() == nullptr || !body_.grounded()) return false;
    return actions().crawl || CeilingAbove();
}

void Crawl::OnStartAbility() {
    body_.mover()->StopMovement();
    starting_ = true;
    SetAnimationState(startCrawlAnimationState, kCrawlFade);
    Components::ICapsule& capsule = *body_.capsule();
    capsule.SetCapsuleSize(capsuleHeightOnCrawl, capsule.GetCapsuleRadius());
}

void Crawl::UpdateAbility() {
    const engine::Animator* const anim = animator();
    const bool fading = anim != nullptr && anim->IsInTransition(0);
    if (starting_) {
        if (fading) return;
        // Without an animator there is no state to wait for, so the character can move from the
        // next update on.
        if (anim == nullptr || !anim->GetCurrentAnimatorStateInfo(0).IsName(startCrawlAnimationState)) starting_ = false;
        return;
    }
    if (stopping_) {
        if (fading) return;
        if (anim == nullptr || anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= kStandUpEnd) StopAbility();
        return;
    }
    body_.mover()->Move(actions().move, crawlSpeed, true);
    // A press under a low ceiling is not remembered: standing up takes another one once there is
    // room.
    if (actions().crawl && !CeilingAbove()) {
        SetAnimationState(stopCrawlAnimationState, kCrawlFade);
        stopping_ = true;
        body_.mover()->StopMovement();
    }
}

void Crawl::OnStopAbility() {
    starting_ = false;
    stopping_ = false;
    if (Components::ICapsule* const capsule = body_.capsule()) capsule->ResetCapsuleSize();
}

}  // namespace Vellotrix::Abilities
