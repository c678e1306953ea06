#pragma once
// Where a figure is. Every rule that depends on a figure's whereabouts reads this value.

#include <cstdint>
#include <string_view>

namespace Game01::Scripts::Figure {

enum class FigureState : std::int32_t {
    Conveyor = 0,     // riding the belt, unowned
    Move = 1,         // bought, walking to its owner's base
    InWarehouse = 2,  // at its owner's base, normally seated in a display slot
    Stolen = 3,       // carried by a thief; the object stays hidden where it was
};

// "Conveyor" ... "Stolen"; "Unknown" for a value outside the four.
std::string_view FigureStateName(FigureState state);

}  // namespace Game01::Scripts::Figure
