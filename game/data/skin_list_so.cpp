/*
 * Picks entries out of the cosmetics lists: by flag, at random, by name or in shop order. The
 * sorting methods with an ownership callback build a tuple key for an entry and hand it to one
 * shared stable sort, while the overloads without arguments supply a callback that asks the global
 * profile. Results are references to the listed entries, not copies of the cosmetics themselves.
 */
#include "game/data/skin_list_so.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "engine/kernel/engine.h"
#include "game/data/save_data_manager.h"

namespace Game01::Scripts::Scriptable {

namespace {

using Manager::SaveDataManager;

// Stable sort by a key where false sorts before true at each position.
template <class Ref, class Key>
std::vector<Ref> SortedCopy(const std::vector<Ref>& list, const Key& key) {
    std::vector<Ref> sorted;
    // Null entries are dropped before sorting because the keys dereference the entry, so the
    // result can be shorter than the input.
    for (const Ref& entry : list)
        if (entry) sorted.push_back(entry);
    // The key is rebuilt for both sides of a comparison, so an ownership callback runs many times
    // and must give the same answer throughout one sort.
    std::stable_sort(sorted.begin(), sorted.end(), [&key](const Ref& a, const Ref& b) { return key(a) < key(b); });
    return sorted;
}

template <class Ref>
Ref FindNamed(const std::vector<Ref>& list, std::string_view assetName) {
    for (const Ref& entry : list)
        if (entry && entry->name == assetName) return entry;
    return nullptr;
}

}  // namespace

SkinRef SkinListSO::DefaultSkin() const {
    for (const SkinRef& skin : listSkins)
        if (skin && skin->isDefault) return skin;
    return nullptr;
}

SkinRef SkinListSO::GetRandomSkin(engine::Random& random) const {
    if (listSkins.empty()) return nullptr;
    // The index is used unchecked, so Range must leave out its upper bound: three skins need 0, 1
    // or 2. Null entries are not skipped here.
    const int index = random.Range(0, static_cast<int>(listSkins.size()));
    return listSkins[static_cast<std::size_t>(index)];
}

SkinRef SkinListSO::GetRandomSkin() const {
    engine::Engine* engine = engine::Engine::Current();
    return engine == nullptr ? nullptr : GetRandomSkin(engine->random());
}

std::vector<SkinRef> SkinListSO::GetListSortSkins(const OwnsSkin& owns) const {
    return SortedCopy(listSkins, [&owns](const SkinRef& skin) {
        // Flags are negated where true should come first. An owned advert skin at price 5 gives
        // (true, false, true, 5) and precedes an unowned gold one at 100, (true, true, false,
        // 100), because ownership is compared before the rest.
        return std::make_tuple(!skin->isDefault, !owns(skin), skin->adsPurchase, skin->price);
    });
}

std::vector<PetRef> SkinListSO::GetListSortPets(const OwnsPet& owns) const {
    return SortedCopy(listPets,
                      [&owns](const PetRef& pet) { return std::make_tuple(!owns(pet), pet->adsPurchase, pet->price); });
}

std::vector<WingRef> SkinListSO::GetListSortWings(const OwnsWing& owns) const {
    return SortedCopy(listWings, [&owns](const WingRef& wing) {
        return std::make_tuple(!owns(wing), wing->adsPurchase, wing->price);
    });
}

std::vector<SkinRef> SkinListSO::GetListSortSkins() const {
    return GetListSortSkins([](const SkinRef& skin) {
        return SaveDataManager::Global && SaveDataManager::Global->CheckOwnSkin(skin);
    });
}

std::vector<PetRef> SkinListSO::GetListSortPets() const {
    return GetListSortPets(
        [](const PetRef& pet) { return SaveDataManager::Global && SaveDataManager::Global->CheckOwnPet(pet); });
}

std::vector<WingRef> SkinListSO::GetListSortWings() const {
    return GetListSortWings(
        [](const WingRef& wing) { return SaveDataManager::Global && SaveDataManager::Global->CheckOwnWing(wing); });
}

SkinRef SkinListSO::FindSkin(std::string_view assetName) const { return FindNamed(listSkins, assetName); }
PetRef SkinListSO::FindPet(std::string_view assetName) const { return FindNamed(listPets, assetName); }
WingRef SkinListSO::FindWing(std::string_view assetName) const { return FindNamed(listWings, assetName); }

}  // namespace Game01::Scripts::Scriptable
