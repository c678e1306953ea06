/*
 * Turns a figure state into its fixed text through a switch without a default, so a value outside
 * the enum reaches the final "Unknown".
 */
#include "game/gameplay/bases/figures/figure_state.h"

namespace Game01::Scripts::Figure {

std::string_view FigureStateName(FigureState state) {
    switch (state) {
        case FigureState::Conveyor: return "Conveyor";
        case FigureState::Move: return "Move";
        case FigureState::InWarehouse: return "InWarehouse";
        case FigureState::Stolen: return "Stolen";
    }
    return "Unknown";
}

}  // namespace Game01::Scripts::Figure
