// Ledge markers: grab points, their choice and the marker objects that pin a hang to its ledge;
// and the climb IK that puts the hands on the ledge and the feet on the wall.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/render/mesh_renderer.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/ledge.h"
#include "game/character/traversal/tests/climb_test_world.h"

namespace Vellotrix::Climbing::testing {
namespace {

using engine::AvatarIKGoal;
using engine::Vector3;

// The first half settles the order by distance, with points 0.3 m and 0.1 m away. The table then
// isolates the facing rule, which can turn a point down even when the ledge has no other to offer,
// so a caller must expect null from a ledge that does have points.
TEST(LedgeGrabPoints, TheNearestPointIsChosenUnlessAFarOneFacesLikeTheNormal) {
    engine::Engine engine;
    auto& ledge = engine.CreateGameObject("Ledge").AddComponent<Ledge>();
    EXPECT_EQ(ledge.GetClosestPoint({0, 0, 0}), nullptr) << "no grab points";

    const Vector3 out{0, 0, -1};
    engine::GameObject& far = AddGrabPoint(ledge, {0.3f, 0, 0}, out);
    engine::GameObject& near = AddGrabPoint(ledge, {-0.1f, 0, 0}, out);
    EXPECT_EQ(ledge.GetClosestPoint({0, 0, 0}), &near.transform());
    EXPECT_EQ(ledge.GetClosestPoint({0, 0, 0}, out), &near.transform()) << "near ones are taken whatever they face";

    struct Case {
        const char* what;
        float distance;
        bool limit;
        Vector3 normal;
        bool found;
    };
    // A normal with a dot product of 0.8 with the point's forward.
    const Vector3 alike{0.6f, 0, -0.8f};
    // The first row is the refused one: 0.4 m away, not a limit, dot product 0.8. The others
    // change one thing each, and any of these is enough to have the point accepted: no normal, the
    // limit flag, a distance of 0.25 m, or a normal turned round to a dot product of -1.
    const Case cases[] = {
        {"far, facing alike", 0.4f, false, alike, false},
        {"far, no normal", 0.4f, false, Vector3::Zero(), true},
        {"far, a limit", 0.4f, true, alike, true},
        {"at 0.25 m, facing alike", 0.25f, false, alike, true},
        {"far, facing away", 0.4f, false, Vector3{0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ledge for each row keeps the points of earlier rows out of the search, so the
        // answer is either this one point or null.
        auto& single = engine.CreateGameObject("Single").AddComponent<Ledge>();
        engine::GameObject& point = AddGrabPoint(single, {c.distance, 0, 0}, out, c.limit);
        EXPECT_EQ(single.GetClosestPoint({0, 0, 0}, c.normal), c.found ? &point.transform() : nullptr);
    }

    // With the point at 0.1 m gone the query falls back to the one at 0.3 m. No normal is passed,
    // so the facing rule cannot turn that one down for its distance.
    engine.Destroy(near);
    engine.StepSeconds(0.02);
    EXPECT_EQ(ledge.GetClosestPoint({0, 0, 0}), &far.transform()) << "a destroyed point is passed over";
}

TEST(LedgeGrabPoints, AnInvisibleLedgeHidesItsMeshesAndOneMayKeepItsRotation) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Ledge");
    auto& mesh = engine.CreateGameObject("Mesh", &object.transform()).AddComponent<engine::MeshRenderer>();
    engine.RegisterTemplate("HiddenLedge", [](engine::GameObject& root) {
        // The options are set before the component wakes, as level data would have them.
        engine::GameObject& child = root.engine().CreateGameObject("Mesh", &root.transform());
        child.AddComponent<engine::MeshRenderer>();
        auto& ledge = root.AddComponent<Ledge>();
        ledge.invisible = true;
        ledge.alwaysKeepRotation = true;
    });
    engine::GameObject* hidden = engine.Instantiate("HiddenLedge");
    ASSERT_NE(hidden, nullptr);
    // The plain ledge keeps its default options and serves as the control: its child mesh must
    // stay enabled while the template's is switched off. The mesh is already a child by now, as it
    // is in the template before the ledge is added.
    object.AddComponent<Ledge>();
    EXPECT_TRUE(mesh.enabled());
    EXPECT_FALSE(hidden->transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>()->enabled());
    // Turned 30 degrees from outside, the ledge must be back at the identity rotation after one
    // short step; the tolerance is a thousandth of a degree.
    hidden->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    engine.StepSeconds(0.02);
    EXPECT_NEAR(engine::Quaternion::Angle(hidden->transform().rotation(), engine::Quaternion::Identity()), 0.0f, 1e-3f);
}

// Builds the ledge first, then drops the player in at y = 3.2 - 1.9 = 1.3 and runs 0.6 s for the
// catch to happen. The constructor does not check that it did; a test learns that from Climbing().
struct HangingRig {
    // Hanging from a thin wall (braced) or a bar (free).
    explicit HangingRig(bool wall) {
        ledge = wall ? &world.Wall(3.0f) : &world.Bar(3.0f);
        world.Player({0.0f, 3.2f - 1.9f, 1.6f});
        world.Seconds(0.6);
    }
    engine::Animator& animator() { return *world.player->GetComponent<engine::Animator>(); }
    ClimbIK& ik() { return *world.player->GetComponent<ClimbIK>(); }
    // The hanging clip without its curves, so that the test sets the hands' grip itself.
    void TakeOverTheCurves() {
        // No curve writes these parameters any more, so a value given with SetFloat stays put over
        // the frames that follow. The states name no motion either, which is why the hands have to
        // be placed by the code below.
        animator().SetController(engine::ParseAnimatorController(nlohmann::json::parse(R"({
            "parameters": [{"name": "HangWeight", "type": "float"}, {"name": "LeftHand", "type": "float"},
                           {"name": "RightHand", "type": "float"}, {"name": "HandHorOffset", "type": "float"},
                           {"name": "FootIK", "type": "float"}, {"name": "Horizontal", "type": "float"},
                           {"name": "Vertical", "type": "float"}],
            "layers": [{"name": "Base", "ikPass": true, "defaultState": "Climb.Brace Idle",
                        "states": [{"name": "Climb.Brace Idle", "loop": true}, {"name": "Climb.Start Climb"}]}]})"),
                                                                  "curveless"));
        // Hands up at the ledge, where a hanging clip holds them.
        for (const auto bone : {engine::HumanBodyBones::LeftHand, engine::HumanBodyBones::RightHand})
            if (engine::Transform* hand = animator().GetBoneTransform(bone)) {
                const Vector3 at = hand->position();
                // Keeps the spread of the hands in x and puts them 0.05 m under the 3 m ledge top
                // and 0.2 m in front of the wall face at z = 2. That gap lets a test tell a hand
                // on the ledge from one that follows the animation.
                hand->SetPosition({at.x, 2.95f, 1.8f});
            }
        world.Frames(1);
    }
    // In the player's own space sideways is x whichever way the body faces, so an inward pull of
    // the left hand shows up as a plain increase in x.
    Vector3 Local(Vector3 world_) const { return world.player->transform().InverseTransformPoint(world_); }
    ClimbWorld world;
    engine::BoxCollider* ledge = nullptr;
};

// Where the animation has the hands and feet during the IK pass: the body reaches for the goals
// only after it, so the bones read then are the animation's.
class AnimatedLimbs final : public engine::Component {
public:
    using Component::Component;
    // Overwrites the whole record on each IK pass, so readers get the latest frame. At least one
    // frame has to run after the component is added: until then, and for a goal whose bone is
    // missing, the entry stays at the origin.
    void OnAnimatorIK(int) override {
        auto& animator = *gameObject().GetComponent<engine::Animator>();
        for (int g = 0; g < engine::kIKGoalCount; ++g)
            if (const engine::Transform* bone = animator.GetBoneTransform(engine::BoneOf(static_cast<AvatarIKGoal>(g))))
                at[static_cast<std::size_t>(g)] = bone->position();
    }
    Vector3 of(AvatarIKGoal goal) const { return at[static_cast<std::size_t>(goal)]; }
    std::array<Vector3, engine::kIKGoalCount> at{};
};

TEST(ClimbIKTest, TheHangingBodyPutsItsHandsOnTheLedgeAndItsFeetTowardsTheWall) {
    HangingRig rig(true);
    ASSERT_TRUE(rig.world.Climbing());
    const AnimatedLimbs& animated = rig.world.player->AddComponent<AnimatedLimbs>();
    rig.world.Seconds(0.5);
    engine::Animator& animator = rig.animator();
    for (const AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        SCOPED_TRACE(std::string(engine::HumanBodyBoneName(engine::BoneOf(goal))));
        const float weight = animator.GetIKPositionWeight(goal);
        // The body should end up between the animated limb and its goal by the goal's weight: with
        // the two 0.4 m apart and a weight of 0.25, the bone belongs 0.1 m from the animated
        // place.
        const Vector3 expected = Vector3::Lerp(animated.of(goal), animator.GetIKPosition(goal), weight);
        const Vector3 bone = animator.GetBoneTransform(engine::BoneOf(goal))->position();
        EXPECT_NEAR(Vector3::Distance(bone, expected), 0.0f, 0.02f) << "weight " << weight;
    }
    // The blend above would also hold with every weight at zero, so the hands are checked against
    // the ledge itself as well.
    for (const auto hand : {engine::HumanBodyBones::LeftHand, engine::HumanBodyBones::RightHand}) {
        const Vector3 at = animator.GetBoneTransform(hand)->position();
        EXPECT_NEAR(at.y, 3.0f, 0.03f) << engine::HumanBodyBoneName(hand) << " on the ledge top";
        EXPECT_NEAR(at.z, 2.0f, 0.05f) << engine::HumanBodyBoneName(hand) << " at the wall's face";
    }
}

TEST(ClimbIKTest, AHandHoldsTheLedgeAsFirmlyAsItsCurveSays) {
    HangingRig rig(true);
    ASSERT_TRUE(rig.world.Climbing());
    rig.TakeOverTheCurves();
    engine::Animator& animator = rig.animator();
    const AnimatedLimbs& animatedLimbs = rig.world.player->AddComponent<AnimatedLimbs>();
    EXPECT_NEAR(rig.ik().weightIK(), 1.0f, 1e-4f) << "faded in by now";

    // Opposite grips in the same frame show that the two hands are weighted independently. With
    // the offset at 0 the loose hand gets the full 0.2 m pull.
    animator.SetFloat("LeftHand", 0.0f);
    animator.SetFloat("RightHand", 1.0f);
    animator.SetFloat("HandHorOffset", 0.0f);
    rig.world.Frames(1);
    // The left hand follows the animation, pulled 0.2 m inwards; the right sits on the ledge.
    const engine::Transform* leftBone = animator.GetBoneTransform(engine::HumanBodyBones::LeftHand);
    ASSERT_NE(leftBone, nullptr);
    const Vector3 left = rig.Local(animator.GetIKPosition(AvatarIKGoal::LeftHand));
    const Vector3 animated = rig.Local(animatedLimbs.of(AvatarIKGoal::LeftHand));
    EXPECT_NEAR(left.x, animated.x + 0.2f, 1e-3f);
    EXPECT_NEAR(left.y, animated.y, 1e-3f);
    const Vector3 right = animator.GetIKPosition(AvatarIKGoal::RightHand);
    EXPECT_NEAR(right.y, 3.0f, 0.02f) << "on the ledge top";
    EXPECT_NEAR(right.z, 2.0f, 0.02f) << "at the wall's face";
    EXPECT_NEAR(animator.GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f, 1e-4f);

    // Only the offset changes here; the left grip is still 0. One frame is enough, so the offset
    // acts at once and is not faded in.
    animator.SetFloat("HandHorOffset", 1.0f);
    rig.world.Frames(1);
    EXPECT_NEAR(rig.Local(animator.GetIKPosition(AvatarIKGoal::LeftHand)).x,
                rig.Local(animatedLimbs.of(AvatarIKGoal::LeftHand)).x, 1e-3f) << "no inward pull";
}

TEST(ClimbIKTest, AJumpTargetTakesAHandInATenthOfASecondAndOnLedgeBringsItBack) {
    HangingRig rig(true);
    rig.TakeOverTheCurves();
    engine::Animator& animator = rig.animator();
    // Full grip on the ledge curve matters for the second half: once the jump weight is back at 0,
    // this is what returns the hand to the ledge top at y = 3.
    animator.SetFloat("LeftHand", 1.0f);
    // Half a metre above the ledge top and 1.5 m to the side, so a hand held by the ledge cannot
    // match it by chance.
    const Vector3 target{1.5f, 3.5f, 2.0f};
    rig.ik().SetLeftHandJumpEffector(target);
    rig.world.Seconds(0.1);
    // One frame beyond the tenth of a second, so the goal is read from an IK pass that ran with
    // the finished weight.
    rig.world.Frames(1);
    EXPECT_NEAR(rig.ik().leftHandIKWeight(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(animator.GetIKPosition(AvatarIKGoal::LeftHand), target), 0.0f, 1e-3f);
    rig.ik().SetLeftHandIKTarget(TargetHandIK::OnLedge);
    rig.world.Seconds(0.1);
    rig.world.Frames(1);
    EXPECT_NEAR(rig.ik().leftHandIKWeight(), 0.0f, 1e-4f);
    EXPECT_NEAR(animator.GetIKPosition(AvatarIKGoal::LeftHand).y, 3.0f, 0.02f);
}

TEST(ClimbIKTest, TheFeetFollowTheWallOnlyWhileBraced) {
    for (const bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "braced" : "hanging free");
        HangingRig rig(wall);
        // Both hangs get the same controller, the same state and the same FootIK of 1, so the
        // difference in weight can come only from the kind of hang.
        rig.TakeOverTheCurves();
        rig.animator().SetFloat("FootIK", 1.0f);
        rig.world.Seconds(0.5);
        const float weight = rig.animator().GetIKPositionWeight(AvatarIKGoal::RightFoot);
        EXPECT_NEAR(weight, wall ? 1.0f : 0.0f, 0.02f);
        if (wall) {
            EXPECT_NE(rig.ik().rightFootDelta(), 0.0f) << "the feet move to the wall";
        }
    }
}

TEST(ClimbIKTest, NoGoalIsSetSwitchedOffOrOnceTheClimbIsOver) {
    HangingRig rig(true);
    // This test keeps the original controller and its curves. The weight has to be exactly 0, not
    // merely small, which also catches a weight left standing from an earlier frame.
    rig.ik().applyIK = false;
    rig.world.Frames(2);
    EXPECT_EQ(rig.animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    rig.ik().applyIK = true;
    rig.world.Frames(1);
    EXPECT_GT(rig.animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
    // Disabling the collider ends the hang while the ledge object still exists, so the markers are
    // not lost with it as they are when a ledge is destroyed.
    rig.ledge->SetEnabled(false);
    rig.world.Seconds(0.3);
    ASSERT_FALSE(rig.world.Climbing());
    EXPECT_EQ(rig.animator().GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
}

TEST(ClimbMarkers, MarkersLostWithTheirLedgeAreMadeAgainAndNeverReached) {
    ClimbWorld world;
    engine::BoxCollider& bar = world.Bar(3.0f);
    world.Player({0.0f, 3.2f - 1.9f, 1.6f});
    world.Seconds(0.5);
    ASSERT_TRUE(world.Climbing());
    // This reference is good only while the bar lives, because the marker is the bar's child and
    // goes with it. The check at the end therefore asks ClimbHit() again.
    engine::Transform& hit = world.climb->ClimbHit();
    ASSERT_EQ(hit.parent(), &bar.transform()) << "the grab point rides on the ledge";
    EXPECT_EQ(world.climb->CharTarget().parent(), &bar.transform());

    world.engine.Destroy(bar.gameObject());
    world.Seconds(0.3);  // the markers went with the bar; the hang lets go
    EXPECT_FALSE(world.Climbing());
    EXPECT_NE(world.engine.Find(Abilities::ClimbAbility::kClimbHitName), nullptr);
    EXPECT_NE(world.engine.Find(Abilities::ClimbAbility::kCharTargetName), nullptr);

    engine::BoxCollider& next = world.Bar(3.0f, 2.0f);
    // The hands start 0.2 m above the new bar's height, and half a second is allowed for the
    // catch.
    world.PlaceHandsAt({0.0f, 3.2f, 1.7f});
    world.Seconds(0.5);
    EXPECT_TRUE(world.Climbing()) << "a new ledge is caught with new markers";
    EXPECT_EQ(world.climb->ClimbHit().parent(), &next.transform());
}

}  // namespace
}  // namespace Vellotrix::Climbing::testing
