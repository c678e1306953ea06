#pragma once
// The game side of the player character. It sits on the player object beside the character
// controller's parts and:
//  - registers the player with the scene's game control as soon as the object exists;
//  - dresses the player in the equipped skin and pet and follows the equip topics;
//  - finds the own base and lets the player pass its lock door;
//  - keeps the interactables in reach (in the order they were entered), picks the nearest one
//    every frame and drives the HUD's prompt;
//  - turns the HUD's interact, attack and jump buttons (and the key E) into interactions and
//    input messages;
//  - carries a figure stolen from another base: starts the carry, drops it when hit, and
//    completes it when the player walks into the own base.
//
// While carrying, the basic moves run at 0.6 of their speed and the slap is off: both read the
// action record's IsCarry, which the input controller's carry hooks set.
//
//   auto* control = player.GetComponent<PlayerCustomControl>();
//   if (control->IsCarry()) ...            // the slap, the hit reaction, the bots' chase
//   control->StopCarry();                  // the hit reaction: the figure goes back to its slot

#include <any>
#include <cstdint>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "game/core/observer.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bases/figures/figure_carrier.h"
#include "game/gameplay/bases/figures/interactable.h"
#include "game/ui/hud/hud_actions.h"
#include "game/gameplay/player/core/interactables_in_range.h"

namespace engine {
class Collider;
}
namespace Vellotrix::Controller {
class PlayerInputController;
}
namespace Game01::Scripts::Warehouse {
class WarehouseControl;
}
namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Player {

class ChangeSkin;
class PetManager;
class IInteractPrompt;
class IHudActions;

// The scene parts the player template hands over. Any may be missing: the control then skips
// what needs it (with an error line where that is a mistake of the template).
struct PlayerCustomControlParts {
    // Holder at the hands; while carrying it holds one copy of the carried figure's model.
    engine::Handle<engine::GameObject> carryObj;
    engine::Handle<ChangeSkin> changeSkin;
    engine::Handle<PetManager> petManager;
    // The platform's own input component, switched off at start: input reaches the character
    // only as input messages.
    engine::Handle<engine::Component> playerInput;
    // The HUD (a component implementing IInteractPrompt and IHudActions). When empty the control
    // takes the screen registry's "InGameUI" at start (or as soon as the registry has one).
    engine::Handle<engine::Component> hud;
};

class PlayerCustomControl final : public engine::Component,
                                  public Warehouse::PlayerOccupant,
                                  public Figure::IFigureCarrier {
public:
    using Parts = PlayerCustomControlParts;

    static constexpr std::string_view kCarryLogLine = "carry";

    explicit PlayerCustomControl(engine::GameObject& owner, Parts parts = {});

    // --- read by the figure interactor, the moves, the slap, the hit reaction and the bots ---
    bool IsCarry() const override { return isCarry_; }
    // The player's own base; null until found at start (or when none carries the index).
    Warehouse::WarehouseControl* BaseControl() const;
    // The figure being carried; null when none.
    Figure::FigureControl* FigStolen() const;
    // Inside some base (any base), as the bases' entry volumes report it.
    bool InWarehouse() const { return inWarehouse_; }

    // --- carry ---
    // Starts carrying `figControl` (the figure interactor has made its checks).
    void OnCarry(Figure::FigureControl& figControl) override;
    // Ends a carry without success: the figure reappears in its slot. Nothing when not carrying.
    void StopCarry();
    // Completes a carry in the own base. With a full record the steal cannot complete: the carry
    // still ends, the figure goes back to its slot and the player is told why.
    void StealSuccess() override;

    // --- bases ---
    void SetInWarehouse(bool value) override { inWarehouse_ = value; }
    engine::GameObject& OccupantObject() override { return gameObject(); }

    // --- reach ---
    // The interactable chosen in the last frame; null when none or when it is gone since.
    Mechanic::Interact::IInteractable* Nearest() const;
    // Live interactables in reach, in the order they were entered.
    std::vector<Mechanic::Interact::IInteractable*> InRange() const;
    // Contacts of the player's reach trigger (relayed by InteractReach).
    void OnReachEnter(engine::Collider& other);
    void OnReachExit(engine::Collider& other);

    // --- parts ---
    const Parts& parts() const { return parts_; }
    // Replaces the HUD before start; for scenes without the screen registry.
    void SetHud(engine::Component& hud);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // HUD buttons and the key E.
    void InteractMobile();
    void Attack();
    void Jump();

    void UpdateNearest();
    void FindOwnBase();
    void BindHud();
    void UnbindHud();
    void SubscribeEquipTopics();
    void UnsubscribeEquipTopics();
    void SetStickShown(bool shown);
    void ClearCarriedModel();
    // The common end of every carry: hands empty, stick back, carry pose off.
    void EndCarry();
    // A "carry" line on the timeline: its start, or a drop short of home (a completed or
    // refused carry has its "steal" line).
    void RecordCarry(const char* event, const Figure::FigureControl& figure) const;
    void WatchDestroy(engine::Component& interactable);

    IInteractPrompt* prompt() const;
    IHudActions* actions() const;

    Parts parts_;
    engine::Handle<Vellotrix::Controller::PlayerInputController> cs_;
    engine::Handle<Warehouse::WarehouseControl> baseControl_;
    engine::Handle<Figure::FigureControl> figStolen_;
    InteractablesInRange interactablesInRange_;
    engine::Handle<engine::Component> nearest_;
    bool isCarry_ = false;
    bool inWarehouse_ = false;
    bool hudMissingReported_ = false;

    Observer::CallBackObserver skinHandler_;
    Observer::CallBackObserver petHandler_;
    HudAction::ListenerId interactId_ = 0;
    HudAction::ListenerId attackId_ = 0;
    HudAction::ListenerId jumpId_ = 0;
};

}  // namespace Game01::Scripts::Player
