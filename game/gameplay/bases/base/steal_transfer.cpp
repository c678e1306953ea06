
/*
 * Ends a carry: it checks that the figure is being carried away from an owner, reserves a slot in
 * the thief's record, and then hands the figure from one base to the other. The victim is
 * unsubscribed only once the slot is reserved. Both results that get as far as the reservation
 * leave a "steal" event on the engine's timeline.
 */
#include <nlohmann/json.hpp>
#include "game/gameplay/bases/base/steal_transfer.h"

#include "engine/kernel/engine.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::Warehouse {

using Figure::FigureState;

namespace {

void Record(const Figure::FigureControl& figure, int from, int to, const char* outcome) {
    const Scriptable::FigureRef& entry = figure.GetData();
    figure.engine().timeline().Record("steal", {{"figure", entry != nullptr ? entry->name : std::string()},
                                                {"from", from},
                                                {"to", to},
                                                {"outcome", outcome}});
}

}  // namespace

StealOutcome CompleteSteal(Figure::FigureControl& figure, WarehouseControl& thiefBase) {
    WarehouseControl* victim = figure.GetWarehouseControl();
    if (figure.GetFigureState() != FigureState::Stolen || victim == nullptr) return StealOutcome::NotCarried;
    if (victim == &thiefBase) {
        // Carried back into its own base: nothing to transfer.
        figure.CancelStolen();
        return StealOutcome::NotCarried;
    }

    // The receiving slot first: with a full record the figure must stay where it is.
    const int index = thiefBase.ReserveRecordSlot(figure.GetData());
    if (index < 0) {
        figure.CancelStolen();
        if (thiefBase.IsPlayerBase()) QuenzoLibs::ToastUI::ToastUIScript::ShowToast(kWarehouseFullToast);
        Record(figure, victim->IDwarehouse(), thiefBase.IDwarehouse(), "full");
        return StealOutcome::CancelledFull;
    }

    // From here on nothing returns early, so the reserved slot gets its figure. The victim pointer
    // was read at the top, so the last event still names the old owner after the figure has
    // changed hands.
    victim->UnsubscribeFigure(figure);
    figure.BuySteal();
    figure.SetIndexSlot(index);
    figure.SucceedStolen(thiefBase);
    thiefBase.SubcribeFigure(figure);
    Record(figure, victim->IDwarehouse(), thiefBase.IDwarehouse(), "completed");
    return StealOutcome::Completed;
}

}  // namespace Game01::Scripts::Warehouse
