// Rigid bodies at the fixed step: gravity per body and for the world, kinematic on and off,
// frozen rotation, forces, contacts under the layer matrix, and poses written back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/physics/tests/physics_scene.h"

namespace engine::physics_test {
namespace {

// Height after n fixed steps of a free fall from rest (velocity first, then position).
float FallenHeight(float start, float gravity, int steps) {
    // Step k moves the body by gravity * kStep * kStep * k, and 1 + 2 + ... + n is n(n+1)/2, so
    // this is the exact stepped sum rather than the continuous half g t squared. With a step of
    // 0.02 s, 25 steps at -9.81 from 10 give 10 - 9.81 * 0.0004 * 325 = 8.725.
    return start + gravity * kStep * kStep * static_cast<float>(steps * (steps + 1)) * 0.5f;
}

// The radius is 0.5, so a ball resting on a floor whose top is at y = 0 has its centre at 0.5; the
// landing tests rely on that.
Rigidbody& Ball(PhysicsScene& scene, Vector3 position, const std::string& name = "Ball") {
    return scene.Sphere(name, position, 0.5f).AddComponent<Rigidbody>();
}

TEST(Rigidbody, GravityPerBodyAndForTheWorld) {
    // Both hooks run between steps, so a change made in one acts from the next step on. expectedY
    // is the height after all 25 steps.
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, Rigidbody&)> before;  // before the 25 steps
        std::function<void(PhysicsScene&, Rigidbody&)> midway;  // after 10 of them
        float expectedY;
    };
    const float g = -9.81f;
    const std::vector<Case> cases = {
        {"falls", [](PhysicsScene&, Rigidbody&) {}, [](PhysicsScene&, Rigidbody&) {}, FallenHeight(10, g, 25)},
        {"gravity off stays put", [](PhysicsScene&, Rigidbody& b) { b.SetUseGravity(false); },
         [](PhysicsScene&, Rigidbody&) {}, 10.0f},
        {"gravity off midway keeps falling at the speed it had", [](PhysicsScene&, Rigidbody&) {},
         [](PhysicsScene&, Rigidbody& b) { b.SetUseGravity(false); },
         FallenHeight(10, g, 10) + g * kStep * 10 * kStep * 15},
        {"the world's gravity set before",
         [](PhysicsScene& s, Rigidbody&) {
             s.world.SetGravity({0, -2, 0});
         },
         [](PhysicsScene&, Rigidbody&) {}, FallenHeight(10, -2, 25)},
        {"the world's gravity turned off midway reaches bodies already falling", [](PhysicsScene&, Rigidbody&) {},
         [](PhysicsScene& s, Rigidbody&) { s.world.SetGravity(Vector3::Zero()); },
         FallenHeight(10, g, 10) + g * kStep * 10 * kStep * 15},
        {"a body without gravity ignores the world's",
         [](PhysicsScene& s, Rigidbody& b) {
             b.SetUseGravity(false);
             s.world.SetGravity({0, -20, 0});
         },
         [](PhysicsScene&, Rigidbody&) {}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one case's world gravity out of the next.
        PhysicsScene scene;
        Rigidbody& ball = Ball(scene, {0, 10, 0});
        c.before(scene, ball);
        scene.Run(10);
        // Ten steps have brought the speed to -9.81 * 0.02 * 10 = -1.962 m/s. With gravity gone
        // from here, the other 15 steps cover 0.3 s at that speed, from 9.784 down to about 9.196.
        c.midway(scene, ball);
        scene.Run(15);
        EXPECT_NEAR(ball.transform().position().y, c.expectedY, 1e-3f);
    }
}

TEST(Rigidbody, ANewWorldGravityWakesBodiesAtRest) {
    PhysicsScene scene;
    scene.Floor();
    Rigidbody& ball = Ball(scene, {0, 0.5f, 0});
    scene.Run(250);  // five seconds on the floor: long enough to fall asleep
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // Gravity now points up, so a woken ball rises 5 * 0.0004 * 325 = 0.65 in 25 steps, to about
    // 1.15. One left asleep would stay at 0.5 and miss the bound of 1.0.
    scene.world.SetGravity({0, 5, 0});
    scene.Run(25);
    EXPECT_GT(ball.transform().position().y, 1.0f);
}

TEST(Rigidbody, LandsOnStaticCollidersUnlessTheirPairIsIgnored) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, Collider& floor, Collider& ball)> setUp;
        bool landed;
    };
    const std::vector<Case> cases = {
        {"lands", [](PhysicsScene&, Collider&, Collider&) {}, true},
        {"layers ignored",
         [](PhysicsScene& s, Collider& floor, Collider& ball) {
             floor.gameObject().SetLayer(2);
             ball.gameObject().SetLayer(7);
             // The layers are given ball first, while the collider pairs below are given floor
             // first.
             s.world.IgnoreLayerCollision(7, 2);
         },
         false},
        {"pair ignored", [](PhysicsScene& s, Collider& floor, Collider& ball) { s.world.IgnoreCollision(floor, ball); },
         false},
        {"pair ignored and restored",
         [](PhysicsScene& s, Collider& floor, Collider& ball) {
             s.world.IgnoreCollision(floor, ball);
             // Passing false lifts the ignore set just above, so the ball must land as if it had
             // never been set.
             s.world.IgnoreCollision(floor, ball, false);
         },
         true},
        {"floor is a trigger", [](PhysicsScene&, Collider& floor, Collider&) { floor.SetIsTrigger(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        Collider& floor = *scene.Floor().GetComponent<Collider>();
        Rigidbody& ball = Ball(scene, {0, 2, 0});
        // The set-up runs before the first step, while the ball is still 1.5 above its resting
        // height, so no contact exists yet when a pair is ignored.
        c.setUp(scene, floor, *ball.gameObject().GetComponent<Collider>());
        // Two seconds is ample for both outcomes: the ball reaches the floor after about 28 steps,
        // and without a floor it would be near y = -17.8.
        scene.Run(100);
        const float y = ball.transform().position().y;
        if (c.landed) {
            EXPECT_NEAR(y, 0.5f, 0.05f);
        } else {
            EXPECT_LT(y, -5.0f);
        }
    }
}

TEST(Rigidbody, LandsOnAFloorThatStoodAndMovedBeforeAnyBodyCame) {
    // Static colliders join the simulation only once there is a body to simulate: a floor made
    // and moved long before must be met where it stands now.
    PhysicsScene scene;
    GameObject& floor = scene.Floor();
    scene.Run(30);
    // The floor's top goes from 0 to -1, so the ball must rest at -0.5. Meeting the floor at its
    // old place would leave it at 0.5.
    floor.transform().SetPosition(floor.transform().position() + Vector3{0, -1, 0});
    scene.Run(30);
    Rigidbody& ball = Ball(scene, {0, 1, 0});
    scene.Run(100);
    EXPECT_NEAR(ball.transform().position().y, -0.5f, 0.05f);
}

TEST(Rigidbody, KinematicOnAndOff) {
    PhysicsScene scene;
    Rigidbody& ball = Ball(scene, {0, 10, 0});
    ball.SetIsKinematic(true);
    scene.Run(10);
    EXPECT_EQ(ball.transform().position().y, 10.0f) << "kinematic bodies ignore gravity";
    // It follows its transform, and queries see it there at once.
    ball.transform().SetPosition({3, 10, 0});
    // No step runs between the move and this query, so the query itself has to pick up the new
    // transform.
    EXPECT_TRUE(scene.world.CheckSphere({3, 10, 0}, 0.1f, kAllLayers, QueryTriggerInteraction::Ignore));
    scene.Run(1);
    EXPECT_EQ(ball.transform().position(), (Vector3{3, 10, 0}));
    // Off again: it falls from rest.
    ball.SetIsKinematic(false);
    // Twenty steps from rest take the ball from 10 to about 9.176, at -3.924 m/s. Any vertical
    // speed left over from the kinematic phase would show in both checks.
    scene.Run(20);
    EXPECT_NEAR(ball.transform().position().y, FallenHeight(10, -9.81f, 20), 1e-3f);
    EXPECT_NEAR(ball.velocity().y, -9.81f * kStep * 20, 1e-3f);
    // And on: it stops where it is.
    ball.SetIsKinematic(true);
    // Read after the switch, so the exact comparison below catches even one step of leftover
    // motion.
    const float held = ball.transform().position().y;
    scene.Run(10);
    EXPECT_EQ(ball.transform().position().y, held);
    EXPECT_EQ(ball.velocity(), Vector3::Zero());
}

TEST(Rigidbody, AKinematicBodyPushesDynamicOnes) {
    PhysicsScene scene;
    scene.Floor();
    Rigidbody& ball = Ball(scene, {0, 0.5f, 0});
    GameObject& pusher = scene.Box("Pusher", {0, 0.5f, -2}, {1, 1, 1});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    for (int i = 0; i < 50; ++i) {
        // One small move per step gives the pusher a speed the contact can pass on. Its front face
        // starts at z = -1.5 and the ball's back is at -0.5, so they meet after about 25 steps;
        // the face ends at 0.5, which puts the ball's centre at 1.0 or beyond.
        pusher.transform().Translate({0, 0, 0.04f});  // 2 m/s
        scene.Run(1);
    }
    EXPECT_GT(ball.transform().position().z, 0.5f);
    EXPECT_GT(ball.velocity().z, 0.5f);
}

TEST(Rigidbody, AKinematicBodyThatMovedAloneStartsPushingFromWhereItIs) {
    // With no dynamic body the world is not simulated; when one comes, the kinematic body's push
    // comes from its motion since then, not from where it was when simulation last ran.
    PhysicsScene scene;
    scene.Floor();
    GameObject& pusher = scene.Box("Pusher", {0, 0.5f, -4}, {1, 1, 1});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    scene.Run(1);
    for (int i = 0; i < 50; ++i) {
        pusher.transform().Translate({0, 0, 0.04f});  // 2 m/s, alone
        scene.Run(1);
    }
    // The pusher's face is now at z = -1.5 and the ball's back at -1.3, so they start apart and
    // touch after about 5 of the 25 steps.
    Rigidbody& ball = Ball(scene, {0, 0.5f, -0.8f});
    for (int i = 0; i < 25; ++i) {
        pusher.transform().Translate({0, 0, 0.04f});
        scene.Run(1);
    }
    EXPECT_GT(ball.velocity().z, 0.5f) << "pushed";
    // A push measured from the pose before the lone run would cover about 2 m in one 0.02 s step,
    // some 100 m/s, far over this bound.
    EXPECT_LT(ball.velocity().z, 4.0f) << "at about the pusher's speed, not thrown by its old pose";
}

TEST(Rigidbody, ForcesByMode) {
    // Force and Acceleration are spread over the step, Impulse and VelocityChange act at once;
    // only Force and Impulse divide by mass. For a mass of 2 the rows give 0.1, 0.2, 1.5 and 3
    // m/s.
    struct Case {
        ForceMode mode;
        float mass;
        float push;
        float velocityAfterOneStep;
    };
    const std::vector<Case> cases = {
        {ForceMode::Force, 2, 10, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 2, 10, 10.0f * kStep},
        {ForceMode::Impulse, 2, 3, 1.5f},
        {ForceMode::VelocityChange, 2, 3, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsScene scene;
        Rigidbody& ball = Ball(scene, Vector3::Zero());
        ball.SetUseGravity(false);
        ball.SetMass(c.mass);
        scene.Run(1);
        ball.AddForce({c.push, 0, 0}, c.mode);
        scene.Run(1);
        EXPECT_NEAR(ball.velocity().x, c.velocityAfterOneStep, 1e-4f);
        // No new force is added before this step. If the last one were kept, the Force row would
        // read 0.2 instead of 0.1.
        scene.Run(1);
        EXPECT_NEAR(ball.velocity().x, c.velocityAfterOneStep, 1e-4f) << "a force lasts one step";
    }
}

TEST(Rigidbody, FrozenRotationKeepsItsOrientation) {
    // The unfrozen run is the control: it shows that the same spin does turn the crate, so the
    // frozen result means something.
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        PhysicsScene scene;
        GameObject& crate = scene.Box("Crate", Vector3::Zero(), {1, 1, 1});
        Rigidbody& body = crate.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetFreezeRotation(frozen);
        body.SetAngularVelocity({0, 3, 0});
        scene.Run(10);
        // The angle is in degrees. Ten steps at 3 rad/s make 0.6 rad, about 34 degrees, so the
        // bound of 20 leaves room for some damping.
        const float turned = Quaternion::Angle(crate.transform().rotation(), Quaternion::Identity());
        if (frozen) {
            EXPECT_NEAR(turned, 0.0f, 1e-3f);
        } else {
            EXPECT_GT(turned, 20.0f);
        }
    }
}

TEST(Rigidbody, PosesAreWrittenBackAndTeleportsHonoured) {
    PhysicsScene scene;
    GameObject& crate = scene.engine.CreateGameObject("Crate");
    crate.transform().SetPosition({0, 10, 0});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    // A part on a child, offset sideways: it moves with the body and queries see it there.
    GameObject& part = scene.Box("Part", {2, 10, 0}, {1, 1, 1});
    // The body already exists when the part is parented, so the collider has to find its new body
    // at this point. The part keeps its world position, which is why its height can be compared
    // directly with the crate's.
    part.transform().SetParent(&crate.transform());
    EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), &body);
    scene.Run(25);
    const float y = FallenHeight(10, -9.81f, 25);
    EXPECT_NEAR(crate.transform().position().y, y, 1e-3f);
    EXPECT_NEAR(part.transform().position().y, y, 1e-3f);
    // The ray comes down at x = 2, where the part is the one collider this test makes; the crate
    // has none of its own.
    EXPECT_TRUE(scene.world.Raycast({2, 20, 0}, {0, -1, 0}, 30, kAllLayers, QueryTriggerInteraction::Ignore));
    // Set by code between steps: a teleport that keeps the velocity.
    const float speed = body.velocity().y;
    // The speed is about -4.905 m/s here, so one more step ends near 49.898. Had the teleport
    // cleared the velocity, it would end near 49.996, well outside the tolerance.
    crate.transform().SetPosition({0, 50, 0});
    scene.Run(1);
    EXPECT_NEAR(crate.transform().position().y, 50 + (speed - 9.81f * kStep) * kStep, 1e-3f);
}

TEST(Rigidbody, BadSettingsAreRefusedWithALogLine) {
    PhysicsScene scene;
    Rigidbody& ball = Ball(scene, Vector3::Zero());
    // The sink has to exist before the bad calls, since the test counts the lines they log.
    CapturingLogSink log;
    ball.SetMass(0);
    ball.SetMass(-3);
    ball.SetDrag(std::nanf(""));
    ball.SetVelocity({std::nanf(""), 0, 0});
    // The getters must still show the values the body started with. NaN never equals anything, so
    // a stored NaN would fail these checks too.
    EXPECT_EQ(ball.mass(), 1.0f);
    EXPECT_EQ(ball.drag(), 0.0f);
    EXPECT_EQ(ball.velocity(), Vector3::Zero());
    // One line for each refused call: two masses, one drag and one velocity.
    EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 4u);
}

}  // namespace
}  // namespace engine::physics_test
