#include "engine/kernel/handle.h"

namespace engine {

std::uint32_t SlotTable::Allocate(Object* object) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    return index;
}

void SlotTable::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.object = nullptr;
    ++slot.generation;
    free_.push_back(index);
}

void SlotTable::ReleaseAll() {
    for (Slot& slot : slots_) {
        if (slot.object != nullptr) {
            slot.object = nullptr;
            ++slot.generation;
        }
    }
    // Slots are never handed out again: the engine that used them is gone.
    free_.clear();
}

}  // namespace engine
