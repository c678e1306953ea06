// The rigid-body mover: its gravity for the whole scene, the ground hold on physics steps, the
// teleport one step ahead, the walk's differences from the capsule mover, and no velocity made of
// a zero frame time.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/character/core/rigidbody_mover.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using Components::RigidbodyMover;
using engine::Vector3;

// The template's callback runs inside Spawn, so rigidbody and mover are null until then, and a
// second Spawn points both at the newer body. The callback captures this and refers to the
// fixture's members.
class RigidbodyMoverTest : public ::testing::Test {
protected:
    RigidbodyMoverTest() {
        world.engine.SetLayerName(9, "Player");
        world.engine.RegisterTemplate("Body", [this](engine::GameObject& object) {
            object.SetLayer(9);
            rigidbody = &object.AddComponent<engine::Rigidbody>();
            rigidbody->SetFreezeRotation(true);
            rigidbody->SetMass(60.0f);
            // With the centre at 1 and a height of 2, the capsule's bottom is at the object's
            // origin, which is why Spawn takes the position of the feet.
            object.AddComponent<engine::CapsuleCollider>(Vector3{0, 1, 0}, 0.28f, 2.0f, 1);
            mover = &object.AddComponent<RigidbodyMover>();
            mover->Gravity = gravity;
            // The body is on layer 9 and the mask holds only layer 0, so the ground test can't
            // find the body itself.
            mover->GroundLayers = engine::LayerBit(0);
        });
    }
    engine::GameObject& Spawn(Vector3 feet) { return *world.engine.Instantiate("Body", feet, engine::Quaternion::Identity()); }

    CharacterWorld world;
    // Copied to the mover while it is being spawned, so a test that wants another value has to set
    // it before calling Spawn.
    float gravity = -15.0f;
    engine::Rigidbody* rigidbody = nullptr;
    RigidbodyMover* mover = nullptr;
};

// The rock has no mover, so its fall shows that the gravity reached the scene. Both start at 500
// and fall about 10 m in the second, well clear of anything to land on.
TEST_F(RigidbodyMoverTest, ItsGravityIsTheWholeScenesGravity) {
    gravity = -20.0f;
    engine::GameObject& rock = world.engine.CreateGameObject("Rock");
    rock.transform().SetPosition({10, 500, 0});
    rock.AddComponent<engine::SphereCollider>();
    auto& rockBody = rock.AddComponent<engine::Rigidbody>();
    Spawn({0, 500, 0});
    EXPECT_EQ(world.physics.gravity(), (Vector3{0, -20, 0}));
    world.Seconds(1.0, 0.02);
    // 20 x 1 s gives -20. A step of 0.02 s changes the speed by 0.4, so the tolerance allows for
    // one step more or less.
    EXPECT_NEAR(rockBody.velocity().y, -20.0f, 0.5f);
}

// Expected is -2 - 15 x 0.02 = -2.3; without the hold the step would end at -8.3. The speed is set
// after the starting frame, so that the hold is tested on a single known step.
TEST_F(RigidbodyMoverTest, AGroundedBodyFallingFastIsHeldAtTwoMetresASecond) {
    world.Floor();
    engine::GameObject& body = Spawn({0, 0.12f, 0});  // within reach of the ground test, not touching
    world.Frames(1, 0.02);                             // the mover starts
    rigidbody->SetVelocity({0, -8, 0});
    world.Frames(1, 0.02);  // one physics step: held at -2, then one step of gravity
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(rigidbody->velocity().y, -2.0f - 15.0f * 0.02f, 0.05f);
    // At 2.3 m/s the body drops about 0.05 of its 0.12 m. At 8.3 m/s it would drop 0.17 and pass
    // 0.
    EXPECT_GT(body.transform().position().y, 0.0f);
}

// x becomes 5 + 3 x 0.02 = 5.06, while z has no velocity and stays at 5. No frame runs in between,
// so the transform must already be moved when SetPosition returns.
TEST_F(RigidbodyMoverTest, ATeleportLandsOnePhysicsStepAlongTheVelocity) {
    world.Floor();
    engine::GameObject& body = Spawn({0, 0.05f, 0});
    rigidbody->SetVelocity({3, 0, 0});
    mover->SetPosition({5, 1, 5});
    EXPECT_NEAR(body.transform().position().x, 5.06f, 1e-5f);
    EXPECT_NEAR(body.transform().position().z, 5.0f, 1e-5f);
}

TEST_F(RigidbodyMoverTest, HalfAStickEasesTheSpeedTowardTwoAndTheBlendTowardTheTarget) {
    // Floating, so that no floor friction takes speed away between walks.
    Spawn({0, 5, 0});
    world.Frames(1);
    mover->DisableGravity();
    // The first frame ran with gravity on, so the velocity is cleared to start the easing from
    // rest.
    rigidbody->SetVelocity(Vector3::Zero());
    world.Frames(1);
    // From rest, t = 1/30 x 10.
    mover->Move({0.5f, 0.0f}, 4.0f, true);
    // The speed eases toward 0.5 x 4 = 2, giving 2 / 3 rounded to 0.667, while the blend eases
    // toward the full target: 4 / 3.
    EXPECT_FLOAT_EQ(mover->speed(), 0.667f);
    EXPECT_NEAR(mover->animationBlend(), 4.0f / 3.0f, 1e-4f);
    for (int i = 0; i < 90; ++i) {
        mover->Move({0.5f, 0.0f}, 4.0f, true);
        world.Frames(1);
        // Easing must approach 2 from below without passing it; the margin is for the rounding to
        // thousandths.
        EXPECT_LE(mover->speed(), 2.0f + 1e-3f);
    }
    // 2 lies outside the window of 3.9 to 4.1 around the target, so the speed only converges and
    // is compared with a tolerance.
    EXPECT_NEAR(mover->speed(), 2.0f, 0.02f);
    EXPECT_NEAR(mover->animationBlend(), 4.0f, 0.01f);

    for (int i = 0; i < 90; ++i) {
        mover->Move({1.0f, 0.0f}, 4.0f, true);
        world.Frames(1);
    }
    // With the full stick the speed enters the window and is set to the target, so it can be
    // compared exactly.
    EXPECT_EQ(mover->speed(), 4.0f);
    EXPECT_NEAR(rigidbody->velocity().x, 4.0f, 0.05f);
}

TEST_F(RigidbodyMoverTest, CapsuleGravityAndCollisionSwitches) {
    world.Floor();
    Spawn({0, 0.05f, 0});
    // A radius of 0.6 doesn't fit a height of 1, so it is limited to half the height, 0.5.
    mover->SetCapsuleSize(1.0f, 0.6f);
    EXPECT_FLOAT_EQ(mover->GetCapsuleRadius(), 0.5f);
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 1.0f);
    mover->ResetCapsuleSize();
    EXPECT_FLOAT_EQ(mover->GetCapsuleHeight(), 2.0f);
    mover->DisableGravity();
    EXPECT_FALSE(rigidbody->useGravity());
    // With gravity off the whole vector becomes the velocity, its y included.
    mover->Move(Vector3{1, 9, 0});
    EXPECT_EQ(rigidbody->velocity(), (Vector3{1, 9, 0}));
    mover->EnableGravity();
    // With gravity on the y of the vector is ignored and the body keeps its own: 9 from the move
    // before, not 4.
    mover->Move(Vector3{2, 4, 0});
    EXPECT_EQ(rigidbody->velocity(), (Vector3{2, 9, 0}));
    mover->DisableCollision();
    EXPECT_FALSE(mover->gameObject().GetComponent<engine::CapsuleCollider>()->enabled());
}

// Root motion is a distance, and turning it into a velocity divides by the frame time. A time
// scale of 0 makes that time 0, so the division would give infinity or NaN; the velocity must stay
// as it was.
TEST_F(RigidbodyMoverTest, NoVelocityIsMadeOfAZeroFrameTime) {
    world.Floor();
    Spawn({0, 0.05f, 0});
    world.Seconds(0.3);
    // Set after the body has settled and before time stops, so the final comparison has a known
    // value.
    rigidbody->SetVelocity({1, 0, 2});
    mover->ApplyRootMotion(Vector3::One(), false);
    world.engine.time().SetTimeScale(0.0f);
    world.Frames(1);
    mover->OnAnimatorMove();  // as an animator would call it in a paused frame
    const Vector3 velocity = rigidbody->velocity();
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z));
    EXPECT_EQ(velocity, (Vector3{1, 0, 2}));
}

}  // namespace
}  // namespace Vellotrix::testing
