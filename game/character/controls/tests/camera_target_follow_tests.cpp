// The camera target: detached when created, kept at a world offset that ignores the character's
// turn, on physics steps or after the frame's work, and gone with its character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/math/quaternion.h"
#include "game/character/controls/camera_target_follow.h"

namespace Vellotrix::Components {
namespace {

using Mode = CameraTargetFollow::UpdateMode;

// Three different values, one of them negative, so that swapped axes or a lost sign would show.
constexpr engine::Vector3 kOffset{0.5f, 1.6f, -0.2f};

class CameraTargetFollowTest : public ::testing::Test {
protected:
    // The target is placed under the character before the component is added, so the component
    // finds both a parent and an offset when it is created. With the character at (2, 0, 3) the
    // target starts at (2.5, 1.6, 2.8).
    CameraTargetFollow& MakeTarget(Mode mode) {
        character.transform().SetPosition({2, 0, 3});
        engine::GameObject& target = engine.CreateGameObject("CameraTarget", &character.transform());
        target.transform().SetLocalPosition(kOffset);
        return target.AddComponent<CameraTargetFollow>(mode);
    }

    // Declared before the character, because members are initialised in order and the character is
    // created by the engine.
    engine::Engine engine;
    engine::GameObject& character = engine.CreateGameObject("Player");
};

// No frame is stepped here, so detaching must be done by the time AddComponent returns.
TEST_F(CameraTargetFollowTest, DetachesAndRemembersItsOffset) {
    CameraTargetFollow& follow = MakeTarget(Mode::LateFrame);
    EXPECT_EQ(follow.transform().parent(), nullptr);
    EXPECT_EQ(follow.followed(), &character);
    EXPECT_EQ(follow.offset(), kOffset);
}

struct FollowCase {
    const char* name;
    Mode mode;
    float turnDegrees;
    double frameSeconds;
    bool follows;  // whether the frame moves the target
    // Lets the test framework print a case by its name.
    friend std::ostream& operator<<(std::ostream& os, const FollowCase& c) { return os << c.name; }
};

class CameraTargetFollowFrame : public CameraTargetFollowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraTargetFollowFrame, KeepsTheWorldOffset) {
    const FollowCase& c = GetParam();
    CameraTargetFollow& follow = MakeTarget(c.mode);
    // One frame first, so that the position taken as the old one is already settled.
    engine.StepSeconds(0.02);
    const engine::Vector3 before = follow.transform().position();

    // Position, turn and scale all change at once, but only the position may count. The expected
    // point is (-4, 1, 7) + (0.5, 1.6, -0.2) = (-3.5, 2.6, 6.8); an offset scaled by 3 would put x
    // at -2.5.
    character.transform().SetPosition({-4, 1, 7});
    character.transform().SetRotation(engine::Quaternion::Euler(0, c.turnDegrees, 0));
    character.transform().SetLocalScale({3, 3, 3});
    engine.StepSeconds(c.frameSeconds);
    // A case that should not follow is held to its old position, so a partial move fails too.
    const engine::Vector3 expected = c.follows ? engine::Vector3{-4, 1, 7} + kOffset : before;
    const engine::Vector3 now = follow.transform().position();
    EXPECT_NEAR(now.x, expected.x, 1e-5);
    EXPECT_NEAR(now.y, expected.y, 1e-5);
    EXPECT_NEAR(now.z, expected.z, 1e-5);
}

// The physics cases count on a 0.02 second frame containing a step and on a 0.01 second frame
// right after it containing none. The late-frame mode must follow in the short frame as well. The
// names become part of the test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraTargetFollowFrame,
    ::testing::Values(FollowCase{"LateFrameTurnedNinety", Mode::LateFrame, 90, 0.02, true},
                      FollowCase{"PhysicsStepTurnedNinety", Mode::PhysicsStep, 90, 0.02, true},
                      FollowCase{"PhysicsStepWaitsForAStep", Mode::PhysicsStep, 0, 0.01, false},
                      FollowCase{"LateFrameEveryFrame", Mode::LateFrame, 180, 0.01, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraTargetFollowTest, GoesWhenItsCharacterGoes) {
    CameraTargetFollow& follow = MakeTarget(Mode::LateFrame);
    // A handle is kept because the reference to the component must not be used once its object is
    // destroyed.
    const engine::Handle<engine::GameObject> target = follow.gameObject().handle();
    engine.StepSeconds(0.02);
    engine.Destroy(character);
    // Two frames leave room for the target to notice the loss in one and be removed by the next.
    engine.StepSeconds(0.02);
    engine.StepSeconds(0.02);
    EXPECT_FALSE(target);
}

// Having had no character from the start must not be taken for having lost one, which would
// destroy the object.
TEST_F(CameraTargetFollowTest, WithoutAParentItStaysPut) {
    engine::GameObject& loose = engine.CreateGameObject("Loose");
    loose.transform().SetPosition({1, 2, 3});
    loose.AddComponent<CameraTargetFollow>();
    engine.StepSeconds(0.02);
    EXPECT_EQ(loose.transform().position(), (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(loose.IsDestroyPending());
}

}  // namespace
}  // namespace Vellotrix::Components
