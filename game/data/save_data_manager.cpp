/*
 * Holds the live profile and moves it between memory and the key-value store. Initial sets the
 * global handle, settles the catalogue and loads; after that, game calls change the tree in
 * memory, and those changes reach the store only when SaveData runs, on pause, on quit or when
 * called. Gold and equip changes are made before their topic is published, so a listener that
 * reads the profile gets the new value.
 */
#include "game/data/save_data_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/core/game_logger.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_json.h"

namespace Game01::Scripts::Manager {

namespace {

using MainGame::Services::Utils::GameLogger;
using Tool::ObserverKey;

// A badly damaged profile can hold thousands of problems; the first ones say enough.
constexpr std::size_t kProblemLinesShown = 20;

std::int64_t SaturatingAdd(std::int64_t value, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Compares against `kMax - amount` because adding first could overflow, which is undefined for
    // signed integers. With value = kMax - 10 and amount = 50, value exceeds kMax - 50 and the
    // result is kMax.
    if (amount > 0 && value > kMax - amount) return kMax;
    if (amount < 0 && value < kMin - amount) return kMin;
    return value + amount;
}

template <class Ref>
bool Contains(const std::vector<Ref>& list, const Ref& entry) {
    return entry && std::find(list.begin(), list.end(), entry) != list.end();
}

template <class Ref>
void AppendOnce(std::vector<Ref>& list, const Ref& entry) {
    if (entry && !Contains(list, entry)) list.push_back(entry);
}

}  // namespace

// `loadsCatalogue_` tests the member after the parameter has been moved into it, which relies on
// catalogue_ being declared first in the class. The flag is needed because the body fills in an
// empty catalogue, after which the pointer no longer tells the two cases apart.
SaveDataManager::SaveDataManager(engine::GameObject& owner, std::shared_ptr<const Scriptable::GameCatalogue> catalogue)
    : Singleton<SaveDataManager>(owner), catalogue_(std::move(catalogue)), loadsCatalogue_(!catalogue_) {
    // Empty until Initial loads it, so the accessors are always safe.
    if (!catalogue_) catalogue_ = std::make_shared<const Scriptable::GameCatalogue>();
}

void SaveDataManager::Initial() {
    Global = engine::MakeHandle(*this);
    if (loadsCatalogue_) {
        // Problems were written as error lines by the loader; the game shell decides to stop.
        catalogue_ = Scriptable::LoadCatalogue(engine().resources()).catalogue;
    }
    // Must follow the catalogue load: both the first-run record and the reader take their entries
    // from catalogue_, and an empty one would turn stored names into unknown entries.
    LoadData();
}

// ---------------------------------------------------------------- gold

void SaveDataManager::AddGold(std::int64_t amount) {
    saveData.playerData.gold = SaturatingAdd(saveData.playerData.gold, amount);
    Observer::Instance().Notify(ObserverKey::GoldKey);
}

bool SaveDataManager::SubtractGold(std::int64_t amount) {
    // The sign test keeps a negative amount from adding gold. An amount of 0 passes when the gold
    // is not negative, and also counts as the first spend.
    if (amount < 0 || saveData.playerData.gold < amount) return false;
    saveData.playerData.gold -= amount;
    Observer::Instance().Notify(ObserverKey::GoldKey);
    if (!saveData.completeBuyTutorial) {
        // Set before the topic goes out, so a listener that spends gold in turn does not publish
        // "FirstBuy" again.
        saveData.completeBuyTutorial = true;
        Observer::Instance().Notify(ObserverKey::FirstBuy);
    }
    return true;
}

// ---------------------------------------------------------------- cosmetics

void SaveDataManager::EquipSkin(const Scriptable::SkinRef& skin) {
    saveData.skinUse = skin;
    Observer::Instance().Notify(ObserverKey::ChangceSkin);
}

void SaveDataManager::EquipPet(const Scriptable::PetRef& pet) {
    saveData.petUse = pet;
    Observer::Instance().Notify(ObserverKey::ChangcePet);
}

void SaveDataManager::EquipWing(const Scriptable::WingRef& wing) {
    saveData.wingUse = wing;
    Observer::Instance().Notify(ObserverKey::ChangceWing);
}

void SaveDataManager::AddSkin(const Scriptable::SkinRef& skin) { AppendOnce(saveData.skinOwn, skin); }
void SaveDataManager::AddPet(const Scriptable::PetRef& pet) { AppendOnce(saveData.petOwn, pet); }
void SaveDataManager::AddWing(const Scriptable::WingRef& wing) { AppendOnce(saveData.wingOwn, wing); }
bool SaveDataManager::CheckOwnSkin(const Scriptable::SkinRef& skin) const { return Contains(saveData.skinOwn, skin); }
bool SaveDataManager::CheckOwnPet(const Scriptable::PetRef& pet) const { return Contains(saveData.petOwn, pet); }
bool SaveDataManager::CheckOwnWing(const Scriptable::WingRef& wing) const { return Contains(saveData.wingOwn, wing); }

// ---------------------------------------------------------------- collection and progress

void SaveDataManager::AddCollection(const Scriptable::FigureRef& figure) {
    AppendOnce(saveData.playerData.listCollection, figure);
}

bool SaveDataManager::CheckExistCollection(const Scriptable::FigureRef& figure) const {
    return Contains(saveData.playerData.listCollection, figure);
}

bool SaveDataManager::Rebirth(std::int64_t money, const Scriptable::RebitrhData& step) {
    if (saveData.playerData.gold < money) return false;
    // The price is a threshold and not a deduction: with 900 gold, a price of 500 and a reward of
    // 50, the player is left with 50, not 450.
    saveData.playerData.ResetForRebirth(step.MoneyReward);
    Observer::Instance().Notify(ObserverKey::GoldKey);
    if (saveData.rebirth < std::numeric_limits<std::int32_t>::max()) ++saveData.rebirth;
    return true;
}

void SaveDataManager::LevelUp() {
    if (saveData.level < std::numeric_limits<std::int32_t>::max()) ++saveData.level;
}

// ---------------------------------------------------------------- storage

void SaveDataManager::LoadData() {
    // A reload must not go on naming the copy made by an earlier load.
    damagedKey_.clear();
    engine::KeyValueStore& store = engine().store();
    if (!store.HasKey(SaveKey)) {
        saveData = MakeFirstRunSaveData(catalogue_->skinList);
        return;
    }
    const std::string text = store.GetString(SaveKey);
    ProfileReadResult read = ReadSaveDataJson(text, *catalogue_);
    saveData = std::move(read.saveData);
    if (!read.damaged()) return;

    // The raw text is put aside here, before a later SaveData can overwrite it under SaveKey.
    damagedKey_ = KeepDamagedTextAside(text);
    const std::size_t shown = std::min(read.problems.size(), kProblemLinesShown);
    for (std::size_t i = 0; i < shown; ++i) GameLogger::LogError("Stored profile: " + read.problems[i]);
    // For 25 problems this line reports the 5 not shown.
    if (read.problems.size() > shown)
        GameLogger::LogError("Stored profile: " + std::to_string(read.problems.size() - shown) + " more problems");
    GameLogger::LogError("Stored profile could not be read as it was; its text is kept under \"" + damagedKey_ +
                         "\" and play goes on from the repaired record");
}

std::string SaveDataManager::KeepDamagedTextAside(const std::string& text) {
    engine::KeyValueStore& store = engine().store();
    std::string key;
    // If key 1 holds another text and key 2 is unused, the copy goes to key 2. The search ends at
    // the first unused number, so earlier copies are not overwritten.
    for (int n = 1;; ++n) {
        key = std::string(DamagedKeyPrefix) + std::to_string(n);
        if (!store.HasKey(key)) break;
        // Started again before the repaired record was written: that copy is already kept.
        if (store.GetString(key) == text) return key;
    }
    store.SetString(key, text);
    engine().timeline().Record("profile", {{"key", key}, {"bytes", text.size()}, {"damaged", true}});
    return key;
}

void SaveDataManager::SaveData() {
    const std::string text = WriteSaveDataJson(saveData);
    engine::KeyValueStore& store = engine().store();
    store.SetString(SaveKey, text);
    store.Save();
    engine().timeline().Record("profile", {{"key", SaveKey}, {"bytes", text.size()}});
}

void SaveDataManager::OnApplicationPause(bool paused) {
    // Only the owner that Global points to writes, so another instance cannot overwrite the stored
    // profile with its own record. Resuming (`paused` false) writes nothing.
    if (paused && Global.get() == this) SaveData();
}

void SaveDataManager::OnApplicationQuit() {
    if (Global.get() == this) SaveData();
}

}  // namespace Game01::Scripts::Manager
