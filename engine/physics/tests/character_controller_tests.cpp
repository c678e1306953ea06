// The capsule character controller on small courses: steps, slopes, ceilings, walls, doorways,
// and its flags, grounding, velocity, disabled state, triggers and ignored pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/tests/physics_scene.h"

namespace engine::physics_test {
namespace {

// Walking along +z at 5 m/s, pressed down at 5 m/s as a grounded character is.
constexpr Vector3 kWalk{0, -5, 5};
// Equals the controller's default skin width, which the bad settings test checks as 0.05.
// Characters are mostly placed this far above the ground, so they start at their resting height,
// and the expected stopping places count on the same gap.
constexpr float kSkin = 0.05f;

// Writes the set flags in the fixed order Sides, Above, Below, and trims the last space, so Below
// together with Sides gives "Sides Below". Expected texts must use this order; no flag at all
// gives "None".
std::string FlagText(CollisionFlags flags) {
    std::string text;
    if (HasFlag(flags, CollisionFlags::Sides)) text += "Sides ";
    if (HasFlag(flags, CollisionFlags::Above)) text += "Above ";
    if (HasFlag(flags, CollisionFlags::Below)) text += "Below ";
    return text.empty() ? "None" : text.substr(0, text.size() - 1);
}

// One row of the course table: what is built on the floor, the capsule that walks it, and where it
// has to end up.
struct CourseCase {
    std::string name;
    std::function<void(PhysicsScene&)> build;
    float height;  // of the capsule; its radius is 0.3 unless said
    float radius;
    // Where the character stands after two seconds, and the flags of its last move.
    float minZ;
    // An unhindered walk covers 5 m/s * 2 s = 10 m, hence 9.99 to 10.01. Ranges are wider where
    // the round front meets an edge: the 0.5 m doorway has edges at x = 0.25 either side, and a
    // centre kept 0.35 away from them stops sqrt(0.35^2 - 0.25^2) = 0.245 short of z = 1, at about
    // 0.755.
    float maxZ;
    // Height of the capsule's lowest point, compared within 0.02.
    float feetY;
    std::string flags;
};

// Walks one capsule per row straight at an obstacle that begins at z = 1, and checks the final
// place and the flags together. Rows come in pairs around a limit: 0.3 m is climbed and 0.4 m is
// not, 30 degrees is walked and 60 is not, so a change to the default step offset or slope limit
// can show up here.
TEST(CharacterController, Courses) {
    // For the height at the end of the 30 degree slope. At z = 10 the character is 9 m along,
    // where the surface is 9 * 0.577 = 5.196 high. The end sphere's centre is 0.35 / cos 30 =
    // 0.404 above that and the feet 0.3 below the centre, which gives about 5.300.
    const float tan30 = std::tan(30.0f * math::kDeg2Rad);
    const std::vector<CourseCase> cases = {
        {"open floor", [](PhysicsScene&) {}, 2, 0.3f, 9.99f, 10.01f, kSkin, "Below"},
        // Onto the 2 m long step, then down off its far end.
        {"a 0.3 m step is climbed", [](PhysicsScene& s) { s.Step(0.3f, 1); }, 2, 0.3f, 9.99f, 10.01f, kSkin, "Below"},
        {"a 0.4 m step stops it", [](PhysicsScene& s) { s.Step(0.4f, 1); }, 2, 0.3f, 1 - 0.3f - kSkin, 0.7f, kSkin,
         "Sides Below"},
        {"a 30 degree slope is walked up", [](PhysicsScene& s) { s.Slope(30, 1); }, 2, 0.3f, 9.99f, 10.01f,
         // The end sphere keeps a skin width off the slope along its normal.
         9.0f * tan30 + (0.3f + kSkin) / std::cos(30.0f * math::kDeg2Rad) - 0.3f, "Below"},
        {"a 60 degree slope is a wall", [](PhysicsScene& s) { s.Slope(60, 1); }, 2, 0.3f, 0.6f, 0.9f, kSkin,
         "Sides Below"},
        {"a wall", [](PhysicsScene& s) { s.Wall(1); }, 2, 0.3f, 1 - 0.3f - kSkin - 1e-3f, 1 - 0.3f - kSkin + 1e-3f,
         kSkin, "Sides Below"},
        {"a 1.5 m ceiling stops a standing character", [](PhysicsScene& s) { s.Ceiling(1.5f, 1); }, 2, 0.3f, 0.5f, 0.7f,
         kSkin, "Sides Below"},
        {"a 1.5 m ceiling lets a crouching one pass", [](PhysicsScene& s) { s.Ceiling(1.5f, 1); }, 1.2f, 0.3f, 9.99f,
         10.01f, kSkin, "Below"},
        {"a 0.6 m ceiling stops a crouching one", [](PhysicsScene& s) { s.Ceiling(0.6f, 1); }, 1.2f, 0.3f, 0.5f, 0.7f,
         kSkin, "Sides Below"},
        {"a 0.6 m ceiling lets a crawling one pass", [](PhysicsScene& s) { s.Ceiling(0.6f, 1); }, 0.5f, 0.2f, 9.99f,
         10.01f, kSkin, "Below"},
        {"a 1 m doorway under a 2.2 m lintel lets it through", [](PhysicsScene& s) { s.Doorway(1.0f, 2.2f, 1); }, 2,
         0.3f, 9.99f, 10.01f, kSkin, "Below"},
        {"a 0.5 m doorway stops it", [](PhysicsScene& s) { s.Doorway(0.5f, 2.2f, 1); }, 2, 0.3f, 0.7f, 0.85f, kSkin,
         "Sides Below"},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so no obstacle or character carries over to the next.
        PhysicsScene scene;
        scene.Floor();
        c.build(scene);
        CharacterController& character = scene.Character({0, kSkin, 0});
        character.SetHeight(c.height);
        character.SetRadius(c.radius);
        // Half the height puts the bottom of the capsule at the object's origin, so the
        // transform's position can be read as the feet below.
        character.SetCenter({0, c.height * 0.5f, 0});
        const CollisionFlags flags = scene.Walk(character, kWalk, 2.0f);
        const Vector3 feet = character.transform().position();
        EXPECT_GE(feet.z, c.minZ);
        EXPECT_LE(feet.z, c.maxZ);
        EXPECT_NEAR(feet.y, c.feetY, 0.02f);
        EXPECT_NEAR(feet.x, 0.0f, 0.01f);
        EXPECT_EQ(FlagText(flags), c.flags);
    }
}

// Courses only sees the character after it has come down from the step again; this stops halfway.
// The step runs from z = 1 to z = 3, and 0.4 s at 5 m/s ends at z = 2.
TEST(CharacterController, StandsOnTheStepItClimbsASkinWidthAboveIt) {
    PhysicsScene scene;
    scene.Floor();
    scene.Step(0.3f, 1);
    CharacterController& character = scene.Character({0, kSkin, 0});
    scene.Walk(character, kWalk, 0.4f);  // 2 m: on the step now
    EXPECT_NEAR(character.transform().position().y, 0.3f + kSkin, 1e-3f);
    EXPECT_TRUE(character.isGrounded());
}

TEST(CharacterController, JumpingIntoACeilingStopsBelowItWithAbove) {
    PhysicsScene scene;
    scene.Floor();
    scene.Ceiling(2.6f, -2);  // 0.55 m above the head
    CharacterController& character = scene.Character({0, kSkin, 0});
    scene.Run(1);
    // A single upward move with no downward part, so the flags hold the ceiling alone.
    const CollisionFlags flags = character.Move({0, 1, 0});
    EXPECT_EQ(FlagText(flags), "Above");
    // The ceiling at 2.6 less the 2 m capsule leaves 0.6, and the skin takes 0.05 of that. The
    // feet end at 0.55, so only 0.5 of the 1 m asked for is moved.
    EXPECT_NEAR(character.transform().position().y, 0.6f - kSkin, 1e-3f);
    EXPECT_FALSE(character.isGrounded());
}

// The wall takes the z part of the motion and must leave the x part: unhindered, one second would
// give x = 3 and z = 4. The bound of 2.5 on x leaves room for a small loss while sliding.
TEST(CharacterController, SlidesAlongAWallItMeetsAtAnAngle) {
    PhysicsScene scene;
    scene.Floor();
    scene.Wall(1);
    CharacterController& character = scene.Character({0, kSkin, 0});
    const CollisionFlags flags = scene.Walk(character, {3, -5, 4}, 1.0f);
    const Vector3 feet = character.transform().position();
    EXPECT_EQ(FlagText(flags), "Sides Below");
    EXPECT_NEAR(feet.z, 1 - 0.3f - kSkin, 1e-3f);
    EXPECT_GT(feet.x, 2.5f) << "the sideways part carries on along the wall";
}

// Follows one character through four states in turn: a move before any frame, walking on a ledge,
// falling off it, and pushing against a wall. Each stage starts where the last one ended, so their
// order matters.
TEST(CharacterController, GroundedAndVelocityComeFromTheLastMove) {
    PhysicsScene scene;
    scene.Floor();
    scene.Box("Ledge", {0, 1, 1}, {4, 2, 6});  // top at 2, its far edge at z = 4
    CharacterController& character = scene.Character({0, 2 + kSkin, 0});
    // Before the first frame the frame time is 0: the character moves, its velocity is 0.
    character.Move({0, 0, 0.1f});
    EXPECT_EQ(character.velocity(), Vector3::Zero());
    EXPECT_NEAR(character.transform().position().z, 0.1f, 1e-4f);

    scene.Walk(character, kWalk, 0.2f);
    EXPECT_TRUE(character.isGrounded());
    EXPECT_NEAR(character.velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(character.velocity().y, 0.0f, 1e-3f) << "the push into the ground is not motion";

    // From about z = 1.1 this goes 5 m further, past the edge at z = 4. The drop is long enough
    // that the character is still falling at the end, so the downward speed is now real motion.
    scene.Walk(character, kWalk, 1.0f);  // off the far edge of the ledge
    EXPECT_FALSE(character.isGrounded());
    EXPECT_NEAR(character.velocity().y, -5.0f, 1e-3f);

    // Into a wall: what was really moved, not what was asked for.
    scene.Wall(character.transform().position().z + 0.3f + kSkin + 0.05f);
    // Only 0.05 m of the 0.5 m asked for is free before the skin meets the wall. It is used up
    // before the last move, which therefore covers nothing. There is no downward part, so Below
    // must be absent.
    scene.Walk(character, {0, 0, 5}, 0.1f);
    EXPECT_NEAR(character.velocity().z, 0.0f, 1e-3f);
    EXPECT_EQ(character.collisionFlags(), CollisionFlags::Sides);
}

TEST(CharacterController, NothingMovesWhileDisabledButTeleportsWork) {
    PhysicsScene scene;
    scene.Floor();
    CharacterController& character = scene.Character({0, kSkin, 0});
    scene.Walk(character, kWalk, 0.2f);
    const Vector3 before = character.transform().position();
    character.SetEnabled(false);
    // Created after the first walk, so the warning found below comes from the disabled Move.
    CapturingLogSink log;
    EXPECT_EQ(character.Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_EQ(character.transform().position(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled character controller"));
    // A disabled controller blocks nothing, and its object can be placed anywhere.
    EXPECT_FALSE(
        scene.world.CheckSphere(before + Vector3{0, 1, 0}, 0.1f, kAllLayers, QueryTriggerInteraction::Collide));
    // Placed while disabled, then walked 1 m from there: z = 6 and x = 5 show that the enabled
    // controller starts from the new transform and not from where it was switched off.
    character.transform().SetPosition({5, kSkin, 5});
    character.SetEnabled(true);
    scene.Walk(character, kWalk, 0.2f);
    EXPECT_NEAR(character.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(character.transform().position().z, 6.0f, 1e-3f);
}

TEST(CharacterController, IsPushedOutOfWhatAppearsInsideIt) {
    PhysicsScene scene;
    scene.Floor();
    CharacterController& character = scene.Character({0, kSkin, 0});
    scene.Run(1);
    // A crate lands with its near face 0.1 into the character's front.
    const float crateFace = 0.3f - 0.1f;
    // The crate is 1 m deep, so its centre lies half a metre behind the face at z = 0.2, while the
    // capsule's front is at 0.3.
    scene.Box("Crate", {0, 0.5f, crateFace + 0.5f}, {1, 1, 1});
    // Asks for no sideways motion, so any change in z comes from the push out of the crate. The
    // character has to back off to z = 0.2 - 0.3 - 0.05 = -0.15.
    character.Move({0, -0.1f, 0});
    const float gap = crateFace - (character.transform().position().z + 0.3f);
    EXPECT_NEAR(gap, kSkin, 1e-3f);
    EXPECT_TRUE(character.isGrounded());
}

TEST(CharacterController, PassesThroughTriggersWhichStillSeeIt) {
    PhysicsScene scene;
    scene.Floor();
    // Spans z = 1.5 to 2.5, right across the path. As a solid box it would stop the character; as
    // a trigger it must let it reach z = 5.
    GameObject& zone = scene.Box("Zone", {0, 1, 2}, {4, 2, 1});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    class Counter final : public Component {
    public:
        using Component::Component;
        // Counts controllers only, so another kind of collider entering the zone cannot make up
        // the expected one.
        void OnTriggerEnter(Collider& other) override { entered += other.kind() == ColliderKind::Controller ? 1 : 0; }
        int entered = 0;
    };
    Counter& counter = zone.AddComponent<Counter>();
    CharacterController& character = scene.Character({0, kSkin, 0});
    scene.Walk(character, kWalk, 1.0f);
    EXPECT_NEAR(character.transform().position().z, 5.0f, 1e-3f);
    // One enter for the whole passage, although the character overlaps the zone over many steps.
    EXPECT_EQ(counter.entered, 1);
}

// The door fills the 1 m doorway exactly, so the only way past is to have the pair or the layers
// ignored. Each setUp runs once the door and the character exist and before the walk.
TEST(CharacterController, HonoursIgnoredPairsAndTheLayerMatrix) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, CharacterController&, Collider& door)> setUp;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"a door blocks", [](PhysicsScene&, CharacterController&, Collider&) {}, false},
        {"its own door, ignored, lets it through",
         [](PhysicsScene& s, CharacterController& c, Collider& door) { s.world.IgnoreCollision(c, door); }, true},
        {"the pair ignored, then not again",
         [](PhysicsScene& s, CharacterController& c, Collider& door) {
             s.world.IgnoreCollision(c, door);
             // Takes back the line above, so the door has to block again.
             s.world.IgnoreCollision(c, door, false);
         },
         false},
        {"a door hidden and shown again stays ignored",
         [](PhysicsScene& s, CharacterController& c, Collider& door) {
             s.world.IgnoreCollision(c, door);
             // Hiding the object disables its collider; the ignored pair has to outlast that.
             door.gameObject().SetActive(false);
             door.gameObject().SetActive(true);
         },
         true},
        {"the door's layer ignored by the character's",
         [](PhysicsScene& s, CharacterController& c, Collider& door) {
             door.gameObject().SetLayer(9);
             c.gameObject().SetLayer(8);
             s.world.IgnoreLayerCollision(8, 9);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        scene.Floor();
        scene.Doorway(1.0f, 2.2f, 1);
        Collider& door = *scene.Box("Door", {0, 1.1f, 1.25f}, {1.0f, 2.2f, 0.2f}).GetComponent<Collider>();
        CharacterController& character = scene.Character({0, kSkin, 0});
        c.setUp(scene, character, door);
        scene.Walk(character, kWalk, 1.0f);
        // A blocked character stops near z = 0.8, the door's face at 1.15 less 0.3 and the skin,
        // while a free one reaches 5. The bound of 2 tells the two apart.
        EXPECT_EQ(character.transform().position().z > 2.0f, c.passes);
        // Queries still see the door whatever the pair says.
        EXPECT_TRUE(scene.world.Raycast({0, 1, -1}, {0, 0, 1}, 10, LayerBit(door.gameObject().layer()),
                                        QueryTriggerInteraction::Ignore));
    }
}

// Each obstacle is one that stops the character in Courses. The same character is changed in place
// and walks again, which shows that a new setting works on later moves and not just at creation.
TEST(CharacterController, SettingsChangeAtRunTime) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&)> build;
        std::function<void(CharacterController&)> change;
    };
    const std::vector<Case> cases = {
        {"a higher step offset climbs the 0.4 m step", [](PhysicsScene& s) { s.Step(0.4f, 1); },
         [](CharacterController& c) { c.SetStepOffset(0.45f); }},
        {"a higher slope limit climbs the 60 degree slope", [](PhysicsScene& s) { s.Slope(60, 1); },
         [](CharacterController& c) { c.SetSlopeLimit(65); }},
        {"a lower capsule passes under the 1.5 m ceiling", [](PhysicsScene& s) { s.Ceiling(1.5f, 1); },
         [](CharacterController& c) {
             c.SetHeight(1.2f);
             // The centre has to come down with the height. A 1.2 m capsule still centred at 1
             // would reach from 0.4 to 1.6 and hit the 1.5 m ceiling.
             c.SetCenter({0, 0.6f, 0});
         }},
        {"a thinner capsule passes the 0.5 m doorway", [](PhysicsScene& s) { s.Doorway(0.5f, 2.2f, 1); },
         [](CharacterController& c) { c.SetRadius(0.2f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        scene.Floor();
        c.build(scene);
        CharacterController& character = scene.Character({0, kSkin, 0});
        scene.Walk(character, kWalk, 0.6f);
        // Ends the whole test if the character was not blocked, because the second walk would then
        // prove nothing about the setting.
        ASSERT_LT(character.transform().position().z, 1.0f) << "blocked at first";
        c.change(character);
        scene.Walk(character, kWalk, 0.6f);
        EXPECT_GT(character.transform().position().z, 1.5f);
    }
}

TEST(CharacterController, OtherCharactersBlockButItsOwnPartsDoNot) {
    PhysicsScene scene;
    scene.Floor();
    CharacterController& character = scene.Character({0, kSkin, 0});
    // A hit box on the character itself, sticking out in front.
    GameObject& hand = scene.Box("Hand", {0, 1, 0.4f}, {0.2f, 0.2f, 0.4f});
    // Parenting makes the box part of the character. It reaches to z = 0.6, well beyond the
    // capsule's front at 0.3, so a controller that collided with its own parts would be held up by
    // it.
    hand.transform().SetParent(&character.transform());
    CharacterController& other = scene.Character({0, kSkin, 2});
    scene.Walk(character, kWalk, 1.0f);
    // Two radii of 0.3 and one skin width lie between the centres, which gives 1.35; the hand in
    // front adds nothing.
    EXPECT_NEAR(character.transform().position().z, 2 - 0.6f - kSkin, 1e-3f);
    EXPECT_NEAR(other.transform().position().z, 2.0f, 1e-6f) << "it is not pushed";
}

TEST(CharacterController, ALevelMeshIsBothFloorAndWall) {
    // One mesh collider: a floor at y = 0 and a wall across z = 1. The character starts touching
    // the floor, so the mesh overlaps it from the first move; the wall must still stop it.
    PhysicsScene scene;
    // The floor triangles are wound so that their cross product points up. Those of the wall point
    // towards +z, away from the character, so the wall has to stop it from the other side as well.
    scene.Mesh("Level", Vector3::Zero(),
               {{-5, 0, -5},
                {-5, 0, 5},
                {5, 0, 5},
                {-5, 0, -5},
                {5, 0, 5},
                {5, 0, -5},
                {-5, 0, 1},
                {5, 0, 1},
                {5, 3, 1},
                {-5, 0, 1},
                {5, 3, 1},
                {-5, 3, 1}});
    CharacterController& character = scene.Character({0, 0, 0});
    const CollisionFlags flags = scene.Walk(character, kWalk, 0.5f);
    EXPECT_EQ(FlagText(flags), "Sides Below");
    EXPECT_NEAR(character.transform().position().z, 1 - 0.3f - kSkin, 1e-3f);
    // Starting at 0 instead of a skin width up, the feet may stay there or be lifted by the skin;
    // both pass.
    EXPECT_NEAR(character.transform().position().y, 0.0f, kSkin + 1e-3f);
}

// Radius, height and skin width are refused with an error each and keep their defaults. The slope
// limit is treated differently: 200 is cut to 180 with a warning, which makes three errors and one
// warning.
TEST(CharacterController, BadSettingsAreRefusedWithALogLine) {
    PhysicsScene scene;
    CharacterController& character = scene.Character();
    CapturingLogSink log;
    character.SetRadius(-1);
    character.SetHeight(std::nanf(""));
    character.SetSkinWidth(-0.1f);
    character.SetSlopeLimit(200);
    EXPECT_EQ(character.radius(), 0.3f);
    EXPECT_EQ(character.height(), 2.0f);
    EXPECT_EQ(character.skinWidth(), 0.05f);
    EXPECT_EQ(character.slopeLimit(), 180.0f);
    EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 3u);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 1u);
    // Comes after the log lines are counted, so anything it logs does not affect those counts. A
    // NaN must not reach the transform, where it would spoil later positions.
    EXPECT_EQ(character.Move({std::nanf(""), 0, 0}), CollisionFlags::None);
    EXPECT_EQ(character.transform().position(), Vector3::Zero());
}

}  // namespace
}  // namespace engine::physics_test
