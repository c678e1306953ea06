// The lock of a base, its door and doorway, and the list of intruders.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/app/audio/master_audio.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/base_texts.h"
#include "game/gameplay/bases/base/lock_base_control.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::Warehouse {

using Manager::MasterAudio;
using Manager::SFXType;

namespace {

// Without a live audio object the call does nothing, so lock and unlock also work where no sound
// system exists.
void PlaySound(SFXType type) {
    if (MasterAudio* audio = MasterAudio::Global.get()) audio->PlaySFX(type);
}

}  // namespace

void WarehouseControl::Awake() {
    // The bound handler is kept in a member because OnDestroy must hand the same one back to
    // RemoveObserver.
    lockOfferHandler_ = Observer::CallBackObserver::Bind(*this, &WarehouseControl::LockBaseOffer);
    Observer::Instance().AddObserver(Tool::ObserverKey::LockOffer, lockOfferHandler_);
    // The navigation module outlives scenes: start from an open doorway.
    ApplyDoorwayAccess();
}

void WarehouseControl::OnDestroy() {
    // The handler is only set once Awake has run; a base destroyed before that has nothing to
    // remove.
    if (lockOfferHandler_) Observer::Instance().RemoveObserver(Tool::ObserverKey::LockOffer, lockOfferHandler_);
    // Cleared before ApplyDoorwayAccess, which reads it: the doorway is then opened and the
    // navigation module keeps no restriction from a base that is gone.
    isLocked_ = false;
    ApplyDoorwayAccess();
}

float WarehouseControl::GetTimeLock() const {
    const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get();
    // With no profile the count is 0, which gives the bonus of a player who has not been reborn.
    const std::int32_t rebirth = profile != nullptr ? profile->GetRebirth() : 0;
    return static_cast<float>(catalogue().rebirth.GetTimeLock(rebirth));
}

engine::Vector3 WarehouseControl::LockPosition() const {
    const LockBaseControl* pad = parts_.lockControl.get();
    return pad != nullptr ? pad->transform().position() : transform().position();
}

// Both bases take the same lock; only the player's base adds the toast, the tracking call and the
// sound. The time is set, not added: with 20 s left and a bonus of 10 s, a new lock runs 70 s, not
// 90 s.
void WarehouseControl::LockBase() {
    if (IsPlayerBase()) {
        QuenzoLibs::ToastUI::ToastUIScript::ShowToast(kLockedToast);
        Manager::GameTracking::Global().Lockbase();
        PlaySound(SFXType::Lockbase);
    }
    StartLock(GetTimeLock() + kFreeLockSeconds, "free");
}

void WarehouseControl::LockBaseOffer(const std::any& /*payload*/) {
    if (!IsPlayerBase()) return;
    QuenzoLibs::ToastUI::ToastUIScript::ShowToast(kLockedToast);
    PlaySound(SFXType::Lockbase);
    StartLock(GetTimeLock() + kRewardedLockSeconds, "rewarded");
}

// Common path of both locks, also while one is running. The flag must be set first, because the
// look and the doorway are derived from it. The sign is left to the next Update.
void WarehouseControl::StartLock(float seconds, const char* kind) {
    const bool wasLocked = isLocked_;
    isLocked_ = true;
    timeLock_ = seconds;
    ApplyLockLook();
    // A running lock has already restricted the area, and its callback asks AdmitsAgent at each
    // query, so extending the time needs no second registration.
    if (!wasLocked) ApplyDoorwayAccess();
    engine().timeline().Record("lock", {{"base", settings_.indexWarehouse}, {"seconds", seconds}, {"type", kind}});
}

void WarehouseControl::UnlockBase() {
    if (IsPlayerBase()) PlaySound(SFXType::Unlockbase);
    ResetLockSign();
    isLocked_ = false;
    ApplyLockLook();
    ApplyDoorwayAccess();
    engine().timeline().Record("unlock", {{"base", settings_.indexWarehouse}});
}

// Shows the length of the next free lock, e.g. that of 70 s for a bonus of 10 s. Forgetting the
// shown second makes the next countdown write its first value whatever it is.
void WarehouseControl::ResetLockSign() {
    SetSign(parts_.lockTxt, lockText_, LockSignText(GetTimeLock() + kFreeLockSeconds));
    countdownShown_.reset();
}

void WarehouseControl::ApplyLockLook() {
    // The door is switched only when its state differs, so extending a lock does not activate it
    // again.
    if (engine::GameObject* door = parts_.lockDoor.get(); door != nullptr && door->activeSelf() != isLocked_)
        door->SetActive(isLocked_);
    if (engine::MeshRenderer* pad = parts_.lockBase.get()) pad->SetColor(parts_.materials[isLocked_ ? 0 : 1]);
    if (engine::ParticleEffect* effect = parts_.effectLock.get()) {
        if (isLocked_) effect->Play(); else effect->Stop();
    }
    if (engine::ParticleEffect* effect = parts_.effectUnlock.get()) {
        if (isLocked_) effect->Stop(); else effect->Play();
    }
}

void WarehouseControl::ApplyDoorwayAccess() {
    if (!engine::IsValidNavArea(settings_.doorwayArea)) return;
    engine::NavigationModule& navigation = engine::NavigationModule::Of(engine());
    if (!isLocked_) {
        navigation.OpenArea(settings_.doorwayArea);
        return;
    }
    // The callback holds a handle, not a raw pointer, since the module can ask after this base was
    // destroyed; it then admits nobody.
    navigation.RestrictArea(settings_.doorwayArea, [base = engine::MakeHandle(*this)](const engine::NavMeshAgent& agent) {
        const WarehouseControl* self = base.get();
        return self != nullptr && self->AdmitsAgent(agent);
    });
}

void WarehouseControl::Update() {
    if (engine::GameObject* tag = parts_.tagbase.get(); tag != nullptr && tag->activeInHierarchy()) {
        // The collect zone turns only in frames where the sign's Turn returns true, so a base
        // whose sign is hidden or missing turns neither.
        if (tagbaseFacing_.Turn(*tag, engine()))
            if (engine::GameObject* zone = parts_.collectZone.get()) collectZoneFacing_.Turn(*zone, engine());
    }
    if (!isLocked_) return;
    timeLock_ -= engine().time().deltaTime();
    // The sign shows whole seconds: it is written again only when they change.
    if (const long long seconds = LockCountdownSeconds(timeLock_); seconds != countdownShown_) {
        SetSign(parts_.lockTxt, lockText_, LockCountdownText(timeLock_));
        countdownShown_ = seconds;
    }
    // Checked after the sign is written, so the idle text of UnlockBase is what remains. With 0.01
    // s left and a frame of 0.02 s the time becomes -0.01 and the base opens in that same frame.
    if (timeLock_ <= 0.0f) UnlockBase();
}

// --- owners and intruders ---

void WarehouseControl::AdmitOwner(engine::GameObject& character) {
    // Listed once however often it is admitted, and before the door is looked up, so a base
    // without a door collider still lets its owner through the doorway area.
    if (std::none_of(owners_.begin(), owners_.end(), [&](const auto& owner) { return owner.get() == &character; }))
        owners_.push_back(character.handle());
    const engine::Collider* door = LockCollider();
    if (door == nullptr) return;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine());
    // Covers the colliders the character has now; one added later needs another AdmitOwner call,
    // which is harmless to repeat.
    for (const engine::Collider* body : character.GetComponentsInChildren<engine::Collider>(true))
        if (body != door) physics.IgnoreCollision(*door, *body);
}

bool WarehouseControl::AdmitsAgent(const engine::NavMeshAgent& agent) const {
    // Climbs from the agent to the root, so an agent on a child object of the owner counts too. A
    // destroyed owner's handle yields null and matches nothing.
    for (const engine::Transform* t = &agent.gameObject().transform(); t != nullptr; t = t->parent())
        for (const auto& owner : owners_)
            if (owner.get() == &t->gameObject()) return true;
    // A figure walking home passes its own base's door.
    const Figure::FigureControl* figure = FigureOfAgent(agent);
    return figure != nullptr && figure->GetWarehouseControl() == this;
}

const Figure::FigureControl* WarehouseControl::FigureOfAgent(const engine::NavMeshAgent& agent) const {
    const engine::Engine& world = engine();
    // Agents are remembered by address, so the whole list is dropped as soon as either epoch
    // moves; otherwise a new agent at a reused address could inherit an old answer.
    if (agentFiguresObjects_ != world.objectSetEpoch() || agentFiguresHierarchy_ != world.hierarchyEpoch()) {
        agentFigures_.clear();
        agentFiguresObjects_ = world.objectSetEpoch();
        agentFiguresHierarchy_ = world.hierarchyEpoch();
    }
    for (const AgentFigure& known : agentFigures_)
        if (known.agent == &agent) return known.figure;
    const auto* figure = agent.gameObject().GetComponentInParent<Figure::FigureControl>(true);
    // A null result is stored as well, which spares agents without a figure the repeated climb.
    agentFigures_.push_back({&agent, figure});
    return figure;
}

// Skips dead entries without erasing them, as the method is const; AddIntruder does the erasing.
std::vector<engine::GameObject*> WarehouseControl::TargetInBase() const {
    std::vector<engine::GameObject*> alive;
    for (const auto& entry : targetInBase_)
        if (engine::GameObject* character = entry.get()) alive.push_back(character);
    return alive;
}

bool WarehouseControl::IsIntruder(const engine::GameObject& character) const {
    return std::any_of(targetInBase_.begin(), targetInBase_.end(),
                       [&](const auto& entry) { return entry.get() == &character; });
}

// Duplicates are kept on purpose of the count: a character entered twice has two entries and stays
// an intruder until RemoveIntruder has run twice.
void WarehouseControl::AddIntruder(engine::GameObject& character) {
    std::erase_if(targetInBase_, [](const auto& entry) { return !entry; });
    targetInBase_.push_back(character.handle());
}

bool WarehouseControl::RemoveIntruder(const engine::GameObject& character) {
    const auto it = std::find_if(targetInBase_.begin(), targetInBase_.end(),
                                 [&](const auto& entry) { return entry.get() == &character; });
    if (it == targetInBase_.end()) return false;
    targetInBase_.erase(it);
    return true;
}

}  // namespace Game01::Scripts::Warehouse
