#pragma once
// Skins, pets and wings sold by the shop. Like figures they are shared, read-only entries; the
// profile stores each by its asset name.

#include <cstdint>
#include <memory>
#include <string>

namespace Game01::Scripts::Scriptable {

struct SkinSO {
    std::string name;    // asset name: unique among skins, the stored key
    std::string model;   // body model template
    std::string avatar;  // animation avatar that goes with the model
    std::string icon;
    std::int64_t price = 0;
    bool adsPurchase = false;  // unlocked by a rewarded advert instead of gold
    bool isDefault = false;    // owned and worn by a new profile
};

struct PetSO {
    std::string name;
    std::string model;
    std::string icon;
    std::int64_t price = 0;
    std::int32_t buff = 0;  // income bonus in percent while equipped
    bool adsPurchase = false;
};

struct WingSO {
    std::string name;
    std::string model;
    std::string icon;
    std::int64_t price = 0;
    bool adsPurchase = false;
};

using SkinRef = std::shared_ptr<const SkinSO>;
using PetRef = std::shared_ptr<const PetSO>;
using WingRef = std::shared_ptr<const WingSO>;

}  // namespace Game01::Scripts::Scriptable
