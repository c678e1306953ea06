/*
 * Provides the fixtures for the data tests. The entry builders fill a mutable object and then
 * freeze it behind a shared pointer to const, and SmallCatalogue combines them into a catalogue
 * with known names and prices. TopicRecorder subscribes on construction and unsubscribes on
 * destruction, so it must be created before the action whose topics a test wants to see.
 */
#pragma once
// Small builders shared by the game data tests: catalogue entries, a compact catalogue, a
// recorder of bus topics, a temporary directory and a file reader.

#include <any>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/data/game_catalogue.h"
#include "game/testing/temp_folder.h"

namespace data_test {

namespace Scriptable = Game01::Scripts::Scriptable;

inline Scriptable::FigureRef Figure(std::string name, Scriptable::FigureRarity rarity, std::int64_t price,
                                    std::int64_t income = 1) {
    Scriptable::FigureSO figure;
    figure.name = std::move(name);
    // Copies from the member, since the parameter has just been moved from and no longer holds a
    // usable name.
    figure.figureName = figure.name;
    figure.rarity = rarity;
    figure.price = price;
    figure.income = income;
    return std::make_shared<const Scriptable::FigureSO>(std::move(figure));
}

// The advert flag comes before the default flag, so a default skin has to spell out both:
// Skin("Basic", 0, false, true).
inline Scriptable::SkinRef Skin(std::string name, std::int64_t price, bool ads = false, bool isDefault = false) {
    Scriptable::SkinSO skin;
    skin.name = std::move(name);
    skin.price = price;
    skin.adsPurchase = ads;
    skin.isDefault = isDefault;
    return std::make_shared<const Scriptable::SkinSO>(std::move(skin));
}

inline Scriptable::PetRef Pet(std::string name, std::int64_t price, bool ads = false, std::int32_t buff = 10) {
    Scriptable::PetSO pet;
    pet.name = std::move(name);
    pet.price = price;
    pet.adsPurchase = ads;
    pet.buff = buff;
    return std::make_shared<const Scriptable::PetSO>(std::move(pet));
}

inline Scriptable::WingRef Wing(std::string name, std::int64_t price, bool ads = false) {
    Scriptable::WingSO wing;
    wing.name = std::move(name);
    wing.price = price;
    wing.adsPurchase = ads;
    return std::make_shared<const Scriptable::WingSO>(std::move(wing));
}

// One figure per rarity ("Common0" ... "SnorfletGod0") plus a second Common; skins "Basic"
// (default), "Gold" and "Advert"; pets "Cat", "Dog"; wings "Bat", "Owl"; two rebirth steps.
inline std::shared_ptr<Scriptable::GameCatalogue> SmallCatalogue() {
    auto catalogue = std::make_shared<Scriptable::GameCatalogue>();
    std::int64_t price = 10;
    for (const Scriptable::FigureRarity rarity : Scriptable::kAllRarities) {
        catalogue->figureCollection.figures.push_back(
            Figure(std::string(Scriptable::RarityName(rarity)) + "0", rarity, price));
        // Prices rise tenfold per rarity, from 10 for Common to 1,000,000 for the sixth, so a
        // price identifies its tier.
        price *= 10;
    }
    // Added last on purpose of order: the Common figures are not adjacent, so catalogue order and
    // rarity order differ.
    catalogue->figureCollection.figures.push_back(Figure("Common1", Scriptable::FigureRarity::Common, 20));
    catalogue->skinList.listSkins = {Skin("Basic", 0, false, true), Skin("Gold", 500), Skin("Advert", 0, true)};
    catalogue->skinList.listPets = {Pet("Cat", 100), Pet("Dog", 0, true)};
    catalogue->skinList.listWings = {Wing("Bat", 100), Wing("Owl", 0, true)};
    catalogue->rebirth.listRebirthData = {{1000, 1.5f, 200, 30}, {5000, 2.0f, 400, 45}};
    return catalogue;
}

// Records the profile topics in the order they are published, for its lifetime.
class TopicRecorder {
public:
    TopicRecorder() {
        for (const std::string_view topic : kTopics) {
            const std::string name(topic);
            // The handler keeps a pointer to this recorder and its own copy of the topic name, so
            // it must not outlive the recorder.
            handlers_.push_back(Observer::CallBackObserver::FromFunction([this, name](const std::any&) { topics.push_back(name); }));
            Observer::Instance().AddObserver(topic, handlers_.back());
        }
    }
    ~TopicRecorder() {
        // Handlers were stored in the order of kTopics, so one index pairs a topic with its
        // handler. Without this a later publish would call into a destroyed recorder.
        for (std::size_t i = 0; i < kTopics.size(); ++i) Observer::Instance().RemoveObserver(kTopics[i], handlers_[i]);
    }
    // A copy's handlers would still write to the original, and both destructors would unregister
    // them.
    TopicRecorder(const TopicRecorder&) = delete;
    TopicRecorder& operator=(const TopicRecorder&) = delete;

    std::vector<std::string> topics;

private:
    using Key = Game01::Scripts::Tool::ObserverKey;
    static constexpr std::array<std::string_view, 5> kTopics = {Key::GoldKey, Key::FirstBuy, Key::ChangceSkin,
                                                                 Key::ChangcePet, Key::ChangceWing};
    std::vector<Observer::CallBackObserver> handlers_;
};

// A fresh directory under the system's temporary folder, named after its label.
using TemporaryDirectory = game_testing::TempFolder;

inline std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes unchanged, so copied assets match their source. A file that
    // cannot be opened yields an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace data_test
