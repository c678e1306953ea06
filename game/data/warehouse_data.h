#pragma once
// A base record: floors of ten figure slots. The player's base uses the profile's record; every
// bot base owns one of its own for the life of the scene.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/figure_so.h"

namespace Game01::Scripts::Manager {

using Scriptable::FigureRef;

class Floor {
public:
    static constexpr std::size_t kSlotCount = 10;
    using Slots = std::array<FigureRef, kSlotCount>;

    Floor() = default;
    // The system always asks for 10; a floor is always exactly 10 slots.
    explicit Floor(std::int32_t slotCount);

    // An empty reference is a free slot.
    Slots slots{};

    bool IsFull() const;
    void Clear();
};

// (floor, slot); (-1, -1) for none.
using SlotPosition = std::pair<std::int32_t, std::int32_t>;

class WarehouseData {
public:
    static constexpr std::int32_t SlotsPerFloor = static_cast<std::int32_t>(Floor::kSlotCount);

    // One floor of empty slots.
    WarehouseData();
    WarehouseData(const WarehouseData&) = default;
    WarehouseData(WarehouseData&&) noexcept = default;
    // Replacing a record's contents (a new PlayerData, a reloaded profile) keeps this record's
    // floors where they are while they fit, so a base holding the record or one of its floors
    // never holds freed memory.
    WarehouseData& operator=(const WarehouseData& other);
    WarehouseData& operator=(WarehouseData&& other);
    ~WarehouseData() = default;

    std::vector<Floor> floors;

    void AddFloor();
    // Puts the figure into the first empty slot (floors in order, slots 0 to 9); returns the slot
    // index within its floor, or -1 with no change when every slot is taken or `figure` is empty.
    std::int32_t AddItem(const FigureRef& figure);
    bool IsFull() const;
    // Empties the slot; false with no change for an index out of range or a slot already empty.
    bool RemoveItemAt(std::int32_t floor, std::int32_t slot);
    bool RemoveItem(std::int32_t floor, std::int32_t slot);
    // Empties the first slot holding the entry; false when none does.
    bool RemoveItem(const FigureRef& figure);
    // Every slot holding the entry, in floor then slot order.
    std::vector<SlotPosition> GetItemSlots(const FigureRef& figure) const;
    SlotPosition GetItemSlot(const FigureRef& figure) const;
    bool IsFloorFull(std::int32_t floor) const;
    std::vector<Floor>& GetFloors() { return floors; }
    const std::vector<Floor>& GetFloors() const { return floors; }

    // The figure in a slot; empty for a free slot or an index out of range.
    FigureRef ItemAt(std::int32_t floor, std::int32_t slot) const;

    // Back to one floor of empty slots, in place: the record object and its first floor keep
    // their addresses, so whoever holds them (the player's base) still holds the live record.
    void ResetToNew();
};

}  // namespace Game01::Scripts::Manager
