// The player's start: registration with the game control, the own base and its door, the
// dress, the HUD's buttons and the key E, and what the player lets go of when it is destroyed.

#include <algorithm>

#include "engine/input/input_module.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/cs_player_controller.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/gameplay/player/core/player_prefab.h"
#include "game/gameplay/player/core/tests/player_world.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/gameplay/player/cosmetics/pet_manager.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using Tool::ObserverKey;

// Uses the default world, in which the player's base has already created and started the player.
class PlayerStart : public PlayerWorld {};

TEST_F(PlayerStart, RegistersWithTheGameControlAndFindsTheOwnBase) {
    EXPECT_EQ(Control().player(), &PlayerObject());
    EXPECT_EQ(Player().BaseControl(), &PlayerBase());

    // The own door lets the player through; a rival's does not.
    const auto* body = PlayerObject().GetComponent<engine::CharacterController>();
    ASSERT_NE(body, nullptr);
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
    // The exemption holds for a pair of colliders, here one door and the player's body, which is
    // why the rival's door can still block the same body.
    EXPECT_TRUE(physics.GetIgnoreCollision(*PlayerBase().LockCollider(), *body));
    EXPECT_FALSE(physics.GetIgnoreCollision(*RivalBase().LockCollider(), *body));
}

TEST_F(PlayerStart, PublishesPlayerInitWhenTheObjectIsCreated) {
    // A second player is needed: the world's constructor ends by skipping past everything recorded
    // so far, so the first player's message is no longer visible to BusTopics().
    engine.Instantiate(kPlayerPrefab, kOpenGround, engine::Quaternion::Identity());
    const std::vector<std::string> topics = BusTopics();
    EXPECT_NE(std::find(topics.begin(), topics.end(), "PlayerInit"), topics.end());
}

TEST_F(PlayerStart, WearsTheEquippedSkinAndFollowsTheEquipTopics) {
    const ChangeSkin* skin = Player().parts().changeSkin.get();
    ASSERT_NE(skin, nullptr);
    // SkinRookie is the one catalogue entry marked as default, and nothing else has been equipped
    // yet.
    EXPECT_EQ(skin->CurrentSkin(), Skin("SkinRookie"));
    ASSERT_NE(Stick(), nullptr);

    // No frame runs before the checks, so the skin must change during the EquipSkin call itself.
    Profile().EquipSkin(Skin("SkinScout"));
    EXPECT_EQ(skin->CurrentSkin(), Skin("SkinScout"));
    EXPECT_NE(Stick(), nullptr);
}

TEST_F(PlayerStart, ThePetFollowerLeavesThePlayerAndFollowsIt) {
    const PetManager* pet = Player().parts().petManager.get();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->player(), &PlayerObject());
    // Without a parent the pet does not inherit the player's transform; it keeps its link through
    // player() instead.
    EXPECT_EQ(pet->transform().parent(), nullptr);
}

TEST_F(PlayerStart, TheHudButtonsBecomeInputMessages) {
    const auto* input = PlayerObject().GetComponent<Vellotrix::Controller::CSPlayerController>();
    ASSERT_NE(input, nullptr);
    Hud().jump.Raise();
    Hud().attack.Raise();
    // Read straight after the raises, before a frame could use up the flags.
    EXPECT_TRUE(input->Jump);
    EXPECT_TRUE(input->Attack);
}

TEST_F(PlayerStart, DestroyedPlayerLeavesTheHudAndTheBus) {
    // Counted beforehand because others may listen to this topic too; only a drop of exactly one
    // is the player's doing.
    const std::size_t skinHandlers = Observer::Instance().CountObservers(ObserverKey::ChangceSkin);
    engine.Destroy(PlayerObject());
    Frame();
    EXPECT_EQ(Hud().interact.SubscriberCount(), 0u);
    EXPECT_EQ(Hud().attack.SubscriberCount(), 0u);
    EXPECT_EQ(Hud().jump.SubscriberCount(), 0u);
    EXPECT_EQ(Observer::Instance().CountObservers(ObserverKey::ChangceSkin), skinHandlers - 1);
    Hud().interact.Raise();  // nobody listens any more: nothing to reach
}

// No base exists here to create the player, so the test instantiates it itself. PlayerBase() and
// RivalBase() must not be called in this world, as their pointers stay null.
class PlayerWithoutBases : public PlayerWorld {
protected:
    PlayerWithoutBases() : PlayerWorld(WorldOptions{.withBases = false}) {}
};

TEST_F(PlayerWithoutBases, StartsWithoutAnOwnBase) {
    engine::GameObject* object = engine.Instantiate(kPlayerPrefab, kOpenGround, engine::Quaternion::Identity());
    ASSERT_NE(object, nullptr);
    // Gives the new player the frame in which it starts and looks for its base.
    Frame();
    const auto* control = object->GetComponent<PlayerCustomControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->BaseControl(), nullptr);
    EXPECT_EQ(Control().player(), object);
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
