/*
 * Turns a rebirth count into a table entry, a multiplier or a sum of lock seconds, and clamps
 * counts past the end instead of rejecting them. StepAt looks forward to the entry on offer, while
 * MultiplierAfter and GetTimeLock look back at entries already taken.
 */
#include "game/data/rebirth_so.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "game/data/save_data_manager.h"

namespace Game01::Scripts::Scriptable {

namespace {

// The count as an index into a table of `size` entries, clamped to it.
std::size_t ClampedIndex(std::int32_t index, std::size_t size) {
    if (index <= 0) return 0;
    // `size` must not be 0, or `size - 1` would wrap; both callers return early on an empty table.
    return std::min(static_cast<std::size_t>(index), size - 1);
}

}  // namespace

bool RebirthSO::HasStep(std::int32_t rebirthCount) const {
    return rebirthCount >= 0 && static_cast<std::size_t>(rebirthCount) < listRebirthData.size();
}

const RebitrhData* RebirthSO::StepAt(std::int32_t rebirthCount) const {
    if (listRebirthData.empty()) return nullptr;
    return &listRebirthData[ClampedIndex(rebirthCount, listRebirthData.size())];
}

float RebirthSO::MultiplierAfter(std::int32_t rebirthCount) const {
    if (rebirthCount <= 0 || listRebirthData.empty()) return 0.0f;
    // With 5 entries, count 3 reads entry 2 and count 9 reads entry 4.
    return listRebirthData[ClampedIndex(rebirthCount - 1, listRebirthData.size())].MoneyMultiplier;
}

std::int32_t RebirthSO::GetTimeLock(std::int32_t rebirthCount) const {
    if (rebirthCount <= 0) return 0;
    const std::size_t steps = std::min(static_cast<std::size_t>(rebirthCount), listRebirthData.size());
    // Summed in 64 bits so that the total cannot overflow before it is clamped.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < steps; ++i) total += listRebirthData[i].TimeLockBonus;
    total = std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(total);
}

std::int32_t RebirthSO::GetTimeLock() const {
    const auto& owner = Manager::SaveDataManager::Global;
    return GetTimeLock(owner ? owner->GetRebirth() : 0);
}

}  // namespace Game01::Scripts::Scriptable
