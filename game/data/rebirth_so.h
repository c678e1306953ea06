#pragma once
// The rebirth table. Entry k (from 0) is the step taken as rebirth number k + 1, so the step on
// offer to a profile with rebirth count n is entry n.

#include <cstdint>
#include <vector>

namespace Game01::Scripts::Scriptable {

struct RebitrhData {
    std::int64_t MoneyRequired = 0;  // gold needed to take this step
    float MoneyMultiplier = 1.0f;    // income multiplier earned by this step
    std::int64_t MoneyReward = 0;    // gold held right after this step
    std::int32_t TimeLockBonus = 0;  // lock seconds added by this step, cumulative
};

struct RebirthSO {
    std::vector<RebitrhData> listRebirthData;

    // Whether a step is left for a profile with this rebirth count.
    bool HasStep(std::int32_t rebirthCount) const;
    // The step on offer at this rebirth count, the index clamped to the table (the last step
    // once every step is taken, the first for a negative count); none for an empty table.
    const RebitrhData* StepAt(std::int32_t rebirthCount) const;
    // The income multiplier after `rebirthCount` rebirths: 0 before the first, else that of
    // entry count - 1, clamped to the table; 0 for an empty table.
    float MultiplierAfter(std::int32_t rebirthCount) const;
    // Extra lock seconds earned by `rebirthCount` rebirths: the bonuses of the first
    // min(count, steps) entries, 0 for a count of 0 or less, saturating at the 32-bit range.
    std::int32_t GetTimeLock(std::int32_t rebirthCount) const;
    // The same for the profile's rebirth count (0 without a profile).
    std::int32_t GetTimeLock() const;
};

}  // namespace Game01::Scripts::Scriptable
