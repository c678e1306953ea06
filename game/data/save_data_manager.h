#pragma once
// The profile owner: one persistent component that holds the only profile tree for the whole
// run, reads it from the key-value store when it is created and writes it back (and flushes the
// store) when the application pauses or quits. Everything reaches it through
// SaveDataManager::Global, a handle that reads empty when no owner lives.
//
// Gold and equip operations publish payload-free topics on the bus: "Gold", "FirstBuy",
// "ChangceSkin", "ChangcePet", "ChangceWing". Direct writes to `saveData` publish nothing.
//
// A stored profile that cannot be read as it is never costs the player the save: its raw text is
// kept under "SaveData.damaged.<n>" (the first unused n from 1, or the key that already holds the
// same text), each problem gets an error line, and play goes on from the repaired record (see
// save_data_json.h).
//
//   auto& owner = object.AddComponent<SaveDataManager>(catalogue);
//   SaveDataManager::Global->AddGold(50);
//   if (SaveDataManager::Global->SubtractGold(price)) { ... }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/handle.h"
#include "game/core/singleton.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data.h"

namespace Game01::Scripts::Manager {

class SaveDataManager : public MainGame::Services::Utils::Singleton<SaveDataManager> {
public:
    static constexpr std::string_view SaveKey = "SaveData";
    static constexpr std::string_view DamagedKeyPrefix = "SaveData.damaged.";

    // The one profile owner; set when the first one is created.
    static inline engine::Handle<SaveDataManager> Global;

    // Without a catalogue the owner loads it from the engine's assets when it is created (a
    // catalogue that fails its checks is reported, and whatever could be read is used).
    explicit SaveDataManager(engine::GameObject& owner, std::shared_ptr<const Scriptable::GameCatalogue> catalogue = nullptr);

    // The profile tree. Other systems read and write its fields directly (settings, tutorial
    // flags, level); such writes publish nothing.
    Manager::SaveData saveData;

    // --- gold ---
    // Adds `amount` (which may be negative), saturating at the 64-bit range; publishes "Gold".
    void AddGold(std::int64_t amount);
    // Spends `amount` when the gold covers it: publishes "Gold", and "FirstBuy" on the first
    // spend of the profile. False, with no change and nothing published, when the gold is short
    // or the amount is negative.
    bool SubtractGold(std::int64_t amount);
    std::int64_t GetGold() const { return saveData.playerData.gold; }

    // --- cosmetics ---
    // Equipping does not add to the owned list.
    void EquipSkin(const Scriptable::SkinRef& skin);
    void EquipPet(const Scriptable::PetRef& pet);
    void EquipWing(const Scriptable::WingRef& wing);
    // Appends unless already owned (or empty); publishes nothing.
    void AddSkin(const Scriptable::SkinRef& skin);
    void AddPet(const Scriptable::PetRef& pet);
    void AddWing(const Scriptable::WingRef& wing);
    bool CheckOwnSkin(const Scriptable::SkinRef& skin) const;
    bool CheckOwnPet(const Scriptable::PetRef& pet) const;
    bool CheckOwnWing(const Scriptable::WingRef& wing) const;

    // --- collection and base ---
    void AddCollection(const Scriptable::FigureRef& figure);
    bool CheckExistCollection(const Scriptable::FigureRef& figure) const;
    std::vector<Scriptable::FigureRef>& GetCollections() { return saveData.playerData.listCollection; }
    // The player's base record. The same object for the life of this owner, rebirths included.
    WarehouseData& GetWarehouseData() { return saveData.playerData.warehouseData; }
    SettingData& GetSetting() { return saveData.settingData; }

    // --- progress ---
    // When the gold covers `money`: the player record is reset (gold := the step's reward, empty
    // base record and collection), "Gold" is published and the rebirth count rises; true. Else
    // false and no change.
    bool Rebirth(std::int64_t money, const Scriptable::RebitrhData& step);
    void LevelUp();
    std::int32_t GetRebirth() const { return saveData.rebirth; }
    Manager::SaveData& GetSaveData() { return saveData; }
    const Manager::SaveData& GetSaveData() const { return saveData; }

    // --- storage ---
    // Reads the stored profile, or builds the first-run record when none is stored.
    void LoadData();
    // Writes the whole tree under SaveKey and flushes the store.
    void SaveData();
    // Where the raw text of a damaged stored profile was kept at the last load; empty if none.
    const std::string& damagedKey() const { return damagedKey_; }

    // --- catalogue ---
    const Scriptable::GameCatalogue& catalogue() const { return *catalogue_; }
    const std::shared_ptr<const Scriptable::GameCatalogue>& sharedCatalogue() const { return catalogue_; }
    const Scriptable::SkinListSO& skinListSO() const { return catalogue_->skinList; }

    void Initial() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::string KeepDamagedTextAside(const std::string& text);

    std::shared_ptr<const Scriptable::GameCatalogue> catalogue_;
    bool loadsCatalogue_;
    std::string damagedKey_;
};

}  // namespace Game01::Scripts::Manager
