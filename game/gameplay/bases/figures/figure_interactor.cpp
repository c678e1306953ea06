/*
 * Decides what a player can do with a figure and carries it out. CurrentAction derives the choice
 * from the figure's state and owner, and the icon type, the prompt and Interact all go through it,
 * so what is shown matches what would happen at that moment. Buying pays first and then lets the
 * figure move itself to the player's record, selling runs the action set by the seating slot, and
 * stealing hands the figure to the carrier found on the interacting object.
 */
#include "game/gameplay/bases/figures/figure_interactor.h"

#include <string>

#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "game/app/audio/master_audio.h"
#include "game/app/tracking/game_tracking.h"
#include "game/core/number_formatter.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/figures/figure_carrier.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bases/figures/warehouse_access.h"
#include "game/ui/toast/toast_ui_script.h"

namespace Game01::Scripts::Mechanic::Interact {

using Figure::FigureControl;
using Figure::FigureState;
using Manager::GameTracking;
using Manager::SaveDataManager;
using QuenzoLibs::ToastUI::ToastUIScript;

namespace WarehouseAccess = Figure::WarehouseAccess;

namespace {

int RarityIndex(const Scriptable::FigureSO& entry) { return static_cast<int>(entry.rarity); }

// The one carrier of the interacting object: on it, or below it.
Figure::IFigureCarrier* CarrierOf(engine::GameObject& interactor) {
    if (auto* carrier = interactor.GetComponent<Figure::IFigureCarrier>()) return carrier;
    // Takes the first carrier found, going through the children in order and searching each one's
    // whole subtree before the next.
    for (engine::Transform* child : interactor.transform().children())
        if (auto* carrier = child->gameObject().GetComponentInChildren<Figure::IFigureCarrier>(true)) return carrier;
    return nullptr;
}

}  // namespace

void FigureInteractor::SetFigureControl(FigureControl& figure) { figureControl_ = engine::MakeHandle(figure); }

FigureControl* FigureInteractor::figureControl() const { return figureControl_.get(); }

Scriptable::FigureRef FigureInteractor::GetData() const {
    const FigureControl* figure = figureControl_.get();
    // An interactor whose figure is missing gives an empty entry, the same answer as a figure
    // without one.
    return figure != nullptr ? figure->GetData() : nullptr;
}

void FigureInteractor::Awake() {
    // A figure that was linked earlier through SetFigureControl is kept; the search upwards is
    // only for objects built without that call.
    if (!figureControl_) figureControl_ = engine::MakeHandle(gameObject().GetComponentInParent<FigureControl>(true));
}

// ---------------------------------------------------------------- what applies

bool FigureInteractor::OwnedByPlayer(const FigureControl& figure) const {
    const Warehouse::WarehouseControl* owner = figure.GetWarehouseControl();
    // A figure without an owner counts as not the player's, so while walking it would be offered
    // as a buy-steal.
    return owner != nullptr && WarehouseAccess::IsPlayerBase(*owner);
}

// Nothing is cached, so a change of state or owner shows in the next call. For a walking figure
// the owner is already the buyer's base, which is how a figure the player has just bought stops
// being for sale.
FigureInteractor::Action FigureInteractor::CurrentAction() const {
    const FigureControl* figure = figureControl_.get();
    if (figure == nullptr) return Action::None;
    switch (figure->GetFigureState()) {
        case FigureState::Conveyor: return Action::Buy;
        case FigureState::Move: return OwnedByPlayer(*figure) ? Action::None : Action::BuySteal;
        case FigureState::InWarehouse: return OwnedByPlayer(*figure) ? Action::Sell : Action::Steal;
        case FigureState::Stolen: return Action::None;
    }
    return Action::None;
}

InteractUIType FigureInteractor::GetTypeInteract() const {
    switch (CurrentAction()) {
        case Action::Buy:
        // Both purchases share one type; only the prompt tells a buy-steal from a belt purchase.
        case Action::BuySteal: return InteractUIType::Buy;
        case Action::Sell: return InteractUIType::Sell;
        case Action::Steal: return InteractUIType::Steal;
        case Action::None: break;
    }
    return InteractUIType::None;
}

std::string FigureInteractor::GetPrompt() const {
    const FigureControl* figure = figureControl_.get();
    switch (CurrentAction()) {
        case Action::BuySteal: return std::string(kBuyStealPrompt);
        case Action::Steal: return std::string(kStealPrompt);
        case Action::Sell: {
            // The figure cannot be null here, because CurrentAction answers Sell only after
            // reading its state.
            const Scriptable::FigureRef& entry = figure->GetData();
            const std::int64_t sellPrice = entry ? entry->SellPrice() : 0;
            return std::string(kSellPromptPrefix) + Manager::NumberFormatter::FormatShort(sellPrice);
        }
        case Action::None:
            // None covers several cases; only the player's own figure on its way home gets this
            // text, while a stolen or missing one falls back to the general prompt.
            if (figure != nullptr && figure->GetFigureState() == FigureState::Move) return std::string(kReturningBase);
            return prompt;
        case Action::Buy: break;
    }
    return prompt;
}

// ---------------------------------------------------------------- actions

void FigureInteractor::Interact(engine::GameObject& interactor) {
    FigureControl* figure = figureControl_.get();
    if (figure == nullptr) return;
    // Checked once here, so Buy and Sell can use the entry without testing it again.
    if (!figure->GetData()) {
        engine::log::Error("FigureInteractor '" + name() + "': the figure has no catalogue entry; nothing to do");
        return;
    }
    switch (CurrentAction()) {
        case Action::Buy: Buy(*figure, true); break;
        case Action::BuySteal: Buy(*figure, false); break;
        case Action::Sell: Sell(*figure); break;
        case Action::Steal: Steal(*figure, interactor); break;
        case Action::None: break;
    }
}

// Takes the gold, then asks the figure to change records, and gives the gold back if that fails.
// fromBelt affects only the sound at the end.
void FigureInteractor::Buy(FigureControl& figure, bool fromBelt) {
    SaveDataManager* profile = SaveDataManager::Global.get();
    const std::optional<std::int32_t> playerBase = WarehouseAccess::PlayerBaseIndex();
    if (profile == nullptr || !playerBase) {
        engine::log::Error("FigureInteractor: no profile or no game control; the purchase cannot be made");
        return;
    }
    Manager::WarehouseData& record = profile->GetWarehouseData();
    // Figures still walking home already hold their record slots, so they count here.
    if (record.IsFull()) {
        ToastUIScript::ShowToast(kWarehouseFull);
        return;
    }
    // Held in a local because the price and the sound are still needed after the transfer.
    const Scriptable::FigureRef entry = figure.GetData();
    // The payment is the last check before anything changes hands, so a refusal here leaves the
    // figure and both records untouched.
    if (!profile->SubtractGold(entry->price)) {
        ToastUIScript::ShowToast(kNotEnoughGold);
        return;
    }
    GameTracking::Global().BuySnorflet(RarityIndex(*entry));
    // The record slot is taken before the seller's record lets go of the figure.
    if (!figure.TransferToRecord(record, *playerBase)) {
        // The transfer reports failure without having changed the figure, so returning the same
        // price restores the balance: 500 taken, 500 given back.
        profile->AddGold(entry->price);
        ToastUIScript::ShowToast(kWarehouseFull);
        return;
    }
    if (fromBelt && !entry->audioClip.empty()) {
        if (auto* audio = Manager::MasterAudio::Global.get()) audio->PlaySFX(entry->audioClip);
    }
}

void FigureInteractor::Sell(FigureControl& figure) {
    // Read before the sale, since the sell action destroys the figure and its entry could no
    // longer be asked for.
    const int rarity = RarityIndex(*figure.GetData());
    // The seating slot sells; a figure that no slot seats has nothing to sell.
    if (!figure.InvokeOnSell()) {
        engine::log::Warning("FigureInteractor '" + name() + "': the figure is not seated; nothing was sold");
        return;
    }
    GameTracking::Global().SellSnorflet(rarity);
}

// All refusals come before the figure is touched, so a failed attempt leaves it seated with its
// owner.
void FigureInteractor::Steal(FigureControl& figure, engine::GameObject& interactor) {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    if (profile == nullptr) {
        engine::log::Error("FigureInteractor: no profile; the steal cannot be made");
        return;
    }
    // The carried figure will need a free slot at the end, so a full record stops the theft before
    // it starts.
    if (profile->GetSaveData().playerData.warehouseData.IsFull()) {
        ToastUIScript::ShowToast(kWarehouseFull);
        return;
    }
    Figure::IFigureCarrier* carrier = CarrierOf(interactor);
    if (carrier == nullptr) {
        engine::log::Error("FigureInteractor: '" + interactor.name() + "' cannot carry a figure");
        return;
    }
    // One figure at a time: a second one is refused until the carrier has finished with the first.
    if (carrier->IsCarry()) {
        ToastUIScript::ShowToast(kAlreadyOnCarry);
        return;
    }
    GameTracking::Global().StealSnorflet();
    // The carrier makes the change to Stolen, after which CurrentAction answers None and the
    // figure offers nothing to anyone else.
    carrier->OnCarry(figure);
}

}  // namespace Game01::Scripts::Mechanic::Interact
