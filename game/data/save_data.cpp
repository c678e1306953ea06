#include "game/data/save_data.h"

namespace Game01::Scripts::Manager {

void PlayerData::ResetForRebirth(std::int64_t rewardGold) {
    // Assigning a fresh record keeps the base record's floors in place (see WarehouseData).
    *this = PlayerData{};
    gold = rewardGold;
}

SaveData MakeFirstRunSaveData(const Scriptable::SkinListSO& cosmetics) {
    SaveData saveData;
    const SkinRef defaultSkin = cosmetics.DefaultSkin();
    saveData.skinUse = defaultSkin;
    if (defaultSkin) saveData.skinOwn.push_back(defaultSkin);
    return saveData;
}

}  // namespace Game01::Scripts::Manager
