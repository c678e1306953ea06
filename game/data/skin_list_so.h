#pragma once
// The cosmetics catalogue, with the shop's sort orders and the bots' random look.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/random.h"
#include "game/data/cosmetic_so.h"

namespace Game01::Scripts::Scriptable {

struct SkinListSO {
    std::vector<SkinRef> listSkins;  // catalogue order
    std::vector<PetRef> listPets;
    std::vector<WingRef> listWings;

    // The first skin marked default, or none.
    SkinRef DefaultSkin() const;

    // One skin drawn uniformly; none for an empty list.
    SkinRef GetRandomSkin(engine::Random& random) const;
    SkinRef GetRandomSkin() const;

    // Shop orders, each a new list (stable sorts; the catalogue is untouched).
    // Skins: default first, then owned, then gold-bought before advert-unlocked, then price.
    // Pets and wings: owned first, then gold-bought first, then price.
    using OwnsSkin = std::function<bool(const SkinRef&)>;
    using OwnsPet = std::function<bool(const PetRef&)>;
    using OwnsWing = std::function<bool(const WingRef&)>;
    std::vector<SkinRef> GetListSortSkins(const OwnsSkin& owns) const;
    std::vector<PetRef> GetListSortPets(const OwnsPet& owns) const;
    std::vector<WingRef> GetListSortWings(const OwnsWing& owns) const;
    // The same, asking the profile (SaveDataManager::Global) what is owned; nothing is owned
    // without a profile.
    std::vector<SkinRef> GetListSortSkins() const;
    std::vector<PetRef> GetListSortPets() const;
    std::vector<WingRef> GetListSortWings() const;

    // Entries by asset name, or none.
    SkinRef FindSkin(std::string_view assetName) const;
    PetRef FindPet(std::string_view assetName) const;
    WingRef FindWing(std::string_view assetName) const;
};

}  // namespace Game01::Scripts::Scriptable
