#pragma once
// What the cosmetics tests share: an engine with the profile owner and a small cosmetics
// catalogue (skins on full and partial rigs, with and without a marked hand, two pets, two
// wings), the procedural cosmetic models, and a character wearing ChangeSkin and WingManager
// on an animator that starts with an avatar of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/data/game_catalogue.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/gameplay/player/cosmetics/wing_manager.h"

namespace Game01::Scripts::Player::Tests {

inline constexpr std::string_view kStartAvatar = "start_avatar";

class CosmeticsWorld : public ::testing::Test {
protected:
    CosmeticsWorld();
    ~CosmeticsWorld() override;

    Scriptable::SkinRef Skin(std::string_view name) const;
    Scriptable::PetRef Pet(std::string_view name) const;
    Scriptable::WingRef Wing(std::string_view name) const;
    Manager::SaveDataManager& Profile() const { return *profile_; }

    engine::GameObject& Character() const { return *character_; }
    engine::GameObject& ModelHolder() const { return *holder_; }
    engine::Animator& CharacterAnimator() const { return *animator_; }
    ChangeSkin& Skins() const { return *skins_; }
    WingManager& Wings() const { return *wings_; }

    // The avatar's name, or empty without one.
    std::string AvatarName() const;
    // Gone from sight: destroyed, waiting for destruction, or inactive.
    static bool Gone(const engine::GameObject* object);
    static std::string ParentName(const engine::GameObject& object);

    void Frame(double seconds = 0.02) { engine.StepSeconds(seconds); }
    void Run(double seconds, double step = 0.02);

    engine::CapturingLogSink log;
    engine::Engine engine;
    std::shared_ptr<Scriptable::GameCatalogue> catalogue;

private:
    Manager::SaveDataManager* profile_ = nullptr;
    engine::GameObject* character_ = nullptr;
    engine::GameObject* holder_ = nullptr;
    engine::Animator* animator_ = nullptr;
    ChangeSkin* skins_ = nullptr;
    WingManager* wings_ = nullptr;
};

}  // namespace Game01::Scripts::Player::Tests
