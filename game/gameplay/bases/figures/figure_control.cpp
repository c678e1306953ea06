/*
 * Drives a figure through its states: riding the belt, walking to a base, sitting in a slot or
 * hidden while stolen. State changes go through SetState, which sets model, tag, agent and
 * interaction parts to match, and Update then runs the movement of the current state. A purchase
 * links record and scene: the record slots change first, then the figure walks, and on arrival its
 * owner seats it. The owner handle and the record index belong together, so code that changes one
 * must mind the order in which the other is used. Parts are held by handles and tested before use,
 * so a figure works with some of them missing.
 */
#include "game/gameplay/bases/figures/figure_control.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/core/number_formatter.h"
#include "game/gameplay/bases/figures/figure_body.h"
#include "game/gameplay/bases/figures/figure_interactor.h"
#include "game/gameplay/bases/figures/warehouse_access.h"

namespace Game01::Scripts::Figure {

using Manager::NumberFormatter;
using Scriptable::FigureRarity;

namespace {

// The nearest mesh point of a base's collect point must lie this close.
constexpr float kCollectPointSearch = 1.0f;

float PingPong(float t, float length) {
    const float cycle = std::fmod(t, 2.0f * length);
    return cycle <= length ? cycle : 2.0f * length - cycle;
}

template <class T>
T* Live(const engine::Handle<T>& handle) {
    return handle.get();
}

}  // namespace

FigureControl::FigureControl(engine::GameObject& owner) : Component(owner) {}

void FigureControl::Attach(const FigureParts& parts) {
    modelParent_ = engine::MakeHandle(parts.modelParent);
    tag_ = engine::MakeHandle(parts.tag);
    nameTxt_ = engine::MakeHandle(parts.nameTxt);
    rarityTxt_ = engine::MakeHandle(parts.rarityTxt);
    incomeTxt_ = engine::MakeHandle(parts.incomeTxt);
    priceTxt_ = engine::MakeHandle(parts.priceTxt);
    interactor_ = engine::MakeHandle(parts.interactor);
    interactorCollider_ = engine::MakeHandle(parts.interactorCollider);
    // The interactor needs the way back to this figure, as the handle kept here points only from
    // figure to interactor.
    if (parts.interactor != nullptr) parts.interactor->SetFigureControl(*this);
    if (parts.modelParent != nullptr) {
        // These belong to the model the template came with; ReplaceModel drops them and looks them
        // up again for a new one.
        rend_ = engine::MakeHandle(parts.modelParent->GetComponentInChildren<engine::MeshRenderer>(true));
        animator_ = engine::MakeHandle(parts.modelParent->GetComponentInChildren<engine::Animator>(true));
    }
}

void FigureControl::Awake() {
    agent_ = engine::MakeHandle(gameObject().GetComponent<engine::NavMeshAgent>());
    // An object built without the template: find the interactable part below us.
    if (!interactor_) {
        auto* found = gameObject().GetComponentInChildren<Mechanic::Interact::FigureInteractor>(true);
        interactor_ = engine::MakeHandle(found);
        if (found != nullptr && !interactorCollider_)
            interactorCollider_ = engine::MakeHandle(found->gameObject().GetComponent<engine::Collider>());
    }
}

// ---------------------------------------------------------------- set-up

void FigureControl::SetupData(const FigureRef& data) {
    // Stored before the test, so passing no entry also clears an earlier one, and the figure can
    // then not be bought.
    figureSO_ = data;
    if (!data) return;
    if (auto* text = Live(nameTxt_)) text->SetText(data->name);
    if (auto* text = Live(rarityTxt_)) {
        text->SetText(std::string(Scriptable::RarityName(data->rarity)));
        text->SetColor(ColorOfRarity(colorRarity, data->rarity));
    }
    if (auto* text = Live(incomeTxt_)) text->SetText(NumberFormatter::FormatMoney(data->income) + "/s");
    if (auto* text = Live(priceTxt_)) text->SetText(NumberFormatter::FormatMoney(data->price));
    // An entry that names no model keeps the one already under the holder.
    if (!data->model.empty()) ReplaceModel(*data);
    PlaceTag(data->heightTag);
}

void FigureControl::ReplaceModel(const Scriptable::FigureSO& data) {
    engine::GameObject* holder = Live(modelParent_);
    if (holder == nullptr) return;
    // Destroying waits for the end of the frame; hide the old model at once so that it is never
    // seen (nor found as "the first renderer") beside the new one.
    const std::vector<engine::Transform*> oldChildren = holder->transform().children();
    for (engine::Transform* child : oldChildren) {
        child->gameObject().SetActive(false);
        engine().Destroy(child->gameObject());
    }
    // Both would otherwise still point at the hidden old model. The animator stays empty when the
    // new body has none, and ApplyStateSwitches then plays no clip.
    rend_.Reset();
    animator_.Reset();
    if (engine().HasTemplate(data.model)) {
        engine::GameObject* model = engine().Instantiate(data.model, &holder->transform());
        if (model != nullptr) {
            // The model is to sit exactly on the holder, whatever offset its template was built
            // with.
            model->transform().SetLocalPosition(engine::Vector3::Zero());
            model->transform().SetLocalRotation(engine::Quaternion::Identity());
            rend_ = engine::MakeHandle(model->GetComponentInChildren<engine::MeshRenderer>(true));
            animator_ = engine::MakeHandle(model->GetComponentInChildren<engine::Animator>(true));
            return;
        }
    }
    // Reached when the entry's model has no template or the copy failed, so the figure still has
    // something to show.
    BuildProceduralBody(data);
}

void FigureControl::BuildProceduralBody(const Scriptable::FigureSO& data) {
    engine::GameObject* holder = Live(modelParent_);
    if (holder == nullptr) return;
    rend_ = engine::MakeHandle(BuildProceduralFigureBody(*holder, data, ColorOfRarity(colorRarity, data.rarity)));
}

void FigureControl::PlaceTag(float heightTag) {
    engine::GameObject* tagObject = Live(tag_);
    if (tagObject == nullptr) return;
    // Set from the default height each time and not added to the current one, so repeated set-ups
    // do not pile up. A heightTag of 30 gives 2.2 + 30 * 0.01 = 2.5.
    tagObject->transform().SetLocalPosition({0.0f, kDefaultTagHeight + heightTag * kTagUnitMetres, 0.0f});
}

// ---------------------------------------------------------------- states

void FigureControl::SetState(FigureState state) {
    // Stored first, because the switches read currentState_.
    currentState_ = state;
    ApplyStateSwitches();
}

// Works out every switch from the current state alone, so leaving a state needs no undo code. A
// new state must be considered here for each part.
void FigureControl::ApplyStateSwitches() {
    const bool stolen = currentState_ == FigureState::Stolen;
    if (auto* holder = Live(modelParent_)) holder->SetActive(!stolen);
    // A floating tag with nothing under it would give the carried figure away.
    if (auto* tagObject = Live(tag_)) tagObject->SetActive(!stolen);
    // Stolen starts no clip, as the model is hidden anyway; the next state picks one when the
    // figure is shown again.
    if (auto* model = Live(animator_)) {
        if (currentState_ == FigureState::Conveyor || currentState_ == FigureState::Move) model->Play("Move");
        else if (currentState_ == FigureState::InWarehouse) model->Play("Idle");
    }
    // The agent may steer only on the walk home. On the belt RideBelt sets the position itself,
    // and an active agent would compete with it.
    if (auto* walker = Live(agent_)) walker->SetEnabled(currentState_ == FigureState::Move);
    // Model and tag only hide the figure; these two also take away the means to interact with it
    // while it is carried.
    if (auto* part = Live(interactor_)) part->SetEnabled(!stolen);
    if (auto* trigger = Live(interactorCollider_)) trigger->SetEnabled(!stolen);
}

void FigureControl::SpawnInConveyor(const FigureRef& data) {
    // The entry comes before the state, because SetupData may swap the model and SetState must
    // start the clip on the new animator.
    SetupData(data);
    SetState(FigureState::Conveyor);
}

void FigureControl::SpawnInWarehouse(const FigureRef& data, Warehouse::WarehouseControl& base) {
    SetWarehouseControl(&base);
    SetupData(data);
    SetState(FigureState::InWarehouse);
}

void FigureControl::MoveToWarehouse(std::int32_t indexWarehouse) {
    // Move switches the agent on, which has to happen before it is given its destination at the
    // end.
    SetState(FigureState::Move);
    Warehouse::WarehouseControl* base = WarehouseAccess::FindBase(engine(), indexWarehouse);
    if (base == nullptr) {
        engine::log::Warning("Warehouse with id " + std::to_string(indexWarehouse) + " not found!");
        warehouseControl_.Reset();
        return;
    }
    SetWarehouseControl(base);
    // The collect point itself may lie off the walkable mesh, so the nearest mesh point within 1
    // becomes the target. CheckArrival measures against that same point.
    const engine::NavMeshHit hit =
        engine::NavigationModule::Of(engine()).SamplePosition(WarehouseAccess::CollectPointOf(*base), kCollectPointSearch);
    if (hit.found) collectPos_ = hit.position;
    if (auto* walker = Live(agent_)) walker->SetDestination(collectPos_);
}

void FigureControl::SetDestinationGate(engine::Vector3 point) {
    gate2_ = point;
    // The walker is off while riding; it only needs the target when it is on.
    if (auto* walker = Live(agent_); walker != nullptr && walker->isActiveAndEnabled()) walker->SetDestination(point);
}

void FigureControl::SetDestination(engine::Vector3 point) {
    if (auto* walker = Live(agent_)) walker->SetDestination(point);
}

// Owner and record index are kept, so a theft that fails needs nothing but CancelStolen to put the
// figure back.
void FigureControl::Stolen() { SetState(FigureState::Stolen); }

void FigureControl::CancelStolen() { SetState(FigureState::InWarehouse); }

// Changes state and owner but not the record index, which the caller has to set to the slot in the
// new base's record.
void FigureControl::SucceedStolen(Warehouse::WarehouseControl& base) {
    SetState(FigureState::InWarehouse);
    SetWarehouseControl(&base);
}

void FigureControl::BuySteal() {
    // A figure from the belt has no owner and therefore no record to clear; only the index is
    // reset.
    if (auto* owner = GetWarehouseControl()) WarehouseAccess::RecordOf(*owner).RemoveItemAt(0, indexInInventory_);
    indexInInventory_ = -1;
}

bool FigureControl::TransferToRecord(Manager::WarehouseData& buyerRecord, std::int32_t buyerBaseIndex) {
    if (!figureSO_) {
        engine::log::Error("FigureControl '" + gameObject().name() + "': a figure without a catalogue entry cannot be bought");
        return false;
    }
    // The receiving slot first: a full record leaves the figure where it is, in its old record.
    const std::int32_t slot = buyerRecord.AddItem(figureSO_);
    // Nothing has been changed on the figure or in the seller's record up to here, so a refusal
    // needs no rollback.
    if (slot < 0) return false;
    // Read before the move below replaces the owner. A belt figure has no seller and is recorded
    // with -1.
    const Warehouse::WarehouseControl* seller = GetWarehouseControl();
    engine().timeline().Record("purchase", {{"figure", figureSO_->name},
                                            {"price", figureSO_->price},
                                            {"from", seller != nullptr ? WarehouseAccess::IndexOf(*seller) : -1},
                                            {"to", buyerBaseIndex},
                                            {"slot", slot}});
    // Has to run before the next two lines, because it finds the old slot through the old owner
    // and the old index. For a figure in slot 3 of base 1 that got slot 0 of base 2, setting the
    // index first would empty slot 0 of base 1 and leave the sold figure in slot 3.
    BuySteal();
    indexInInventory_ = slot;
    MoveToWarehouse(buyerBaseIndex);
    return true;
}

// ---------------------------------------------------------------- owner and parts

void FigureControl::SetWarehouseControl(Warehouse::WarehouseControl* base) {
    warehouseControl_ = WarehouseAccess::HandleOf(base);
}

Warehouse::WarehouseControl* FigureControl::GetWarehouseControl() const { return warehouseControl_.get(); }

bool FigureControl::InvokeOnSell() {
    if (!onSell_) return false;
    // The slot removes its action while it runs.
    const std::function<void()> action = onSell_;
    action();
    return true;
}

// The part getters give nullptr for a part that was never supplied or is gone, so callers must
// test the result.
engine::NavMeshAgent* FigureControl::agent() const { return agent_.get(); }
engine::Animator* FigureControl::animator() const { return animator_.get(); }
engine::MeshRenderer* FigureControl::renderer() const { return rend_.get(); }
Mechanic::Interact::FigureInteractor* FigureControl::interactor() const { return interactor_.get(); }
engine::Collider* FigureControl::interactorCollider() const { return interactorCollider_.get(); }
engine::GameObject* FigureControl::modelParent() const { return modelParent_.get(); }
engine::GameObject* FigureControl::tag() const { return tag_.get(); }
engine::WorldText* FigureControl::nameTxt() const { return nameTxt_.get(); }
engine::WorldText* FigureControl::rarityTxt() const { return rarityTxt_.get(); }
engine::WorldText* FigureControl::incomeTxt() const { return incomeTxt_.get(); }
engine::WorldText* FigureControl::priceTxt() const { return priceTxt_.get(); }

bool FigureControl::modelShown() const {
    const engine::GameObject* holder = modelParent_.get();
    // Asks for the whole chain of parents, so a model under a switched-off figure also counts as
    // not shown. A figure without a holder counts as not shown too.
    return holder != nullptr && holder->activeInHierarchy();
}

// ---------------------------------------------------------------- each frame

void FigureControl::Update() {
    Shimmer();
    TurnTagToCamera();
    // Seated and stolen figures are not moved here; for them only the shimmer and the tag run.
    if (currentState_ == FigureState::Move) CheckArrival();
    else if (currentState_ == FigureState::Conveyor) RideBelt();
}

void FigureControl::Shimmer() {
    if (!figureSO_ || figureSO_->rarity != FigureRarity::SnorfletGod) return;
    auto* text = Live(rarityTxt_);
    if (text == nullptr) return;
    // At a rate of 0.5 the game time 3 s becomes 1.5, which folds back to 0.5, the middle of the
    // gradient. The colour comes from the common clock, so figures with the same gradient shimmer
    // in step.
    text->SetColor(godColor.Evaluate(PingPong(engine().time().time() * kGodShimmerRate, 1.0f)));
}

void FigureControl::TurnTagToCamera() {
    engine::GameObject* tagObject = Live(tag_);
    if (tagObject == nullptr) return;
    tagFacing_.Turn(*tagObject, engine());
}

void FigureControl::CheckArrival() {
    if (engine::Vector3::Distance(transform().position(), collectPos_) >= kArriveDistance) return;
    // Leaving Move switches the agent off and ends this check, so one walk leads to one seating.
    // It also comes before Seat, so the owner receives a figure that is already InWarehouse.
    SetState(FigureState::InWarehouse);
    if (auto* owner = GetWarehouseControl()) WarehouseAccess::Seat(*owner, *this);
}

void FigureControl::RideBelt() {
    const engine::NavMeshAgent* walker = Live(agent_);
    // The agent is switched off on the belt but still supplies the speed, so belt and walk share
    // one setting. Without an agent the speed is 0 and the figure stands still.
    const float speed = walker != nullptr ? walker->speed() : 0.0f;
    const engine::Vector3 forward = transform().forward();
    // Scaled by the frame time, so the pace on the belt does not depend on the frame rate.
    transform().SetPosition(transform().position() + forward * (speed * engine().time().deltaTime()));
    const engine::Vector3 position = transform().position();
    // Close to the gate, or already beyond it: a long frame can carry a figure over the small
    // sphere around the gate in one step, so the distance left along the belt counts too.
    const bool nearGate = engine::Vector3::Distance(position, gate2_) < kGateRemoveDistance;
    // With the gate at z = 10 and a step that ends at 10.3, the distance of 0.3 misses the 0.2
    // limit, but the product is -0.3 and the figure is removed. A gate that is level with the
    // figure gives 0 and counts as passed.
    const bool pastGate = engine::Vector3::Dot(gate2_ - position, forward) <= 0.0f;
    if (nearGate || pastGate) engine().Destroy(gameObject());
}

}  // namespace Game01::Scripts::Figure
