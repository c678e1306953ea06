/*
 * Carries out the start and stop of an ability and gives derived moves their clock and their layer
 * 0 animation calls. Start and stop both set the running flag and the time stamp before the
 * derived hook runs, and raise the event last, so listeners see the finished change. A stop the
 * ability asks for passes a time guard and an interrupt skips it; both end in the same private
 * routine.
 */
#include "game/character/core/abstract_ability.h"

#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"

namespace Vellotrix::Abilities {

namespace {

// Game time in whole microseconds, also inside a fixed step.
std::int64_t NowMicros(const engine::Engine& engine) {
    const engine::Time& time = engine.time();
    return time.inFixedStep() ? time.fixedMicros() : time.gameMicros();
}

constexpr std::int64_t kStopGuardMicros = 100'000;
// Keeps the whole-number guard equal to the header's float constant: changing one alone no longer
// compiles. The 0.5 rounds to nearest before the cast truncates.
static_assert(kStopGuardMicros == static_cast<std::int64_t>(AbstractAbility::kStopGuardSeconds * 1e6f + 0.5f));

}  // namespace

AbstractAbility::AbstractAbility(engine::GameObject& owner) : Component(owner), _action(&ownActions_) {}

void AbstractAbility::Start() { _animator = engine::MakeHandle(gameObject().GetComponent<engine::Animator>()); }

float AbstractAbility::gameTime() const { return engine::Time::ToSeconds(NowMicros(engine())); }

float AbstractAbility::deltaTime() const { return engine().time().deltaTime(); }

void AbstractAbility::StartAbility() {
    running_ = true;
    startMicros_ = NowMicros(engine());
    OnStartAbility();
    abilityStarted.Raise(*this);
}

// A refused stop is not remembered: after a start at 2.00 s a call at 2.05 s is lost, and the
// ability must ask again at 2.10 s or later.
void AbstractAbility::StopAbility() {
    // Counted in whole microseconds, so that a stop exactly 0.1 s after the start is not lost to
    // rounding.
    if (NowMicros(engine()) - startMicros_ < kStopGuardMicros) return;
    StopNow();
}

void AbstractAbility::InterruptAbility() { StopNow(); }

void AbstractAbility::StopNow() {
    running_ = false;
    stopMicros_ = NowMicros(engine());
    OnStopAbility();
    abilityStopped.Raise(*this);
}

void AbstractAbility::SetAnimationState(std::string_view stateName, float transitionDuration) {
    engine::Animator* const anim = animator();
    if (anim == nullptr || !anim->HasState(0, stateName)) return;
    anim->CrossFadeInFixedTime(stateName, transitionDuration, 0);
}

bool AbstractAbility::HasFinishedAnimation(std::string_view stateName) const {
    const engine::Animator* const anim = animator();
    if (anim == nullptr || anim->IsInTransition(0)) return false;
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    if (!state.valid() || !state.IsName(stateName)) return false;
    // Normalised time counts whole loops, so only its fraction is compared: 2.97 gives 0.97 and
    // passes, 2.40 gives 0.40 and does not.
    const float fraction = engine::math::Clamp01(state.normalizedTime - std::floor(state.normalizedTime));
    return fraction >= kFinishedFraction;
}

}  // namespace Vellotrix::Abilities
