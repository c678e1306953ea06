#pragma once
// What the figure interactor needs of whoever steals: whether it already carries a figure, and
// how it starts carrying one. The player's control implements it; so do the test bodies.
// OnCarry puts the figure into Stolen and publishes "Steal".

namespace Game01::Scripts::Figure {

class FigureControl;

class IFigureCarrier {
public:
    virtual ~IFigureCarrier() = default;
    virtual bool IsCarry() const = 0;
    virtual void OnCarry(FigureControl& figure) = 0;
};

}  // namespace Game01::Scripts::Figure
