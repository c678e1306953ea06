/*
 * Translates the bot states' requests into calls on the bot's navigation agent and animator. Each
 * helper fetches the part from the bot at every call and keeps nothing between calls, so a missing
 * part turns a command into no action and a query into a neutral answer such as 0 or false.
 * Arrival is built on the remaining distance, with paths still being computed ruled out first.
 */
#include "game/gameplay/bots/bot_motion.h"

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_module.h"
#include "game/gameplay/bots/bot_control.h"

namespace Game01::Scripts::BotBehaviour::BotMotion {

namespace {
// How far from the drawn point the navigation mesh is searched, in world units.
constexpr float kPointAroundSearch = 1.0f;
}

float RemainingDistance(const BotControl& bot) {
    const engine::NavMeshAgent* agent = bot.Agent();
    // Asking an agent without a path writes a log line; it has nothing left to walk.
    if (agent == nullptr || !agent->hasPath() || !agent->isActiveAndEnabled()) return 0.0f;
    return agent->remainingDistance();
}

float StoppingDistance(const BotControl& bot) {
    const engine::NavMeshAgent* agent = bot.Agent();
    return agent != nullptr ? agent->stoppingDistance() : 0.0f;
}

bool Arrived(const BotControl& bot, float within) {
    const engine::NavMeshAgent* agent = bot.Agent();
    // This test must come first: while a path is being computed there may be none yet,
    // RemainingDistance would answer 0, and the bot would count as arrived before setting off.
    if (agent != nullptr && agent->pathPending()) return false;
    return RemainingDistance(bot) <= within;
}

bool SetDestination(BotControl& bot, engine::Vector3 target) {
    engine::NavMeshAgent* agent = bot.Agent();
    // An agent that is off the mesh cannot take a destination, so the request is refused here and
    // the caller gets false.
    if (agent == nullptr || !agent->isOnNavMesh()) return false;
    return agent->SetDestination(target);
}

void Stop(BotControl& bot) {
    if (engine::NavMeshAgent* agent = bot.Agent()) agent->SetStopped(true);
}

void Resume(BotControl& bot) {
    if (engine::NavMeshAgent* agent = bot.Agent()) agent->SetStopped(false);
}

void SetSpeed(BotControl& bot, float speed) {
    if (engine::NavMeshAgent* agent = bot.Agent()) agent->SetSpeed(speed);
}

void CrossFadeToLocomotion(BotControl& bot) {
    if (engine::Animator* animator = bot.Animator())
        animator->CrossFadeInFixedTime(kLocomotionState, kLocomotionFadeSeconds, 0);
}

void SetSpeedParameter(BotControl& bot, float value) {
    if (engine::Animator* animator = bot.Animator()) animator->SetFloat(kSpeedParameter, value);
}

void PlayFromStart(BotControl& bot, std::string_view state) {
    if (engine::Animator* animator = bot.Animator()) animator->Play(state, 0, 0.0f);
}

engine::Vector3 RandomPointAround(BotControl& bot, engine::Vector3 center, float radius) {
    const engine::Vector2 offset = bot.engine().random().InsideUnitCircle() * radius;
    // The offset's second component goes to z. A center of (10, 0, 5) with an offset of (2, -1)
    // gives (12, 0, 4).
    const engine::Vector3 point{center.x + offset.x, center.y, center.z + offset.y};
    const engine::NavMeshHit hit = engine::NavigationModule::Of(bot.engine()).SamplePosition(point, kPointAroundSearch);
    return hit.found ? hit.position : center;
}

}  // namespace Game01::Scripts::BotBehaviour::BotMotion
