// The follow camera: behind the camera target along its rotation, pulled in by walls on the real
// physics and eased back out, the overview while there is no player, the player learnt again
// when it is re-created, and still while the game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/kernel/engine.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "game/character/controls/camera_target_follow.h"
#include "game/character/controls/follow_camera.h"
#include "game/character/core/cs_player_controller.h"
#include "game/core/observer.h"

namespace Vellotrix::Components {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Height of the camera target over the body's origin, and so the height of the point the camera
// looks from in the expected positions.
constexpr float kTargetHeight = 1.375f;
// Sixty steps make one second, so Frames(120) covers two seconds of easing.
constexpr double kFrame = 1.0 / 60.0;
const Vector3 kOverviewPosition{0, 60, -62};

class FollowCameraTest : public ::testing::Test {
protected:
    // The overview pose is set and its rotation recorded before the follow camera is added, so the
    // tests compare against the pose the component found, not one it has already changed.
    FollowCameraTest() {
        // Older than the player, as the scene's camera is.
        engine::GameObject& object = engine.CreateGameObject("Main Camera");
        object.transform().SetPosition(kOverviewPosition);
        object.transform().LookAt({0, 0, -4});
        overviewRotation = object.transform().rotation();
        camera = &object.AddComponent<FollowCamera>();
    }

    // A player the way the character template makes one: tagged "Player", an input controller
    // turning a child camera target that follows the body at a world offset.
    Controller::CSPlayerController& MakePlayer(Vector3 at) {
        engine::GameObject& body = engine.CreateGameObject("Player");
        body.SetTag("Player");
        body.SetLayer(9);
        body.transform().SetPosition(at);
        auto& controller = body.AddComponent<Controller::CSPlayerController>();
        engine::GameObject& target = engine.CreateGameObject("PlayerCameraRoot", &body.transform());
        target.transform().SetLocalPosition({0, kTargetHeight, 0});
        target.AddComponent<CameraTargetFollow>();
        // The target is handed over last, once it is placed and has its follow component. A
        // "Player" object without this step leaves the camera at its overview.
        controller.SetCameraTarget(&target);
        return controller;
    }

    // The collider's own centre is zero, so `centre` is the middle of the box in the world. A
    // thickness of 0.2 at z -1.6 thus spans -1.7 to -1.5.
    engine::GameObject& Wall(Vector3 centre, Vector3 size, int layer = 0, bool trigger = false) {
        engine::GameObject& wall = engine.CreateGameObject("Wall");
        wall.SetLayer(layer);
        wall.transform().SetPosition(centre);
        wall.AddComponent<engine::BoxCollider>(Vector3::Zero(), size).SetIsTrigger(trigger);
        return wall;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepSeconds(kFrame);
    }
    Vector3 position() const { return camera->transform().position(); }

    // Two unit quaternions have a dot product of the cosine of half the angle between them, so
    // 0.9999 allows a turn of about 1.6 degrees. Opposite signs of the same rotation would fail
    // here.
    void ExpectOverview() const {
        EXPECT_FALSE(camera->following());
        EXPECT_LT(Vector3::Distance(position(), kOverviewPosition), 1e-4f);
        EXPECT_GT(Quaternion::Dot(camera->transform().rotation(), overviewRotation), 0.9999f);
    }

    engine::Engine engine;
    // Borrowed from its game object, which the engine owns. No test destroys the camera, so the
    // pointer holds for the whole test.
    FollowCamera* camera = nullptr;
    Quaternion overviewRotation;
};

// Yaw and pitch are in degrees, with positive pitch looking down. The stream operator makes a
// failing case print its name.
struct PoseCase {
    const char* name;
    float yaw;
    float pitch;
    friend std::ostream& operator<<(std::ostream& os, const PoseCase& c) { return os << c.name; }
};

class FollowCameraPose : public FollowCameraTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(FollowCameraPose, SitsBehindTheTargetAlongItsRotation) {
    const PoseCase& c = GetParam();
    Controller::CSPlayerController& controller = MakePlayer({3, 0, -2});
    controller.SetCameraAngles(c.yaw, c.pitch);
    // The controller turns the target after the camera has placed itself: one frame later.
    Frames(2);

    // The offset from the target is split along the target's own axes, so one set of expectations
    // serves every yaw and pitch. With yaw 90, "behind" is towards negative x, yet the forward
    // component is still minus the distance.
    const Vector3 pivot = Vector3{3, 0, -2} + Vector3{0, kTargetHeight, 0};
    const Quaternion turn = Quaternion::Euler(c.pitch, c.yaw, 0);
    const Vector3 forward = turn * Vector3::Forward();
    const Vector3 right = turn * Vector3::Right();
    const Vector3 fromPivot = position() - pivot;
    // No wall is built here, so the camera must reach its full distance. Any obstacle on the path
    // would shorten it and break the two offsets below.
    EXPECT_TRUE(camera->following());
    EXPECT_NEAR(Vector3::Dot(fromPivot, forward), -camera->distance, 1e-3f) << "behind, at its distance";
    EXPECT_NEAR(Vector3::Dot(fromPivot, right), camera->shoulderOffset, 1e-3f) << "over the right shoulder";
    // Looking down lifts the camera over the target; looking up lowers it.
    EXPECT_NEAR(fromPivot.y, camera->distance * std::sin(c.pitch * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_GT(Vector3::Dot(camera->transform().rotation() * Vector3::Forward(), forward), 0.9999f)
        << "looks the way the target looks";
}

INSTANTIATE_TEST_SUITE_P(Angles, FollowCameraPose,
                         ::testing::Values(PoseCase{"Level", 0, 0}, PoseCase{"TurnedRight", 90, 0},
                                           PoseCase{"TurnedBack", 180, 0}, PoseCase{"LookingDown", 30, 45},
                                           PoseCase{"LookingUpALittle", -60, -10}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FollowCameraTest, TheCameraFollowsTheWalkingPlayer) {
    Controller::CSPlayerController& controller = MakePlayer({0, 0, 0});
    // Two frames settle the rotation. After the move one frame is enough, because the body keeps
    // its rotation and only the target's position changes.
    Frames(2);
    controller.transform().SetPosition({5, 0, 7});
    Frames(1);
    // Yaw is zero, so right is +x and forward is +z: the shoulder offset adds to x and the
    // distance is taken from z.
    EXPECT_NEAR(position().x, 5 + camera->shoulderOffset, 1e-3f);
    EXPECT_NEAR(position().z, 7 - camera->distance, 1e-3f);
}

// `pullsIn` tells whether a wall with this layer and trigger flag must shorten the camera's
// distance.
struct WallCase {
    const char* name;
    int layer;
    bool trigger;
    bool pullsIn;
    friend std::ostream& operator<<(std::ostream& os, const WallCase& c) { return os << c.name; }
};

class FollowCameraWall : public FollowCameraTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(FollowCameraWall, ObstaclesPullTheCameraIn) {
    const WallCase& c = GetParam();
    // Without the shoulder offset the camera sits straight behind the target on the z axis, so its
    // z is simply minus its distance and the wall is met head-on.
    camera->shoulderOffset = 0.0f;
    MakePlayer({0, 0, 0});
    // 0.2 m thick, its near face 1.5 m behind the target.
    Wall({0, kTargetHeight, -1.6f}, {6, 6, 0.2f}, c.layer, c.trigger);
    Frames(2);
    // The camera stops one collision radius short of the wall's near face at 1.5. The wall stands
    // in the same place in every case, so a search that ignored layers or counted triggers would
    // fail the last two.
    const float expected = c.pullsIn ? 1.5f - camera->collisionRadius : camera->distance;
    EXPECT_NEAR(camera->currentDistance(), expected, 0.02f);
    EXPECT_NEAR(position().z, -expected, 0.02f);
    if (c.pullsIn) {
        // The distance check alone has a tolerance; this one rules out a camera that ends up in or
        // behind the wall.
        EXPECT_GT(position().z, -1.5f) << "the camera stays on the player's side of the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, FollowCameraWall,
                         ::testing::Values(WallCase{"ObstacleLayer", 0, false, true},
                                           WallCase{"OtherLayer", 5, false, false},
                                           WallCase{"Trigger", 0, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Pulling in may happen at once, but the way back takes time. After three frames, 0.05 s, the
// distance must have grown yet still be more than 0.1 short of full, and two seconds later it must
// have arrived.
TEST_F(FollowCameraTest, EasesBackOutOnceTheWayIsClear) {
    camera->shoulderOffset = 0.0f;
    MakePlayer({0, 0, 0});
    engine::GameObject& wall = Wall({0, kTargetHeight, -1.6f}, {6, 6, 0.2f});
    Frames(2);
    const float pulledIn = camera->currentDistance();
    // A destroyed object goes at the end of a frame, so the first of the next three frames may
    // still meet the wall.
    engine.Destroy(wall);
    Frames(3);
    EXPECT_GT(camera->currentDistance(), pulledIn);
    EXPECT_LT(camera->currentDistance(), camera->distance - 0.1f) << "not in one jump";
    Frames(120);
    EXPECT_NEAR(camera->currentDistance(), camera->distance, 1e-3f);
}

// With pitch -30 the camera drops by half its distance below the target. From 1.375 it would pass
// under the ground once the distance exceeded 2.75.
TEST_F(FollowCameraTest, LowPitchIntoTheGroundIsPulledIn) {
    camera->shoulderOffset = 0.0f;
    Controller::CSPlayerController& controller = MakePlayer({0, 0, 0});
    Wall({0, -0.5f, 0}, {40, 1, 40});  // the ground
    controller.SetCameraAngles(0, -30);
    Frames(2);
    // The ground box is 1 m thick around y -0.5, so its top is at y 0 and the camera must stay
    // about one collision radius above that.
    EXPECT_GT(position().y, camera->collisionRadius - 0.01f) << "not under the ground";
    EXPECT_LT(camera->currentDistance(), camera->distance);
}

// Covers two ways of having nothing to follow: no tagged object at all, and a tagged one that
// offers no camera target.
TEST_F(FollowCameraTest, WithoutPlayerOrCameraTargetItKeepsTheOverview) {
    Frames(3);
    ExpectOverview();
    // The bases' scripted stand-in: tagged "Player" but with no camera target.
    engine::GameObject& standIn = engine.CreateGameObject("StandIn");
    standIn.SetTag("Player");
    Observer::Instance().Notify("PlayerInit");
    Frames(3);
    ExpectOverview();
}

struct RecreateCase {
    const char* name;
    bool announced;  // the game publishes "PlayerInit"; otherwise the camera has to look again
    friend std::ostream& operator<<(std::ostream& os, const RecreateCase& c) { return os << c.name; }
};

class FollowCameraRecreate : public FollowCameraTest, public ::testing::WithParamInterface<RecreateCase> {};

// There is a gap between the two players here, so the camera has to go back to the overview pose
// it started with before it picks up the second body.
TEST_P(FollowCameraRecreate, ARecreatedPlayerIsFollowedAgain) {
    Controller::CSPlayerController& first = MakePlayer({0, 0, 0});
    Frames(2);
    ASSERT_TRUE(camera->following());

    engine.Destroy(first.gameObject());
    Frames(2);
    ExpectOverview();

    Controller::CSPlayerController& second = MakePlayer({10, 0, 10});
    // In the silent case the camera has to find the new player by itself, within the same two
    // frames that the announced case gets.
    if (GetParam().announced) Observer::Instance().Notify("PlayerInit");
    Frames(2);
    // Comparing the targets proves that the camera holds the new body's object; the position then
    // proves that it moved there.
    EXPECT_EQ(camera->target(), second.CameraTarget());
    EXPECT_NEAR(position().z, 10 - camera->distance, 1e-3f);
}

// Unlike the test above there is no frame without a player, so a camera that waits for its target
// to vanish before looking again has to cope with an immediate successor.
TEST_P(FollowCameraRecreate, ARebirthInOneFrameMovesToTheNewBody) {
    Controller::CSPlayerController& first = MakePlayer({0, 0, 0});
    Frames(2);
    // The old body goes at the end of the frame that makes the new one.
    engine.Destroy(first.gameObject());
    // For the rest of this frame both bodies exist with the tag "Player". A lookup at the
    // announcement can meet the old one, and the camera must still end on the second.
    Controller::CSPlayerController& second = MakePlayer({-8, 0, 4});
    if (GetParam().announced) Observer::Instance().Notify("PlayerInit");
    Frames(2);
    EXPECT_EQ(camera->target(), second.CameraTarget());
    EXPECT_NEAR(position().x, -8 + camera->shoulderOffset, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Players, FollowCameraRecreate,
                         ::testing::Values(RecreateCase{"Announced", true}, RecreateCase{"FoundAgain", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The wall is removed just before the pause so that the camera is caught halfway through easing
// out. If easing went on while paused, the position would change even without the player moving.
TEST_F(FollowCameraTest, APausedGameLeavesTheCameraWhereItIs) {
    Controller::CSPlayerController& controller = MakePlayer({0, 0, 0});
    engine::GameObject& wall = Wall({0, kTargetHeight, -1.6f}, {6, 6, 0.2f});
    Frames(2);
    engine.Destroy(wall);
    Frames(2);  // easing back out
    const Vector3 before = position();
    const Quaternion turnedBefore = camera->transform().rotation();

    // The frames keep running at scale zero but no game time passes. The player is moved and
    // turned meanwhile, to give the camera something it must not react to.
    engine.time().SetTimeScale(0.0f);
    controller.transform().SetPosition({4, 0, 4});
    controller.SetCameraAngles(120, 20);
    Frames(5);
    // Compared exactly, since a paused camera is not written at all or is written with the same
    // values. A distance that is not finite would point to a division by the zero time step.
    EXPECT_EQ(position(), before);
    EXPECT_EQ(camera->transform().rotation(), turnedBefore);
    EXPECT_TRUE(std::isfinite(camera->currentDistance()));

    engine.time().SetTimeScale(1.0f);
    Frames(2);
    EXPECT_NE(position(), before);
    // The camera also sits to the side by its shoulder offset, so it can be slightly farther from
    // the target than its distance. The extra 0.5 leaves room for that.
    EXPECT_LT(Vector3::Distance(position(), {4, kTargetHeight, 4}), camera->distance + 0.5f) << "follows again";
}

}  // namespace
}  // namespace Vellotrix::Components
