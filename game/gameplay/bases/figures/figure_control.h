#pragma once
// One collectible figure in the scene: its catalogue entry, where it is (FigureState), the base
// that owns it and the slot of that base's record it occupies, its model, its floating name tag
// and its movement.
//
// Life of a figure:
//   conveyor birth   ConveyorControl copies the figure template at gate1: SetDestinationGate,
//                    SpawnInConveyor. It rides along its forward axis and is removed at gate2.
//   base birth       a base copies the template, SetIndexSlot(record slot), SpawnInWarehouse,
//                    then seats it (WarehouseControl::SubcribeFigure).
//   purchase         TransferToRecord(buyer's record, buyer's base index): the record slot is
//                    taken first, then the figure walks home (Move).
//   arrival          within 0.5 of its collect point it turns InWarehouse and its owner seats it.
//   steal            Stolen() hides it in its slot; CancelStolen() brings it back; a completed
//                    carry frees the old slot, BuySteal(), SetIndexSlot(new), SucceedStolen(base).
//   end              a sale (the seating slot's sell action) or the end gate destroys it.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "game/data/figure_so.h"
#include "game/data/warehouse_data.h"
#include "game/gameplay/bases/base/camera_facing.h"
#include "game/gameplay/bases/figures/figure_state.h"
#include "game/gameplay/bases/figures/rarity_colors.h"

namespace engine {
class Animator;
class Collider;
class MeshRenderer;
class NavMeshAgent;
class WorldText;
}  // namespace engine

namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}
namespace Game01::Scripts::Mechanic::Interact {
class FigureInteractor;
}

namespace Game01::Scripts::Figure {

using Scriptable::FigureRef;

// The parts of a figure object that its template builds and hands over.
struct FigureParts {
    engine::GameObject* modelParent = nullptr;  // holder of the model
    engine::GameObject* tag = nullptr;          // the floating name tag
    engine::WorldText* nameTxt = nullptr;
    engine::WorldText* rarityTxt = nullptr;
    engine::WorldText* incomeTxt = nullptr;
    engine::WorldText* priceTxt = nullptr;
    Mechanic::Interact::FigureInteractor* interactor = nullptr;
    engine::Collider* interactorCollider = nullptr;
};

class FigureControl final : public engine::Component {
public:
    // A walking figure ends its walk this close to its collect point.
    static constexpr float kArriveDistance = 0.5f;
    // A riding figure is removed this close to the end gate (or once past it).
    static constexpr float kGateRemoveDistance = 0.2f;
    // Height of the name tag above the figure's feet, before the entry's own `heightTag`.
    static constexpr float kDefaultTagHeight = 2.2f;
    // The entry's `heightTag` is given in UI units; this many metres per unit.
    static constexpr float kTagUnitMetres = 0.01f;
    // The rarity shimmer runs up in 2 s and back in 2 s.
    static constexpr float kGodShimmerRate = 0.5f;

    explicit FigureControl(engine::GameObject& owner);

    // Called by the template once its parts exist.
    void Attach(const FigureParts& parts);

    // --- life ---
    // Sets the entry; with none nothing else happens (the template's texts and model stay).
    // Otherwise fills the tag's four lines and replaces the model.
    void SetupData(const FigureRef& data);
    void SetState(FigureState state);
    void SpawnInConveyor(const FigureRef& data);
    void SpawnInWarehouse(const FigureRef& data, Warehouse::WarehouseControl& base);
    // State Move; the owner becomes the scene's base of that index, and the figure walks to the
    // mesh point nearest its collect point. With no such base: a warning, no owner, no walk.
    void MoveToWarehouse(std::int32_t indexWarehouse);
    void SetDestinationGate(engine::Vector3 point);
    void SetDestination(engine::Vector3 point);
    void Stolen();
    void CancelStolen();
    void SucceedStolen(Warehouse::WarehouseControl& base);
    // Empties this figure's slot of its current owner's record; the owner and state stay.
    void BuySteal();

    // A purchase (from the belt, a buy-steal, a bot's buy) into `buyerRecord`, the record of the
    // base with index `buyerBaseIndex`. The receiving slot is taken first: when the record is
    // full (or the figure has no entry) nothing changes and the answer is false. Otherwise the
    // previous owner's record loses the figure's slot, the figure takes the new slot and walks
    // to the buyer's base.
    bool TransferToRecord(Manager::WarehouseData& buyerRecord, std::int32_t buyerBaseIndex);

    // --- owner and slot (the bases and the thieves set them directly) ---
    void SetIndexSlot(std::int32_t index) { indexInInventory_ = index; }
    std::int32_t IndexInventory() const { return indexInInventory_; }
    void SetWarehouseControl(Warehouse::WarehouseControl* base);
    // The owner base, or nullptr when there is none or it is gone.
    Warehouse::WarehouseControl* GetWarehouseControl() const;
    const FigureRef& GetData() const { return figureSO_; }
    FigureState GetFigureState() const { return currentState_; }

    // --- the sell action of the display slot that seats the figure ---
    void SetOnSell(std::function<void()> action) { onSell_ = std::move(action); }
    void ClearOnSell() { onSell_ = nullptr; }
    bool HasOnSell() const { return static_cast<bool>(onSell_); }
    // Runs the sell action when one is set; false otherwise.
    bool InvokeOnSell();

    // --- parts, for the interactions, the bases and the tests ---
    engine::NavMeshAgent* agent() const;
    engine::Animator* animator() const;
    engine::MeshRenderer* renderer() const;
    Mechanic::Interact::FigureInteractor* interactor() const;
    engine::Collider* interactorCollider() const;
    engine::GameObject* modelParent() const;
    engine::GameObject* tag() const;
    engine::WorldText* nameTxt() const;
    engine::WorldText* rarityTxt() const;
    engine::WorldText* incomeTxt() const;
    engine::WorldText* priceTxt() const;
    engine::Vector3 gate2() const { return gate2_; }
    engine::Vector3 collectPos() const { return collectPos_; }
    bool modelShown() const;

    RarityColors colorRarity = DefaultRarityColors();
    ColorGradient godColor = DefaultGodGradient();

    void Awake() override;
    void Update() override;

private:
    void ApplyStateSwitches();
    void ReplaceModel(const Scriptable::FigureSO& data);
    void BuildProceduralBody(const Scriptable::FigureSO& data);
    void PlaceTag(float heightTag);
    void Shimmer();
    void TurnTagToCamera();
    void RideBelt();
    void CheckArrival();

    FigureRef figureSO_;
    FigureState currentState_ = FigureState::Conveyor;
    engine::Handle<Warehouse::WarehouseControl> warehouseControl_;
    std::int32_t indexInInventory_ = -1;
    std::function<void()> onSell_;

    engine::Handle<engine::NavMeshAgent> agent_;
    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::MeshRenderer> rend_;
    engine::Handle<engine::GameObject> modelParent_;
    engine::Handle<engine::GameObject> tag_;
    // Turns the tag with the main camera.
    Warehouse::CameraFacing tagFacing_;
    engine::Handle<engine::WorldText> nameTxt_;
    engine::Handle<engine::WorldText> rarityTxt_;
    engine::Handle<engine::WorldText> incomeTxt_;
    engine::Handle<engine::WorldText> priceTxt_;
    engine::Handle<Mechanic::Interact::FigureInteractor> interactor_;
    engine::Handle<engine::Collider> interactorCollider_;

    engine::Vector3 gate2_;
    engine::Vector3 collectPos_;
    float shimmerClock_ = 0.0f;
};

}  // namespace Game01::Scripts::Figure
