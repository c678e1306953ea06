/*
 * Keeps the navigation mesh, the access and cost tables for areas, and handles to the agents that
 * use them. A change of mesh, access or cost is stored first and then passed to the agents as a
 * replan; FilterFor turns the two tables into the filter an agent plans with. In the frame's
 * navigation step, OnNavigation drops the handles of agents that are gone and steps the enabled
 * ones by the frame's delta time.
 */
#include "engine/navigation/navigation_module.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/detail/log_format.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"

namespace engine {

using navigation_detail::FormatNumber;

namespace {
constexpr float kMaxAreaCost = 1.0e6f;
}  // namespace

NavigationModule::NavigationModule(Engine& engine) : engine_(&engine) {}

NavigationModule::~NavigationModule() = default;

NavigationModule& NavigationModule::Of(Engine& engine) {
    if (auto* module = engine.GetModule<NavigationModule>()) return *module;
    return engine.AddModule<NavigationModule>(engine);
}

bool NavigationModule::Bake(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings) {
    std::unique_ptr<NavMesh> mesh = bakeCacheFile_.empty() ? NavMesh::Bake(input, settings)
                                                           : BakeNavMeshCached(input, settings, bakeCacheFile_);
    // Return before SetNavMesh, which would take the null pointer as a request to remove the
    // current mesh.
    if (!mesh) {
        log::Error(mesh_ ? "Navigation: the bake failed; the previous mesh stays"
                         : "Navigation: the bake failed; there is no navigation mesh");
        return false;
    }
    SetNavMesh(std::move(mesh));
    return true;
}

void NavigationModule::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    // Indexing against a fresh size() stays valid if agents_ grows while agents replan; iterators
    // would not survive a reallocation.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i].get();
        if (agent == nullptr || !agent->isActiveAndEnabled()) continue;
        agent->PlaceOnMesh();
        agent->Replan();
    }
}

NavMeshHit NavigationModule::SamplePosition(Vector3 point, float maxDistance, NavAreaMask areaMask) const {
    if (!mesh_) {
        log::Warning("SamplePosition: there is no navigation mesh");
        return {};
    }
    return mesh_->SamplePosition(point, maxDistance, areaMask);
}

void NavigationModule::SetSnapDistance(float distance) {
    // NaN fails both comparisons, so isfinite has to catch it; zero is accepted.
    if (!std::isfinite(distance) || distance < 0.0f) {
        log::Warning("Navigation: snap distance " + FormatNumber(distance) + " is not a distance; it stays " +
                     FormatNumber(snapDistance_));
        return;
    }
    snapDistance_ = distance;
}

bool NavigationModule::CheckArea(int area, const char* operation) const {
    if (IsValidNavArea(area)) return true;
    log::Warning(std::string("Navigation: ") + operation + " of area " + std::to_string(area) + ": areas are 0.." +
                 std::to_string(kNavAreaCount - 1));
    return false;
}

void NavigationModule::OpenArea(int area) {
    if (!CheckArea(area, "OpenArea")) return;
    AreaAccess& access = access_[static_cast<std::size_t>(area)];
    if (access.open) return;
    access = {true, {}};
    ReplanAll();
}

void NavigationModule::CloseArea(int area) {
    if (!CheckArea(area, "CloseArea")) return;
    AreaAccess& access = access_[static_cast<std::size_t>(area)];
    // A restricted area also has open == false, so the rule must be looked at too: closing such an
    // area has to drop the rule and replan.
    if (!access.open && !access.admits) return;
    access = {false, {}};
    ReplanAll();
}

void NavigationModule::RestrictArea(int area, NavAreaRule admits) {
    if (!CheckArea(area, "RestrictArea")) return;
    // Two std::function rules cannot be compared, so this replans even when the same rule is set
    // again.
    access_[static_cast<std::size_t>(area)] = {false, std::move(admits)};
    ReplanAll();
}

bool NavigationModule::IsAreaOpenTo(int area, const NavMeshAgent& agent) const {
    if (!IsValidNavArea(area)) return false;
    const AreaAccess& access = access_[static_cast<std::size_t>(area)];
    // The rule is tested before the call because calling an empty std::function throws
    // std::bad_function_call.
    return access.open || (access.admits && access.admits(agent));
}

void NavigationModule::SetAreaCost(int area, float cost) {
    if (!CheckArea(area, "SetAreaCost")) return;
    float checked = cost;
    // 0.5 becomes 1 and infinity becomes kMaxAreaCost, but std::clamp would hand NaN back
    // unchanged, so NaN is mapped to 1 separately.
    if (std::isnan(cost) || cost < 1.0f || cost > kMaxAreaCost) {
        checked = std::isnan(cost) ? 1.0f : std::clamp(cost, 1.0f, kMaxAreaCost);
        log::Warning("Navigation: area cost " + FormatNumber(cost) + " of area " + std::to_string(area) +
                     " is outside 1.." + FormatNumber(kMaxAreaCost) + "; using " + FormatNumber(checked));
    }
    float& current = costs_[static_cast<std::size_t>(area)];
    if (current == checked) return;
    current = checked;
    ReplanAll();
}

float NavigationModule::AreaCost(int area) const {
    return IsValidNavArea(area) ? costs_[static_cast<std::size_t>(area)] : 1.0f;
}

NavQueryFilter NavigationModule::FilterFor(const NavMeshAgent& agent) const {
    NavQueryFilter filter;
    filter.areaMask = 0;
    // The agent's own mask is tested first, so a rule is not asked about an area the agent
    // excludes anyway. With a mask of areas 0 and 2, area 0 open and area 2 closed, the result has
    // bit 0 alone.
    for (int area = 0; area < kNavAreaCount; ++area)
        if ((agent.areaMask() & NavAreaBit(area)) != 0 && IsAreaOpenTo(area, agent)) filter.areaMask |= NavAreaBit(area);
    filter.areaCosts = costs_;
    return filter;
}

void NavigationModule::Register(NavMeshAgent& agent) { agents_.push_back(MakeHandle(agent)); }

void NavigationModule::ReplanAll() {
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (NavMeshAgent* agent = agents_[i].get()) agent->Replan();
}

void NavigationModule::OnNavigation() {
    // std::erase_if keeps the order of what remains, so agents go on moving in the order they
    // woke.
    std::erase_if(agents_, [](const Handle<NavMeshAgent>& agent) { return !agent; });
    const float deltaTime = engine_->time().deltaTime();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i].get();
        // Checked again after the purge, because a handle can go empty while an earlier agent
        // steps.
        if (agent != nullptr && agent->isActiveAndEnabled()) agent->Step(deltaTime);
    }
}

}  // namespace engine
