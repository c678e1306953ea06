#pragma once
// The end of a carry, shared by the player and the bots. A completed steal moves the figure into
// the thief's base: the thief's record slot is reserved first, so a figure is never left in no
// record; when that record is full nothing moves, the carry is cancelled (the figure reappears in
// the slot it was taken from) and a thieving player is told "Your warehouse is full!".

#include <string_view>

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Warehouse {

class WarehouseControl;

inline constexpr std::string_view kWarehouseFullToast = "Your warehouse is full!";

enum class StealOutcome {
    Completed,     // seated (or standing) in the thief's base, in the thief's record
    CancelledFull, // the thief's record was full: back in its old slot
    NotCarried,    // not in state Stolen, or without an owner (nothing changed), or carried back
                   // into its own base (the carry is cancelled)
};

StealOutcome CompleteSteal(Figure::FigureControl& figure, WarehouseControl& thiefBase);

}  // namespace Game01::Scripts::Warehouse
