// The base record's slot operations.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/tests/data_test_support.h"
#include "game/data/warehouse_data.h"

namespace {

using namespace Game01::Scripts::Manager;
using Game01::Scripts::Scriptable::FigureRarity;
using data_test::Figure;

// Checks how a record hands out, finds and frees its slots, and when its floors may move in
// memory. Each test builds its own record, empty or through FullRecord, which fills the single
// floor and checks on the way that AddItem returns 0 to 9 in turn. Slots are read back through the
// public `floors` vector as well as the record's methods, so the stored state is checked along
// with the returned value.
WarehouseData FullRecord(const FigureRef& figure) {
    WarehouseData record;
    for (int i = 0; i < WarehouseData::SlotsPerFloor; ++i) EXPECT_EQ(record.AddItem(figure), i);
    return record;
}

TEST(WarehouseData, ANewRecordIsOneFloorOfTenEmptySlots) {
    const WarehouseData record;
    // ASSERT, not EXPECT: the lines below index floors[0], which must exist.
    ASSERT_EQ(record.floors.size(), 1u);
    EXPECT_EQ(record.floors[0].slots.size(), 10u);
    for (const FigureRef& slot : record.floors[0].slots) EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(record.IsFull());
}

TEST(WarehouseData, AddItemFillsTheFirstFreeSlotAndRefusesWhenFull) {
    const FigureRef figure = Figure("A", FigureRarity::Common, 1);
    WarehouseData record = FullRecord(figure);
    EXPECT_TRUE(record.IsFull());
    EXPECT_TRUE(record.IsFloorFull(0));
    EXPECT_EQ(record.AddItem(Figure("B", FigureRarity::Common, 1)), -1);
    for (const FigureRef& slot : record.floors[0].slots) EXPECT_EQ(slot, figure) << "nothing changed";

    // A hole in the middle of a full floor: the next add has to come back to slot 3.
    ASSERT_TRUE(record.RemoveItemAt(0, 3));
    EXPECT_FALSE(record.IsFull());
    EXPECT_EQ(record.AddItem(figure), 3);
    EXPECT_EQ(WarehouseData().AddItem(nullptr), -1) << "an empty reference is not a figure";
}

TEST(WarehouseData, RemoveRefusesIndicesOutOfRangeAndEmptySlots) {
    WarehouseData record;
    record.AddItem(Figure("A", FigureRarity::Common, 1));
    // Slot 0 alone is taken, so the pairs cover a negative floor, a negative slot, the first floor
    // and first slot past the end, and a valid slot that is empty.
    const struct {
        std::int32_t floor, slot;
    } refused[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 10}, {0, 1}};
    for (const auto& c : refused) {
        EXPECT_FALSE(record.RemoveItemAt(c.floor, c.slot)) << c.floor << "," << c.slot;
        EXPECT_FALSE(record.RemoveItem(c.floor, c.slot)) << c.floor << "," << c.slot;
    }
    EXPECT_NE(record.ItemAt(0, 0), nullptr) << "the one figure is still there";
    EXPECT_FALSE(record.IsFloorFull(-1));
    EXPECT_FALSE(record.IsFloorFull(1));
    EXPECT_EQ(record.ItemAt(3, 0), nullptr);
}

TEST(WarehouseData, CopiesOfOneFigureAreFoundInSlotOrder) {
    const FigureRef copy = Figure("Twin", FigureRarity::Rare, 5);
    const FigureRef other = Figure("Other", FigureRarity::Rare, 5);
    WarehouseData record;
    // Written straight into the slots because AddItem would pack the figures into 0, 1 and 2 and
    // leave no gaps to search across.
    record.floors[0].slots[2] = copy;
    record.floors[0].slots[7] = copy;
    record.floors[0].slots[4] = other;
    EXPECT_EQ(record.GetItemSlots(copy), (std::vector<SlotPosition>{{0, 2}, {0, 7}}));
    EXPECT_EQ(record.GetItemSlot(copy), (SlotPosition{0, 2}));
    EXPECT_EQ(record.GetItemSlot(Figure("Absent", FigureRarity::Rare, 5)), (SlotPosition{-1, -1}));
    EXPECT_TRUE(record.GetItemSlots(nullptr).empty());

    EXPECT_TRUE(record.RemoveItem(copy));
    EXPECT_EQ(record.GetItemSlots(copy), (std::vector<SlotPosition>{{0, 7}}));
    // Position (1, 0) must come after (0, 7): the floor orders first, then the slot.
    record.AddFloor();
    record.floors[1].slots[0] = copy;
    EXPECT_EQ(record.GetItemSlots(copy), (std::vector<SlotPosition>{{0, 7}, {1, 0}}));
}

TEST(WarehouseData, ReplacingTheContentsKeepsTheFloorsWhereTheyAre) {
    const FigureRef figure = Figure("A", FigureRarity::Common, 1);
    WarehouseData record;
    record.AddItem(figure);
    // A raw pointer held across the assignments is valid only while the vector keeps its storage.
    const Floor* floor = &record.floors[0];

    record = WarehouseData();
    EXPECT_EQ(&record.floors[0], floor);
    EXPECT_EQ(floor->slots[0], nullptr);

    WarehouseData loaded;
    loaded.AddItem(figure);
    // Assigning a named record takes the copying operator; the temporary above took the moving
    // one.
    record = loaded;
    EXPECT_EQ(&record.floors[0], floor);
    EXPECT_EQ(floor->slots[0], figure);

    record.AddFloor();  // may move the floors: a second floor is the one case that does
    // Taken again because the old pointer may dangle after AddFloor.
    floor = &record.floors[0];
    record.ResetToNew();
    ASSERT_EQ(record.floors.size(), 1u);
    EXPECT_EQ(&record.floors[0], floor);
    EXPECT_EQ(floor->slots[0], nullptr);
}

}  // namespace
