// Two-bone reaching on a small limb of three bones (0.3 m and 0.25 m, hanging straight down from
// the origin): the end lands on targets in reach, stretches along the line to one out of reach,
// folds as far as it goes for one too near, and the middle joint keeps its side of the line, or
// takes the hint's when the limb was straight. The bones always keep their lengths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/transform.h"
#include "game/character/core/limb_reach.h"

namespace Vellotrix::testing {
namespace {

using engine::Vector3;

constexpr float kUpper = 0.3f;
constexpr float kLower = 0.25f;

struct LimbRig {
    explicit LimbRig(Vector3 middleOffset = {0.0f, -kUpper, 0.0f}) {
        upper = &engine.CreateGameObject("Upper").transform();
        middle = &engine.CreateGameObject("Middle", upper).transform();
        end = &engine.CreateGameObject("End", middle).transform();
        middle->SetLocalPosition(middleOffset);
        end->SetLocalPosition({0.0f, -kLower, 0.0f});
    }
    engine::Engine engine;
    engine::Transform* upper = nullptr;
    engine::Transform* middle = nullptr;
    engine::Transform* end = nullptr;
};

TEST(LimbReach, TheEndLandsOnTheTargetOrAsNearAsTheLimbLets) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expected;  // where the end lands
    };
    const std::vector<Case> cases = {
        {"in front, in reach", {0.0f, -0.3f, 0.3f}, {0.0f, -0.3f, 0.3f}},
        {"up and to the side", {0.2f, 0.2f, 0.1f}, {0.2f, 0.2f, 0.1f}},
        {"just short of full stretch", {0.0f, -0.54f, 0.0f}, {0.0f, -0.54f, 0.0f}},
        {"out of reach: stretched along the line", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, kUpper + kLower}},
        {"too near: folded as far as it goes", {0.0f, -0.01f, 0.0f}, {0.0f, -(kUpper - kLower), 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LimbRig rig;
        Vellotrix::Abilities::ReachWithLimb(*rig.upper, *rig.middle, *rig.end, c.target, Vector3::Forward());
        EXPECT_NEAR(Vector3::Distance(rig.end->position(), c.expected), 0.0f, 2e-3f)
            << "at " << rig.end->position().x << ", " << rig.end->position().y << ", " << rig.end->position().z;
        EXPECT_NEAR(Vector3::Distance(rig.upper->position(), rig.middle->position()), kUpper, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(rig.middle->position(), rig.end->position()), kLower, 1e-4f);
        EXPECT_EQ(rig.upper->position(), Vector3::Zero()) << "the root stays where it is";
    }
}

TEST(LimbReach, TheMiddleJointKeepsItsSideOrTakesTheHintsWhenStraight) {
    // Straight, reaching down and a little in: the knee goes where the hint says.
    for (const float hint : {1.0f, -1.0f}) {
        LimbRig rig;
        Vellotrix::Abilities::ReachWithLimb(*rig.upper, *rig.middle, *rig.end, {0.0f, -0.4f, 0.0f}, {0.0f, 0.0f, hint});
        EXPECT_GT(rig.middle->position().z * hint, 0.05f) << "hint " << hint;
        EXPECT_NEAR(Vector3::Distance(rig.end->position(), {0.0f, -0.4f, 0.0f}), 0.0f, 2e-3f);
    }
    // Already bent backwards: it stays bent backwards whatever the hint.
    LimbRig bent({0.0f, -0.28f, -0.1f});
    Vellotrix::Abilities::ReachWithLimb(*bent.upper, *bent.middle, *bent.end, {0.0f, -0.4f, 0.05f}, Vector3::Forward());
    EXPECT_LT(bent.middle->position().z, 0.0f);
    EXPECT_NEAR(Vector3::Distance(bent.end->position(), {0.0f, -0.4f, 0.05f}), 0.0f, 2e-3f);
}

TEST(LimbReach, ALimbWithABoneOfNoLengthOrATargetOnItsRootIsLeftAlone) {
    LimbRig rig({0.0f, 0.0f, 0.0f});
    const Vector3 before = rig.end->position();
    Vellotrix::Abilities::ReachWithLimb(*rig.upper, *rig.middle, *rig.end, {0.1f, 0.1f, 0.1f}, Vector3::Forward());
    EXPECT_EQ(rig.end->position(), before);
    LimbRig straight;
    Vellotrix::Abilities::ReachWithLimb(*straight.upper, *straight.middle, *straight.end, Vector3::Zero(), Vector3::Forward());
    EXPECT_EQ(straight.end->position(), Vector3(0.0f, -kUpper - kLower, 0.0f));
}

}  // namespace
}  // namespace Vellotrix::testing
