#pragma once
// The player's whole progress: one tree of plain records rooted in SaveData, owned by the
// SaveDataManager. Catalogue references are shared read-only entries; an empty one means none.

#include <cstdint>
#include <vector>

#include "game/data/cosmetic_so.h"
#include "game/data/figure_so.h"
#include "game/data/skin_list_so.h"
#include "game/data/warehouse_data.h"

namespace Game01::Scripts::Manager {

using Scriptable::PetRef;
using Scriptable::SkinRef;
using Scriptable::WingRef;

struct SettingData {
    bool musicEnabled = true;
    bool sfxEnabled = true;
    bool vibrationEnabled = true;
};

struct PlayerData {
    std::int64_t gold = 100;
    // The player's base record. A rebirth resets it in place (WarehouseData::ResetToNew), so a
    // reference to it stays valid for the whole life of the profile.
    WarehouseData warehouseData;
    // Every figure seated in the player's base since the last rebirth, first arrival first.
    std::vector<FigureRef> listCollection;

    // What a rebirth leaves: `gold`, an empty one-floor base record, an empty collection.
    void ResetForRebirth(std::int64_t rewardGold);
};

struct SaveData {
    PlayerData playerData;
    SettingData settingData;
    std::vector<SkinRef> skinOwn;
    std::vector<PetRef> petOwn;
    std::vector<WingRef> wingOwn;
    SkinRef skinUse;
    PetRef petUse;
    WingRef wingUse;
    std::int32_t level = 1;
    std::int32_t rebirth = 0;
    bool completeTutorial = false;
    bool completeBuyTutorial = false;
};

// The record of a first run: gold 100, an empty base, all switches on, level 1, no rebirth,
// and the catalogue's default skin owned and worn (nothing when the catalogue has none).
SaveData MakeFirstRunSaveData(const Scriptable::SkinListSO& cosmetics);

}  // namespace Game01::Scripts::Manager
