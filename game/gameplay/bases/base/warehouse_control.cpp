// The base's set-up at scene start, its slots and the figures it seats, sells and grants. The
// lock and the intruder list are in warehouse_lock.cpp.
#include "game/gameplay/bases/base/warehouse_control.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/kernel/assert.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/core/game_logger.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bases/base/base_texts.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace Game01::Scripts::Warehouse {

using Figure::FigureControl;
using Manager::GameControl;
using Manager::SaveDataManager;
using Manager::WarehouseData;

namespace {

// Empty parts are kept and spaces are not trimmed: "Max,,Leo" gives "Max", "" and "Leo". Even an
// empty list gives one empty name, so the result has at least one element and a caller may index
// it at random.
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = list.find(',', begin);
        names.push_back(list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        if (comma == std::string::npos) return names;
        begin = comma + 1;
    }
}

engine::Vector3 PositionOf(const engine::Handle<engine::GameObject>& handle, engine::Vector3 fallback) {
    const engine::GameObject* object = handle.get();
    return object != nullptr ? object->transform().position() : fallback;
}

}  // namespace

WarehouseControl::WarehouseControl(engine::GameObject& owner, Settings settings, Parts parts)
    : engine::Component(owner), settings_(std::move(settings)), parts_(std::move(parts)) {}

// The position in this list is the slot number, and it must match the index in the record, since
// seating and removal look slots up by it.
void WarehouseControl::SetSlots(std::vector<engine::Handle<WarehouseSlot>> slots) { slots_ = std::move(slots); }

// Without a game control no base counts as the player's, so collection entries and the player
// set-up are skipped.
bool WarehouseControl::IsPlayerBase() const {
    const GameControl* control = GameControl::Global.get();
    return control != nullptr && control->IsPlayerBaseIndex(settings_.indexWarehouse);
}

// The owner of the record is looked up on each call instead of being stored. If the profile
// disappears, the base falls back to its own record.
WarehouseData& WarehouseControl::BaseData() {
    if (usesProfileRecord_)
        if (SaveDataManager* profile = SaveDataManager::Global.get()) return profile->GetWarehouseData();
    return ownData_;
}

const WarehouseData& WarehouseControl::BaseData() const {
    if (usesProfileRecord_)
        if (SaveDataManager* profile = SaveDataManager::Global.get()) return profile->GetWarehouseData();
    return ownData_;
}

// A catalogue from the settings wins over the profile's shared one. The empty member comes last,
// so a valid reference is returned even when neither exists.
const Scriptable::GameCatalogue& WarehouseControl::catalogue() const {
    if (settings_.catalogue) return *settings_.catalogue;
    if (const SaveDataManager* profile = SaveDataManager::Global.get(); profile != nullptr && profile->sharedCatalogue())
        return profile->catalogue();
    return emptyCatalogue_;
}

engine::Vector3 WarehouseControl::CollectPos() const { return PositionOf(parts_.collectPos, transform().position()); }
engine::Vector3 WarehouseControl::SellPos() const { return PositionOf(parts_.sellPos, transform().position()); }
engine::Vector3 WarehouseControl::SpawnPos() const { return PositionOf(parts_.spawnPos, transform().position()); }

std::vector<engine::Vector3> WarehouseControl::PanicPositions() const {
    std::vector<engine::Vector3> points;
    for (const auto& handle : parts_.positionPanic)
        if (const engine::GameObject* point = handle.get()) points.push_back(point->transform().position());
    return points;
}

// Null covers both an index out of range, such as the -1 of a figure without a record slot, and a
// slot object that no longer exists.
WarehouseSlot* WarehouseControl::GetSlot(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(i)].get();
}

int WarehouseControl::GetIndexSlot(const WarehouseSlot& slot) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].get() == &slot) return static_cast<int>(i);
    return -1;
}

// A slot whose object is gone counts as not in use, so the base is then not full. With no slots at
// all the answer is true.
bool WarehouseControl::IsFullSlot() const {
    return std::all_of(slots_.begin(), slots_.end(), [](const auto& handle) {
        const WarehouseSlot* slot = handle.get();
        return slot != nullptr && slot->InUse();
    });
}

bool WarehouseControl::IsHaveFigure() const { return !GetSlotsInUse().empty(); }

bool WarehouseControl::HasSlotStolen() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const auto& handle) {
        const WarehouseSlot* slot = handle.get();
        return slot != nullptr && slot->IsStolen();
    });
}

// The result keeps slot order, lowest index first; SellFigureLessValue depends on this to settle
// ties.
std::vector<WarehouseSlot*> WarehouseControl::GetSlotsInUse() const {
    std::vector<WarehouseSlot*> inUse;
    for (const auto& handle : slots_)
        if (WarehouseSlot* slot = handle.get(); slot != nullptr && slot->InUse()) inUse.push_back(slot);
    return inUse;
}

// Asks the record, not the display slots: a bought figure still walking home already occupies its
// entry while its slot looks free.
bool WarehouseControl::HasFreeRecordSlot() const { return !BaseData().IsFull(); }

// --- start ---

void WarehouseControl::Start() {
    SetMultiplierSign();
    const bool playerBase = IsPlayerBase();
    // Runs for all bases, so these parts are also switched off where they do not belong, whatever
    // state the scene gave them.
    for (const auto* part : {&parts_.lockRW, &parts_.tagbase, &parts_.collectZone})
        if (engine::GameObject* object = part->get()) object->SetActive(playerBase);
    ResetLockSign();
    ApplyLockLook();

    const GameControl* control = GameControl::Global.get();
    if (playerBase) {
        // The player's character is created before the record is loaded, whereas a bot's comes
        // last in its set-up. A base with neither kind of owner stays empty.
        CreateOwnerCharacter(settings_.playerTemplate);
        SetupPlayerBase();
    } else if (control != nullptr && control->IsBotBaseIndex(settings_.indexWarehouse)) {
        SetupBotBase();
    }
}

void WarehouseControl::SetMultiplierSign() {
    const SaveDataManager* profile = SaveDataManager::Global.get();
    const std::int32_t rebirth = profile != nullptr ? profile->GetRebirth() : 0;
    SetSign(parts_.multiplyTxt, multiplyText_, MultiplierSignText(rebirth, catalogue().rebirth.MultiplierAfter(rebirth)));
}

void WarehouseControl::SetupPlayerBase() {
    SetSign(parts_.houseName, houseNameText_, std::string(kPlayerBaseName));
    if (SaveDataManager::Global) {
        // Must be set before the rebuild below: until then BaseData returns the base's own empty
        // record, and the saved figures would not be seated.
        usesProfileRecord_ = true;
    } else {
        engine::log::Error("WarehouseControl " + std::to_string(settings_.indexWarehouse) +
                           ": no profile owner; the player's base keeps an empty record of its own");
    }
    RebuildFromRecord();
}

void WarehouseControl::SetupBotBase() {
    engine::Random& random = engine().random();
    const std::vector<std::string> names = SplitNames(settings_.listName);
    // The upper bound of Range is exclusive, so the size itself is not drawn and the index stays
    // valid. That is also why the count below needs the + 1 to include the maximum.
    nameBot_ = names[static_cast<std::size_t>(random.Range(0, static_cast<int>(names.size())))];
    SetSign(parts_.houseName, houseNameText_, nameBot_);

    const int count = random.Range(kMinBotFigures, kMaxBotFigures + 1);
    std::vector<std::pair<float, Scriptable::FigureRef>> keyed;
    // Draws distinct figures by giving each catalogue entry a random key and taking the lowest
    // keys. With A 0.7, B 0.2, C 0.5 and a count of 2, the base gets B and C. A catalogue shorter
    // than the count simply gives fewer figures.
    for (const Scriptable::FigureRef& figure : catalogue().figureCollection.figures)
        if (figure != nullptr) keyed.emplace_back(random.Value(), figure);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size() && i < static_cast<std::size_t>(count); ++i) ownData_.AddItem(keyed[i].second);

    RebuildFromRecord();
    // Created last, so that SetupBot receives a base whose name and figures are already in place.
    CreateOwnerCharacter(settings_.botTemplate);
}

void WarehouseControl::RebuildFromRecord() {
    const WarehouseData& record = BaseData();
    // Taking the front of an empty list is undefined, so a record without floors ends here.
    if (record.floors.empty()) return;
    // Copied: seating a figure may not change the record, but a damaged profile is no place to
    // iterate live.
    const Manager::Floor::Slots entries = record.floors.front().slots;
    // Gaps are skipped without shifting what follows: entries A, null, B seat A in slot 0 and B in
    // slot 2.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] != nullptr) SpawnSeatedFigure(entries[i], static_cast<int>(i));
}

void WarehouseControl::CreateOwnerCharacter(const std::string& templateName) {
    // A missing template costs the base only its character; its figures and signs work without
    // one.
    if (!engine().HasTemplate(templateName)) {
        engine::log::Warning("WarehouseControl " + std::to_string(settings_.indexWarehouse) + ": no template '" +
                             templateName + "' to create its owner");
        return;
    }
    engine::Quaternion rotation;
    if (const engine::GameObject* spawn = parts_.spawnPos.get()) rotation = spawn->transform().rotation();
    engine::GameObject* character = engine().Instantiate(templateName, SpawnPos(), rotation);
    if (character == nullptr) return;
    // The new character is admitted as owner before a bot is told about its base. Characters
    // without a BotOccupant need no further step.
    AdmitOwner(*character);
    if (BotOccupant* bot = character->GetComponentInChildren<BotOccupant>(true)) bot->SetupBot(*this);
}

// --- figures ---

int WarehouseControl::ReserveRecordSlot(const Scriptable::FigureRef& figure) {
    if (figure == nullptr) return -1;
    // A negative result means that no slot was free; ClaimFigure stops on it before creating
    // anything.
    return BaseData().AddItem(figure);
}

FigureControl* WarehouseControl::SpawnSeatedFigure(const Scriptable::FigureRef& entry, int index) {
    if (entry == nullptr) return nullptr;
    const std::string& name = settings_.figureTemplate;
    if (!engine().HasTemplate(name)) {
        // The flag limits the error to one message per base; otherwise each entry of a rebuild
        // would repeat it.
        if (!reportedNoFigureTemplate_)
            engine::log::Error("WarehouseControl " + std::to_string(settings_.indexWarehouse) + ": no figure template '" +
                               name + "'; its figures stay in the record only");
        reportedNoFigureTemplate_ = true;
        return nullptr;
    }
    // The collect point is the fallback for an index without a slot or a slot without a display
    // position.
    engine::Vector3 position = CollectPos();
    engine::Quaternion rotation;
    if (const WarehouseSlot* slot = GetSlot(index))
        if (const engine::GameObject* show = slot->parts().showPos.get()) {
            position = show->transform().position();
            rotation = show->transform().rotation();
        }
    engine::GameObject* object = engine().Instantiate(name, position, rotation);
    FigureControl* figure = object != nullptr ? object->GetComponentInChildren<FigureControl>(true) : nullptr;
    SNORF_ASSERT(object == nullptr || figure != nullptr, "a base's figure template builds a FigureControl");
    if (figure == nullptr) {
        // An object without the component would stand in the scene with nothing controlling it, so
        // it is removed again.
        if (object != nullptr) engine().Destroy(*object);
        return nullptr;
    }
    // The index has to be set before SubcribeFigure, which uses it to find the slot. The figure is
    // returned even if it was not seated, so callers that care must check the slot.
    figure->SetIndexSlot(index);
    figure->SpawnInWarehouse(entry, *this);
    SubcribeFigure(*figure);
    return figure;
}

void WarehouseControl::SubcribeFigure(FigureControl& figure) {
    // Comes before the seating checks, so a figure that is refused a slot still counts as
    // collected.
    if (IsPlayerBase())
        if (SaveDataManager* profile = SaveDataManager::Global.get()) profile->AddCollection(figure.GetData());

    const int index = figure.IndexInventory();
    WarehouseSlot* slot = GetSlot(index);
    // An occupied slot keeps its figure, and the newcomer is left unseated without an error.
    if (slot == nullptr || slot->InUse()) return;
    // A display slot only ever shows its own record slot's entry.
    if (BaseData().ItemAt(0, index) != figure.GetData()) {
        engine::log::Error("WarehouseControl " + std::to_string(settings_.indexWarehouse) + ": record slot " +
                           std::to_string(index) + " does not hold the arriving figure; it is not seated");
        return;
    }
    slot->SubscribeFigure(figure);
}

bool WarehouseControl::UnsubscribeFigure(FigureControl& figure) {
    WarehouseSlot* slot = GetSlot(figure.IndexInventory());
    // The index alone is not proof: it can be -1, or name a slot that seats another figure. Only
    // the very figure in the slot may free it.
    if (slot == nullptr || slot->FigureControl() != &figure) return false;
    slot->UnsubscribeFigure();
    return true;
}

bool WarehouseControl::ClaimFigure(const Scriptable::FigureRef& figure) {
    // The entry is reserved first because seating checks the record: a figure whose slot does not
    // yet hold its entry would be turned away.
    const int index = ReserveRecordSlot(figure);
    if (index < 0) return false;
    FigureControl* created = SpawnSeatedFigure(figure, index);
    if (created == nullptr) {
        // No figure object: the entry does not stay in the record without one.
        BaseData().RemoveItemAt(0, index);
        return false;
    }
    MainGame::Services::Utils::GameLogger::Log(figure->figureName);
    engine().timeline().Record("claim", {{"base", settings_.indexWarehouse}, {"slot", index}, {"figure", figure->name}});
    const WarehouseSlot* slot = GetSlot(index);
    // True only if this very figure sits in its slot. If it was created but not seated, the result
    // is false although the record entry remains.
    return slot != nullptr && slot->FigureControl() == created;
}

void WarehouseControl::SellFigureLessValue() {
    WarehouseSlot* pick = nullptr;
    // The strict comparison keeps the earlier slot on a tie: amounts of 200, 0, 200 pick slot 1,
    // while 0, 0 picks slot 0. The sale waits until the loop has ended, and an empty base sells
    // nothing.
    for (WarehouseSlot* slot : GetSlotsInUse())
        if (pick == nullptr || slot->IncomeValue() < pick->IncomeValue()) pick = slot;
    if (pick != nullptr) pick->SellFigure();
}

void WarehouseControl::SetSign(const engine::Handle<engine::WorldText>& sign, std::string& mirror, std::string text) {
    // The mirror is updated even when the sign has no text object, so the text can be read without
    // one. SetText takes the mirror because the argument has been moved from.
    mirror = std::move(text);
    if (engine::WorldText* element = sign.get()) element->SetText(mirror);
}

}  // namespace Game01::Scripts::Warehouse
