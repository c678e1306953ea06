/*
 * Seats one figure on a display spot, lets its income pile up and pays it out. Once per elapsed
 * second Update calls PayTick, which raises the uncollected amount; the player's touch moves that
 * amount to the profile's gold through Collect. Income runs only in the player's base, while
 * seating and selling work in any base. A seated figure carries a callback into SellFigure, so
 * SubscribeFigure and the two ways of freeing the slot must set and clear it in step with the
 * in-use flag.
 */
#include "game/gameplay/bases/base/warehouse_slot.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/physics/collider.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/base_texts.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Warehouse {

using Figure::FigureState;
using Manager::SaveDataManager;

WarehouseSlot::WarehouseSlot(engine::GameObject& owner, Parts parts) : engine::Component(owner), parts_(std::move(parts)) {}

void WarehouseSlot::Awake() {
    if (WarehouseControl* base = gameObject().GetComponentInParent<WarehouseControl>(true)) control_ = engine::MakeHandle(*base);
    // Hidden until Update finds the slot earning.
    if (engine::GameObject* tag = parts_.tag.get()) tag->SetActive(false);
    SetIncomeText("$0");
}

// The figure stays seated while it is being stolen: the slot is still in use, and the state is
// read from the figure itself.
bool WarehouseSlot::IsStolen() const {
    const Figure::FigureControl* figure = figureControl_.get();
    return inUse_ && figure != nullptr && figure->GetFigureState() == FigureState::Stolen;
}

bool WarehouseSlot::IsEarning() const {
    const WarehouseControl* base = control_.get();
    return inUse_ && base != nullptr && base->IsPlayerBase();
}

void WarehouseSlot::SetIncomeText(std::string text) {
    incomeText_ = std::move(text);
    if (engine::WorldText* sign = parts_.incomeTxt.get()) sign->SetText(incomeText_);
}

void WarehouseSlot::SubscribeFigure(Figure::FigureControl& figure) {
    SetIncomeText("$0");
    figureControl_ = engine::MakeHandle(figure);
    inUse_ = true;
    if (engine::GameObject* show = parts_.showPos.get()) {
        engine::Transform& body = figure.transform();
        body.SetPositionAndRotation(show->transform().position(), show->transform().rotation());
        body.SetParent(&show->transform(), true);
    }
    // The callback captures a handle, so a figure that outlives its slot can still invoke it
    // without effect.
    figure.SetOnSell([slot = engine::MakeHandle(*this)] {
        if (WarehouseSlot* self = slot.get()) self->SellFigure();
    });
}

// Frees the slot but leaves the figure alive, unlike SellFigure. The callback is cleared while the
// handle still reaches the figure, so a later sale cannot come back to this slot.
void WarehouseSlot::UnsubscribeFigure() {
    inUse_ = false;
    if (Figure::FigureControl* figure = figureControl_.get()) figure->ClearOnSell();
    figureControl_.Reset();
}

// The flag is checked and dropped early, so a second call does nothing. Uncollected income is
// discarded: with 40 waiting and a sell price of 100, the profile gains 100.
void WarehouseSlot::SellFigure() {
    if (!inUse_) return;
    Figure::FigureControl* figure = figureControl_.get();
    timeCountIncone_ = 0.0f;
    incomeValue_ = 0;
    inUse_ = false;
    SetIncomeText("$0");
    if (figure != nullptr) figure->ClearOnSell();

    WarehouseControl* base = control_.get();
    // Read before the figure is destroyed, since the price and the timeline entry need it. In a
    // bot's base the credit stays 0, yet the record slot is still freed.
    const Scriptable::FigureRef entry = figure != nullptr ? figure->GetData() : nullptr;
    std::int64_t credited = 0;
    if (entry != nullptr && base != nullptr && base->IsPlayerBase()) {
        if (SaveDataManager* profile = SaveDataManager::Global.get()) {
            credited = entry->SellPrice();
            profile->AddGold(credited);
        }
    }
    engine().timeline().Record("sale", {{"base", BaseIndex()},
                                        {"slot", SlotIndex()},
                                        {"figure", entry != nullptr ? entry->name : std::string()},
                                        {"credited", credited}});
    if (base != nullptr) {
        const int index = base->GetIndexSlot(*this);
        // Display index and record index are the same number, so the slot's place in the base's
        // list names the entry to remove. An index of -1 means the slot is not listed and the
        // record is left alone.
        if (index >= 0) base->BaseData().RemoveItemAt(0, index);
    }
    if (figure != nullptr) engine().Destroy(figure->gameObject());
    figureControl_.Reset();
}

int WarehouseSlot::BaseIndex() const {
    const WarehouseControl* base = control_.get();
    return base != nullptr ? base->IDwarehouse() : -1;
}

int WarehouseSlot::SlotIndex() const {
    const WarehouseControl* base = control_.get();
    return base != nullptr ? base->GetIndexSlot(*this) : -1;
}

void WarehouseSlot::Collect() {
    if (SaveDataManager* profile = SaveDataManager::Global.get()) profile->AddGold(incomeValue_);
    engine().timeline().Record("income_collected", {{"base", BaseIndex()}, {"slot", SlotIndex()}, {"amount", incomeValue_}});
    incomeValue_ = 0;
    SetIncomeText("$0");
}

void WarehouseSlot::Update() {
    const bool earning = IsEarning();
    if (engine::GameObject* tag = parts_.tag.get(); tag != nullptr && tag->activeSelf() != earning) tag->SetActive(earning);
    if (!earning) return;
    if (engine::GameObject* tag = parts_.tag.get()) facing_.Turn(*tag, engine());

    timeCountIncone_ += engine().time().deltaTime();
    if (timeCountIncone_ < 1.0f) return;
    // Restarts from zero and drops the excess, so a frame pays at most one tick: frames of 0.4 s
    // pay at 1.2 s, and a single 2.5 s frame pays once.
    timeCountIncone_ = 0.0f;
    PayTick();
}

void WarehouseSlot::PayTick() {
    const Figure::FigureControl* figure = figureControl_.get();
    const WarehouseControl* base = control_.get();
    if (figure == nullptr || figure->GetData() == nullptr || base == nullptr) return;
    // Without a profile or a pet in use the buff stays 0.
    float petBuff = 0.0f;
    std::int32_t rebirth = 0;
    if (const SaveDataManager* profile = SaveDataManager::Global.get()) {
        if (const auto& pet = profile->saveData.petUse) petBuff = static_cast<float>(pet->buff);
        rebirth = profile->GetRebirth();
    }
    // The rebirth table clamps the count to its steps.
    const float multiplier = base->catalogue().rebirth.MultiplierAfter(rebirth);
    const std::int64_t gain = IncomeTickGain(figure->GetData()->income, multiplier, petBuff);
    // The sum stops at the type's limit instead of wrapping to a negative amount.
    incomeValue_ = SaturatingAdd(incomeValue_, gain);
    SetIncomeText(MoneyText(incomeValue_));
}

// Other characters and figures crossing the trigger are ignored, and so is the player at a slot
// that is not earning.
void WarehouseSlot::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!IsEarning()) return;
    Collect();
}

}  // namespace Game01::Scripts::Warehouse
