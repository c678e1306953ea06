#pragma once
// Puts a skin on a character: replaces the body model under `model` by a copy of the skin's
// model, attaches a fresh slap stick to the new model's marked hand at once, and after a short
// delay swaps the animator's avatar to the skin's and rebinds it (the player's wing follows the
// new rig then). The player wears the profile's equipped skin, a bot a random catalogue skin.
//
//   changeSkin.ChangeModel({});            // the equipped skin; also the "ChangceSkin" handler
//   changeSkin.ChangeModelRandom();        // a bot's look
//   if (engine::GameObject* stick = changeSkin.GetStick()) stick->SetActive(false);

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "game/data/cosmetic_so.h"
#include "game/data/skin_list_so.h"

namespace engine {
class Animator;
}

namespace Game01::Scripts::Player {

class WingManager;

inline constexpr std::string_view kStickSlapTemplate = "StickSlap";

// The scene parts of a skin changer.
struct ChangeSkinParts {
    // Parent of the current skin model: all its children are the skin.
    engine::Handle<engine::GameObject> model;
    // The character's animator, whose avatar follows the skin.
    engine::Handle<engine::Animator> animator;
    // Template of the slap stick.
    std::string stickSlap{kStickSlapTemplate};
    // The player's wing, put on again after each change of the equipped skin; none for bots.
    engine::Handle<WingManager> wingManager;
    // The cosmetics catalogue for the random skin; the profile's when empty.
    std::shared_ptr<const Scriptable::SkinListSO> skinListSo;
};

class ChangeSkin final : public engine::Component {
public:
    using Parts = ChangeSkinParts;

    // The avatar waits this long after the model changed: the player's skin, a bot's skin.
    static constexpr double kEquippedAvatarDelay = 0.2;
    static constexpr double kRandomAvatarDelay = 0.1;

    explicit ChangeSkin(engine::GameObject& owner, Parts parts = {});

    // Dresses the character in the profile's equipped skin; the payload is not read.
    void ChangeModel(const std::any& payload);
    // Dresses the character in a skin drawn uniformly from the catalogue.
    void ChangeModelRandom();

    // The stick made by the last change; null when that skin has no marked hand (or before the
    // first change), so hiding and showing it is then a no-op.
    engine::GameObject* GetStick() const { return stick_.get(); }
    // The skin model made by the last change; null before the first or when it could not be made.
    engine::GameObject* SkinModel() const { return skinModel_.get(); }
    const Scriptable::SkinRef& CurrentSkin() const { return currentSkin_; }
    const Parts& parts() const { return parts_; }

private:
    void Dress(const Scriptable::SkinRef& skin, double avatarDelay, bool setupWing);
    void ApplyAvatar(const Scriptable::SkinRef& skin, bool setupWing);
    void AttachStick(engine::GameObject& skinModel);
    const Scriptable::SkinListSO* skinList() const;

    Parts parts_;
    engine::Handle<engine::GameObject> stick_;
    engine::Handle<engine::GameObject> skinModel_;
    Scriptable::SkinRef currentSkin_;
    // Only the latest change's avatar may land: a quicker second change cancels the first's.
    engine::RoutineHandle pendingAvatar_;
};

}  // namespace Game01::Scripts::Player
