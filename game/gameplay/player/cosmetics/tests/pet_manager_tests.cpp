// The pet: which model it shows, and how it follows the player: orbit, bob, lag and heading.

#include <cmath>
#include <string>

#include "engine/math/quaternion.h"
#include "game/gameplay/player/cosmetics/pet_manager.h"
#include "game/gameplay/player/cosmetics/tests/cosmetics_world.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using engine::Vector3;

class PetManagerTest : public CosmeticsWorld {
protected:
    PetManagerTest()
        : player(engine.CreateGameObject("Player")),
          petObject(engine.CreateGameObject("Pet", &player.transform())),
          pet(petObject.AddComponent<PetManager>()) {
        petObject.transform().SetLocalPosition(pet.offset);
    }

    // Where the pet heads for at game time `t` with the orbit angle `angle`, for a player at rest
    // at the origin facing +z.
    Vector3 TargetAt(float t, float angle) const {
        return pet.offset + Vector3{pet.orbitRadius * std::cos(angle), 0.0f, pet.orbitRadius * std::sin(angle)} +
               Vector3::Up() * (std::sin(t * pet.floatFrequency) * pet.floatAmplitude);
    }

    engine::GameObject& player;
    engine::GameObject& petObject;
    PetManager& pet;
};

TEST_F(PetManagerTest, ShowsTheEquippedPetOrNone) {
    struct Case {
        const char* pet;  // empty: none equipped
    };
    engine::GameObject* previous = nullptr;
    for (const Case c : {Case{"PetSprout"}, Case{"PetEmber"}, Case{""}}) {
        SCOPED_TRACE(c.pet);
        const std::string wanted = c.pet;
        Profile().saveData.petUse = wanted.empty() ? nullptr : Pet(wanted);
        pet.SpawnPet({});
        EXPECT_TRUE(Gone(previous)) << "the previous pet goes at once";
        if (wanted.empty()) {
            EXPECT_EQ(pet.PetModel(), nullptr);
        } else {
            ASSERT_NE(pet.PetModel(), nullptr);
            EXPECT_EQ(pet.PetModel()->name(), "model_" + wanted);
            EXPECT_EQ(ParentName(*pet.PetModel()), "Pet");
        }
        previous = pet.PetModel();
        Frame();
    }
}

TEST_F(PetManagerTest, SetPlayerFreesThePetWhereItIs) {
    player.transform().SetPosition({3.0f, 0.0f, 4.0f});
    const Vector3 before = petObject.transform().position();
    pet.SetPlayer(player.transform());
    EXPECT_EQ(petObject.transform().parent(), nullptr);
    EXPECT_EQ(petObject.transform().position(), before);
    EXPECT_EQ(pet.player(), &player);
}

TEST_F(PetManagerTest, CirclesAndBobsAroundAPointAboveAndBehindThePlayer) {
    pet.followSpeed = 1000.0f;  // no lag: the pet sits on its target every frame
    pet.SetPlayer(player.transform());
    const float start = engine.time().time();
    constexpr float kPi = 3.14159265f;
    for (const float elapsed : {0.5f, 1.0f, kPi}) {
        SCOPED_TRACE(elapsed);
        Run(static_cast<double>(elapsed - (engine.time().time() - start)));
        const float t = engine.time().time();
        EXPECT_NEAR(pet.orbitAngle, pet.orbitSpeed * (t - start), 1e-3f);
        const Vector3 expected = TargetAt(t, pet.orbitAngle);
        const Vector3 actual = petObject.transform().position();
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
    // After pi seconds the pet has come once round.
    EXPECT_NEAR(pet.orbitAngle, 2.0f * kPi, 0.05f);
}

TEST_F(PetManagerTest, LagsBehindARunningPlayerAndTurnsToItsHeading) {
    pet.SetPlayer(player.transform());
    player.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    const float speed = 6.0f;
    for (int frame = 0; frame < 100; ++frame) {
        player.transform().Translate({speed * 0.02f, 0.0f, 0.0f});
        Frame();
    }
    const Vector3 target = player.transform().position() + player.transform().rotation() * pet.offset;
    const Vector3 position = petObject.transform().position();
    // The follow closes 5 per second of the gap: about speed / 5 behind, give or take the orbit.
    EXPECT_LT(position.x, target.x - 0.5f);
    EXPECT_GT(position.x, target.x - speed / pet.followSpeed - pet.orbitRadius - 0.1f);
    EXPECT_NEAR(petObject.transform().eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(PetManagerTest, WithoutAPlayerItStaysPut) {
    const Vector3 before = petObject.transform().position();
    Run(0.5);
    EXPECT_EQ(petObject.transform().position(), before);
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
