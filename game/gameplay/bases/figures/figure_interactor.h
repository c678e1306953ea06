#pragma once
// The figure's interactable part: buy from the belt, buy-steal a figure a bot has bought and is
// walking home, sell an own figure, steal a figure from another base. Which of these applies
// follows from the figure's state and whether its owner is the player's base.
//
// Every transfer into the player's record takes the receiving slot before anything else moves:
// with a full record the player is told "Your warehouse is full!" and nothing is spent or moved.

#include <string>
#include <string_view>

#include "engine/kernel/handle.h"
#include "game/data/figure_so.h"
#include "game/gameplay/bases/figures/interactable.h"

namespace Game01::Scripts::Figure {
class FigureControl;
}

namespace Game01::Scripts::Mechanic::Interact {

class FigureInteractor final : public InteractableBase {
public:
    static constexpr std::string_view kWarehouseFull = "Your warehouse is full!";
    static constexpr std::string_view kNotEnoughGold = "You do not have enough gold!";
    static constexpr std::string_view kAlreadyOnCarry = "Already on carry!";
    static constexpr std::string_view kReturningBase = "Returning base...";
    static constexpr std::string_view kBuyStealPrompt = "Press [E] to Buy Steal";
    static constexpr std::string_view kStealPrompt = "Press [E] to Steal";
    static constexpr std::string_view kSellPromptPrefix = "Press [E] to Sell $";

    explicit FigureInteractor(engine::GameObject& owner) : InteractableBase(owner) {}

    // The figure this part serves; the first one among the object's parents when none is set.
    void SetFigureControl(Figure::FigureControl& figure);
    Figure::FigureControl* figureControl() const;
    // The figure's entry (none without a figure).
    Scriptable::FigureRef GetData() const;

    void Interact(engine::GameObject& interactor) override;
    std::string GetPrompt() const override;
    InteractUIType GetTypeInteract() const override;

    void Awake() override;

private:
    // Which of the four actions (or none) applies now.
    enum class Action { None, Buy, BuySteal, Sell, Steal };
    Action CurrentAction() const;
    bool OwnedByPlayer(const Figure::FigureControl& figure) const;

    void Buy(Figure::FigureControl& figure, bool fromBelt);
    void Sell(Figure::FigureControl& figure);
    void Steal(Figure::FigureControl& figure, engine::GameObject& interactor);

    engine::Handle<Figure::FigureControl> figureControl_;
};

}  // namespace Game01::Scripts::Mechanic::Interact
