/*
 * Keeps figures in fixed floors of ten slots, where a null reference marks a free slot. Adding
 * scans for the first free slot, and removing by figure first looks up a position and then goes
 * through the same bounds-checked removal as removing by index. Nothing is compacted, so a figure
 * stays in its slot until it is removed or the contents are replaced. Assignment and reset work
 * inside the existing vector storage, because others may point at its floors.
 */
#include "game/data/warehouse_data.h"

#include <algorithm>
#include <iterator>

namespace Game01::Scripts::Manager {

// The count is ignored because the array's size is fixed; this overload lets AddFloor build a
// floor in place from SlotsPerFloor.
Floor::Floor(std::int32_t /*slotCount*/) {}

bool Floor::IsFull() const {
    return std::all_of(slots.begin(), slots.end(), [](const FigureRef& slot) { return slot != nullptr; });
}

void Floor::Clear() { slots.fill(nullptr); }

WarehouseData::WarehouseData() { AddFloor(); }

WarehouseData& WarehouseData::operator=(const WarehouseData& other) {
    // vector::assign reuses the storage it has when the new contents fit.
    if (this != &other) floors.assign(other.floors.begin(), other.floors.end());
    return *this;
}

// Moves floor by floor into this record's own storage. A defaulted move would usually take over
// the other vector's buffer, and floor 0 would change its address.
WarehouseData& WarehouseData::operator=(WarehouseData&& other) {
    if (this != &other)
        floors.assign(std::make_move_iterator(other.floors.begin()), std::make_move_iterator(other.floors.end()));
    return *this;
}

void WarehouseData::AddFloor() { floors.emplace_back(SlotsPerFloor); }

std::int32_t WarehouseData::AddItem(const FigureRef& figure) {
    if (!figure) return -1;
    for (Floor& floor : floors) {
        for (std::size_t slot = 0; slot < floor.slots.size(); ++slot) {
            if (floor.slots[slot]) continue;
            floor.slots[slot] = figure;
            // Only the slot is returned: with floor 0 full, the first figure on floor 1 gives 0.
            return static_cast<std::int32_t>(slot);
        }
    }
    return -1;
}

bool WarehouseData::IsFull() const {
    // With no floors at all this is true, which agrees with AddItem returning -1.
    return std::all_of(floors.begin(), floors.end(), [](const Floor& floor) { return floor.IsFull(); });
}

bool WarehouseData::RemoveItemAt(std::int32_t floor, std::int32_t slot) {
    if (floor < 0 || slot < 0 || static_cast<std::size_t>(floor) >= floors.size() ||
        static_cast<std::size_t>(slot) >= Floor::kSlotCount)
        return false;
    FigureRef& held = floors[static_cast<std::size_t>(floor)].slots[static_cast<std::size_t>(slot)];
    if (!held) return false;
    held.reset();
    return true;
}

bool WarehouseData::RemoveItem(std::int32_t floor, std::int32_t slot) { return RemoveItemAt(floor, slot); }

bool WarehouseData::RemoveItem(const FigureRef& figure) {
    const SlotPosition position = GetItemSlot(figure);
    // An absent or null figure gives (-1, -1), so the sign of the floor decides whether there is
    // anything to remove.
    return position.first >= 0 && RemoveItemAt(position.first, position.second);
}

std::vector<SlotPosition> WarehouseData::GetItemSlots(const FigureRef& figure) const {
    std::vector<SlotPosition> found;
    // Without this a null figure would match every free slot.
    if (!figure) return found;
    for (std::size_t f = 0; f < floors.size(); ++f)
        for (std::size_t s = 0; s < Floor::kSlotCount; ++s)
            if (floors[f].slots[s] == figure) found.emplace_back(static_cast<std::int32_t>(f), static_cast<std::int32_t>(s));
    return found;
}

SlotPosition WarehouseData::GetItemSlot(const FigureRef& figure) const {
    const std::vector<SlotPosition> found = GetItemSlots(figure);
    return found.empty() ? SlotPosition{-1, -1} : found.front();
}

bool WarehouseData::IsFloorFull(std::int32_t floor) const {
    if (floor < 0 || static_cast<std::size_t>(floor) >= floors.size()) return false;
    return floors[static_cast<std::size_t>(floor)].IsFull();
}

FigureRef WarehouseData::ItemAt(std::int32_t floor, std::int32_t slot) const {
    if (floor < 0 || slot < 0 || static_cast<std::size_t>(floor) >= floors.size() ||
        static_cast<std::size_t>(slot) >= Floor::kSlotCount)
        return nullptr;
    return floors[static_cast<std::size_t>(floor)].slots[static_cast<std::size_t>(slot)];
}

void WarehouseData::ResetToNew() {
    // Shrinking never moves the elements that stay, so floor 0 keeps its address.
    if (floors.empty()) {
        AddFloor();
        return;
    }
    // begin() + 1 needs at least one floor, hence the empty case above.
    floors.erase(floors.begin() + 1, floors.end());
    floors.front().Clear();
}

}  // namespace Game01::Scripts::Manager
