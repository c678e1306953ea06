#pragma once
// One display slot of a base. It seats one figure at its show point and, in the player's base
// only, earns that figure's income once a second into an uncollected amount that the player
// collects by walking into the slot's trigger. Selling through the slot credits half the price
// (player's base only), empties the record slot and destroys the figure.
//
// Slot i of a base seats the figure of record slot i; the base decides which slot a figure goes
// to (WarehouseControl::SubcribeFigure), the slot only seats it.

#include <cstdint>
#include <string>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/render/world_text.h"
#include "game/gameplay/bases/base/camera_facing.h"

namespace engine {
class Collider;
}
namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse {

class WarehouseControl;

class WarehouseSlot final : public engine::Component {
public:
    // The slot's scene parts; any of them may be missing.
    struct Parts {
        // Where the seated figure stands, with its rotation; the figure becomes its child.
        engine::Handle<engine::GameObject> showPos;
        // The income sign: shown only while the slot earns, turned to the camera's yaw.
        engine::Handle<engine::GameObject> tag;
        engine::Handle<engine::WorldText> incomeTxt;
    };

    explicit WarehouseSlot(engine::GameObject& owner, Parts parts = {});

    // --- queries ---
    Figure::FigureControl* FigureControl() const { return figureControl_.get(); }
    std::int64_t IncomeValue() const { return incomeValue_; }
    bool InUse() const { return inUse_; }
    // A figure is seated, the slot is in use and the figure is being carried off.
    bool IsStolen() const;
    // The slot earns now: in use and in the player's base.
    bool IsEarning() const;
    float timeCountIncone() const { return timeCountIncone_; }
    // The uncollected amount as the slot's sign shows it ("$0", "$1.5K", ...).
    const std::string& incomeText() const { return incomeText_; }
    WarehouseControl* control() const { return control_.get(); }
    const Parts& parts() const { return parts_; }

    // --- operations ---
    // Seats `figure`: "$0" on the sign, in use, the figure moved to the show point and parented
    // to it, and this slot's sale set as the figure's sell action.
    void SubscribeFigure(Figure::FigureControl& figure);
    // Frees the slot without a sale: not in use, the figure loses its sell action. The
    // uncollected amount and the tick timer stay.
    void UnsubscribeFigure();
    // The figure's sell action (see the header comment). Does nothing on a free slot.
    void SellFigure();
    // Pays the uncollected amount to the profile ("Gold" is published even for 0).
    void Collect();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetIncomeText(std::string text);
    int BaseIndex() const;
    int SlotIndex() const;
    void PayTick();

    Parts parts_;
    engine::Handle<WarehouseControl> control_;
    engine::Handle<Figure::FigureControl> figureControl_;
    bool inUse_ = false;
    std::int64_t incomeValue_ = 0;
    float timeCountIncone_ = 0.0f;
    std::string incomeText_ = "$0";
    CameraFacing facing_;
};

}  // namespace Game01::Scripts::Warehouse
