/*
 * Drives single agents over small baked meshes and checks what they report against distances
 * worked out by hand. A typical test builds an engine with a mesh, spawns an agent, gives it a
 * destination and advances simulated time, then compares position, velocity and remaining
 * distance. Planning is expected to be finished when SetDestination returns, while movement needs
 * engine steps. Refused calls are checked through a capturing log sink, which has to exist before
 * the call whose warning it should see. The last test replays a whole scene twice and compares the
 * positions exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/navigation/tests/nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::AddFloor;
using nav_test::AddWall;
using nav_test::FlatDistance;
using nav_test::kFrame;
using nav_test::RunSeconds;
using nav_test::RunUntil;
using nav_test::SpawnAgent;

// Sums the straight legs between neighbouring corners, giving 0 for fewer than two. The bent-path
// test uses it as an independent measure to hold remainingDistance against.
float CornersLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

// The path is a straight 12 m along x at 2 m/s, so one second leaves the agent at x = -4 with 10 m
// to go.
TEST(NavMeshAgent, WalksAtItsSpeedFacingItsMotionAndArrives) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-6.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    // No step has run since SetDestination, so these checks require the path to be ready as soon
    // as the call returns.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    EXPECT_NEAR(agent.remainingDistance(), 12.0f, 1e-3f);
    EXPECT_NEAR(agent.destination().x, 6.0f, 1e-4f);

    RunSeconds(*engine, 1.0);
    const Transform& transform = agent.transform();
    EXPECT_NEAR(transform.position().x, -4.0f, 0.01f);
    EXPECT_NEAR(agent.remainingDistance(), 10.0f, 0.01f);
    EXPECT_NEAR(agent.velocity().x, 2.0f, 1e-3f);
    // Motion is along +x, which is a yaw of 90 degrees here.
    EXPECT_NEAR(math::Yaw(transform.forward()), 90.0f, 0.01f);
    EXPECT_NEAR(transform.up().y, 1.0f, 1e-5f);  // yaw only

    // The comparison with zero is exact on purpose: the agent has to land on the end of its path,
    // not merely near it.
    EXPECT_TRUE(RunUntil(*engine, 10.0, [&] { return agent.remainingDistance() == 0.0f; }));
    EXPECT_NEAR(FlatDistance(transform.position(), {6.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
    // Velocity is read after one further step, because the step that arrives may itself have
    // covered ground.
    engine->StepSeconds(kFrame);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
    // Arriving does not drop the path, so hasPath alone cannot tell a walking agent from one that
    // has arrived.
    EXPECT_TRUE(agent.hasPath());
}

// A wall from z = -5 to z = 3 stands between the start and the target: the path bends around
// its end, and the remaining distance follows the bend.
TEST(NavMeshAgent, RemainingDistanceRunsAlongABentPath) {
    NavMeshBuildInput input = nav_test::OpenFloor();
    AddWall(input, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 3.0f});
    const auto engine = nav_test::EngineWithMesh(input);
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-3.0f, 0.0f, -3.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, -3.0f}));

    const std::vector<Vector3> corners = agent.pathCorners();
    // A straight path has only two corners, so three or more prove a bend. The assertion also
    // guards the access to corners[1] below.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_GT(corners[1].z, 3.0f);  // around the wall's end
    const float planned = agent.remainingDistance();
    EXPECT_NEAR(planned, CornersLength(corners), 1e-4f);
    // Two legs of about sqrt(3^2 + 6.5^2) each, plus the wall's thickness and the radius.
    EXPECT_NEAR(planned, 2.0f * std::sqrt(2.55f * 2.55f + 6.45f * 6.45f) + 0.9f, 0.3f);

    // At 2 m/s the agent covers 2, 4 and 6 m of a path of roughly 14.8 m. The first leg is about
    // 6.9 m long, so the bend itself is passed only in the run after this loop.
    for (int second = 1; second <= 3; ++second) {
        RunSeconds(*engine, 1.0);
        SCOPED_TRACE(second);
        EXPECT_NEAR(agent.remainingDistance(), planned - 2.0f * static_cast<float>(second), 0.02f);
        // The corner list has to shrink along with the walk: its length is compared with the
        // distance left now, not with the path as first planned.
        EXPECT_NEAR(agent.remainingDistance(), CornersLength(agent.pathCorners()), 1e-4f);
    }
    EXPECT_TRUE(RunUntil(*engine, 10.0, [&] { return agent.remainingDistance() == 0.0f; }));
    EXPECT_NEAR(FlatDistance(agent.transform().position(), {3.0f, 0.0f, -3.0f}), 0.0f, 1e-3f);
}

TEST(NavMeshAgent, StopsWhereTheRemainingDistanceReachesTheStoppingDistance) {
    // One stopping distance with the outcome expected for a walk from x = -4 to x = 4.
    struct Case {
        float stoppingDistance;
        float restX;       // where it comes to rest
        float remaining;   // what it reports there
    };
    // The last one is already close enough when it sets out, so it never moves.
    const std::vector<Case> cases = {{0.0f, 4.0f, 0.0f}, {1.5f, 2.5f, 1.5f}, {20.0f, -4.0f, 8.0f}};
    // Each case gets its own engine, so no agent or path carries over. A stopping distance of 1.5
    // gives rest at 4 - 1.5 = 2.5; one of 20 exceeds the whole 8 m, so all 8 m remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
        NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-4.0f, 0.0f, 0.0f}, 3.0f);
        agent.SetStoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
        // Five seconds at 3 m/s would cover 15 m, well over the 8 m path, so the agent has come to
        // rest by the time it is checked.
        RunSeconds(*engine, 5.0);
        EXPECT_NEAR(agent.transform().position().x, c.restX, 1e-3f);
        EXPECT_NEAR(agent.remainingDistance(), c.remaining, 1e-3f);
        // Exactly at the stopping distance, so "remaining <= stopping" holds on arrival.
        EXPECT_LE(agent.remainingDistance(), std::max(c.stoppingDistance, c.remaining));
        EXPECT_EQ(agent.velocity(), Vector3::Zero());
        EXPECT_TRUE(agent.hasPath());
    }
}

// The path is never planned again by the test; only the speed changes. From x = -8, a second at 2
// m/s reaches -6 and a second at 5 m/s reaches -1.
TEST(NavMeshAgent, SpeedChangesTakeEffectOnTheNextStep) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-8.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, 0.0f}));
    RunSeconds(*engine, 1.0);
    EXPECT_NEAR(agent.transform().position().x, -6.0f, 0.01f);
    agent.SetSpeed(5.0f);
    RunSeconds(*engine, 1.0);
    EXPECT_NEAR(agent.transform().position().x, -1.0f, 0.02f);
    EXPECT_NEAR(agent.velocity().Magnitude(), 5.0f, 1e-3f);
    // Zero is a valid speed that holds the agent in place, unlike the negative and NaN values
    // tried below.
    agent.SetSpeed(0.0f);
    RunSeconds(*engine, 0.5);
    EXPECT_NEAR(agent.transform().position().x, -1.0f, 0.02f);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());

    // The sink is created only now, so the count covers just the two refused speeds. Each gives
    // one warning and leaves the speed at 0.
    CapturingLogSink log;
    agent.SetSpeed(-1.0f);
    agent.SetSpeed(NAN);
    EXPECT_EQ(agent.speed(), 0.0f);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 2u);
}

// Stopping is a flag separate from the path: the path and its remaining distance must survive it
// unchanged.
TEST(NavMeshAgent, StoppedAgentKeepsItsPathAndResumesIt) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-4.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    RunSeconds(*engine, 1.0);
    agent.SetStopped(true);
    // Position and distance are saved for exact comparison, since a stopped agent may not drift
    // even slightly.
    const Vector3 held = agent.transform().position();
    const float remaining = agent.remainingDistance();
    RunSeconds(*engine, 1.0);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), remaining);
    // A new destination is planned while stopped, and still waits for the flag.
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 3.0f}));
    RunSeconds(*engine, 0.5);
    EXPECT_EQ(agent.transform().position(), held);
    // Clearing the flag is enough to set the agent off toward the destination it was given while
    // stopped.
    agent.SetStopped(false);
    EXPECT_TRUE(RunUntil(*engine, 10.0, [&] { return agent.remainingDistance() == 0.0f; }));
    EXPECT_NEAR(FlatDistance(agent.transform().position(), {4.0f, 0.0f, 3.0f}), 0.0f, 1e-3f);
}

// A warp replaces the position and forgets the destination, whereas a refused warp must change
// nothing.
TEST(NavMeshAgent, WarpMovesOntoTheMeshAndDropsThePath) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-4.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    RunSeconds(*engine, 0.5);

    // The point is 1 m above the floor, within the default snap distance of 2 m, so the agent
    // lands on the floor below it.
    ASSERT_TRUE(agent.Warp({3.0f, 1.0f, 5.0f}));
    EXPECT_NEAR(FlatDistance(agent.transform().position(), {3.0f, 0.0f, 5.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
    EXPECT_FALSE(agent.hasPath());
    // Time passes to show that no leftover path pulls the agent away from where it was put.
    RunSeconds(*engine, 0.5);
    EXPECT_NEAR(FlatDistance(agent.transform().position(), {3.0f, 0.0f, 5.0f}), 0.0f, 1e-4f);

    CapturingLogSink log;
    // At 30 m up the floor is far outside the snap distance, so the call fails and the agent keeps
    // its place.
    EXPECT_FALSE(agent.Warp({3.0f, 30.0f, 5.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot warp"));
    EXPECT_NEAR(FlatDistance(agent.transform().position(), {3.0f, 0.0f, 5.0f}), 0.0f, 1e-4f);
    ASSERT_TRUE(agent.SetDestination({-3.0f, 0.0f, 5.0f}));
    // The 6 m from x = 3 to x = -3 confirm that the new path starts at the warped position, and
    // that the failed warp did not take the agent off the mesh.
    EXPECT_NEAR(agent.remainingDistance(), 6.0f, 1e-3f);

    // ResetPath drops the path too, and the agent stays where it is.
    RunSeconds(*engine, 0.5);
    const Vector3 held = agent.transform().position();
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    RunSeconds(*engine, 0.5);
    EXPECT_EQ(agent.transform().position(), held);
    // Without a path the distance reads 0, the same as on arrival. Code that waits for 0 must
    // therefore check hasPath too if the path may be gone.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "remainingDistance has no path"));
}

// Moving the transform from outside is a teleport: the agent snaps there and plans again.
TEST(NavMeshAgent, TransformMovedFromOutsideSnapsAndReplans) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-4.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    // Writes the transform directly instead of calling Warp, so the agent can notice the move only
    // in its next step.
    agent.transform().SetPosition({0.0f, 0.5f, 4.0f});
    engine->StepSeconds(kFrame);
    // From (0, 0, 4) to (4, 0, 0) is sqrt(32), about 5.66 m. One frame of walking is taken off
    // because the same step that notices the teleport also plans again and moves.
    const float expected = std::sqrt(16.0f + 16.0f) - 2.0f * static_cast<float>(kFrame);
    EXPECT_NEAR(agent.remainingDistance(), expected, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
}

// A closed pen makes the target unreachable although it stands on the mesh, so SetDestination
// succeeds and the path is only partial.
TEST(NavMeshAgent, TargetBehindAWallGivesAPartialPathToTheNearestReachablePoint) {
    NavMeshBuildInput input = nav_test::OpenFloor();
    // A closed 4 x 4 m pen around (5, 0, 0); the target is inside it, near its west wall.
    AddWall(input, {3.0f, 0.0f, -2.0f}, {7.0f, 0.0f, -2.0f});
    AddWall(input, {3.0f, 0.0f, 2.0f}, {7.0f, 0.0f, 2.0f});
    AddWall(input, {3.0f, 0.0f, -2.0f}, {3.0f, 0.0f, 2.0f});
    AddWall(input, {7.0f, 0.0f, -2.0f}, {7.0f, 0.0f, 2.0f});
    const auto engine = nav_test::EngineWithMesh(input);
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-5.0f, 0.0f, 0.0f}, 3.0f);

    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    EXPECT_NEAR(agent.destination().x, 4.0f, 0.05f);  // the target itself is on the mesh
    // destination() keeps the point asked for, while pathEndPosition() tells where the walk will
    // really end.
    const Vector3 end = agent.pathEndPosition();
    EXPECT_NEAR(end.x, 2.55f, 0.1f);  // outside the pen's wall, one radius off it
    EXPECT_NEAR(end.z, 0.0f, 0.1f);
    // The remaining distance is measured to the end of the path, not to the destination, so it
    // reaches 0 on a partial path as well.
    EXPECT_TRUE(RunUntil(*engine, 10.0, [&] { return agent.remainingDistance() == 0.0f; }));
    EXPECT_NEAR(FlatDistance(agent.transform().position(), end), 0.0f, 1e-3f);
}

// Ten metres up is beyond the snap distance of 2 m, so the agent starts off the mesh and stays
// where it was spawned.
TEST(NavMeshAgent, OffTheMeshItRefusesCommandsWithALogLineUntilWarped) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    // The sink must precede the spawn, because the first warning is logged while the agent is
    // being set up.
    CapturingLogSink log;
    NavMeshAgent& agent = SpawnAgent(*engine, "floater", {0.0f, 10.0f, 0.0f}, 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not within 2 m of the navigation mesh"));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), (Vector3{0.0f, 10.0f, 0.0f}));

    // Cleared so that the count of two below covers one refused SetDestination and one line for
    // the missing path.
    log.Clear();
    EXPECT_FALSE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetDestination needs the agent on the navigation mesh"));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 2u);  // one line for the missing path, not one per call
    RunSeconds(*engine, 0.5);
    EXPECT_EQ(agent.transform().position(), (Vector3{0.0f, 10.0f, 0.0f}));

    // A warp is the way back: 1 m above the floor is near enough to be placed on the mesh.
    ASSERT_TRUE(agent.Warp({0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent.SetDestination({4.0f, 0.0f, 50.0f}));  // off the mesh: the old path stays
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not within 2 m of the navigation mesh"));
    // The refused call must not have touched the earlier destination, which still reads x = 4.
    EXPECT_NEAR(agent.destination().x, 4.0f, 1e-4f);
    EXPECT_TRUE(agent.hasPath());
}

// Disabling drops the path and the place on the mesh, but settings can still be changed and are in
// force once the agent is enabled again.
TEST(NavMeshAgent, DisabledAgentRefusesCommandsButKeepsItsSettings) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-4.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.isOnNavMesh());

    CapturingLogSink log;
    EXPECT_FALSE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent.Warp({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    agent.ResetPath();
    agent.SetStopped(true);
    agent.SetSpeed(4.5f);
    agent.SetStoppingDistance(0.5f);
    // Seven calls give only three warnings: changing a setting on a disabled agent is allowed, and
    // the checks below confirm that the values were taken.
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetDestination needs an active, enabled agent"));
    EXPECT_EQ(agent.speed(), 4.5f);
    EXPECT_EQ(agent.stoppingDistance(), 0.5f);
    EXPECT_TRUE(agent.isStopped());
    const Vector3 held = agent.transform().position();
    RunSeconds(*engine, 0.5);
    EXPECT_EQ(agent.transform().position(), held);

    // Turning it on again snaps it onto the mesh.
    agent.transform().SetPosition({1.0f, 0.8f, 1.0f});
    // At y = 0.8 the agent is within the snap distance, so enabling it puts it on the floor
    // without a warp.
    agent.SetEnabled(true);
    // The flag set while disabled is still in force and would hold the agent in place.
    agent.SetStopped(false);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
    EXPECT_NEAR(FlatDistance(agent.transform().position(), {1.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
    // A destination has to be given again because disabling dropped the path.
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 1.0f}));
    RunSeconds(*engine, 0.5);
    // Half a second at 4.5 m/s covers 2.25 m, to x = 3.25. That is short of 3.5, where the
    // stopping distance of 0.5 would end the walk, so the full distance shows.
    EXPECT_NEAR(agent.transform().position().x, 1.0f + 4.5f * 0.5f, 0.02f);
}

// Agents created before the mesh exists wait off it; the bake places them and they plan again.
TEST(NavMeshAgent, BakingAfterAgentsExistPlacesThem) {
    Engine engine;
    // Spawned into an engine with no mesh, half a metre above where the floor will be.
    NavMeshAgent& agent = SpawnAgent(engine, "early", {-2.0f, 0.5f, 0.0f}, 2.0f);
    CapturingLogSink log;
    EXPECT_FALSE(agent.SetDestination({2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs a navigation mesh"));
    RunSeconds(engine, 0.2);

    ASSERT_TRUE(nav_test::Navigation(engine).Bake(nav_test::OpenFloor()));
    // No step runs between the bake and this check: installing the mesh places the enabled agents
    // before Bake returns.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
    ASSERT_TRUE(agent.SetDestination({2.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(agent.remainingDistance(), 4.0f, 1e-3f);
    RunSeconds(engine, 0.2);

    // Without a mesh it is off the mesh again, and says so when asked to move.
    nav_test::Navigation(engine).SetNavMesh(nullptr);
    // Removing the mesh goes through the same placing and replanning as a new one, so the agent
    // loses its place and its path at once.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    const Vector3 held = agent.transform().position();
    RunSeconds(engine, 0.2);
    EXPECT_EQ(agent.transform().position(), held);
    log.Clear();
    EXPECT_FALSE(agent.SetDestination({2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "needs a navigation mesh"));

    // A destroyed agent simply drops out of the navigation step.
    ASSERT_TRUE(nav_test::Navigation(engine).Bake(nav_test::OpenFloor()));
    // The module holds only a handle, which becomes null here and is erased at the next navigation
    // step. The agent reference must not be used after this line.
    engine.Destroy(agent.gameObject());
    RunSeconds(engine, 0.2);
}

// Same scene, same calls: the same positions, bit for bit.
TEST(NavMeshAgent, TwoIdenticalRunsMatchExactly) {
    // Plays the scene from scratch in an engine of its own and returns the position of each agent
    // after each frame, so the two runs share no state.
    const auto run = [] {
        const nav_test::TwoRooms rooms = nav_test::MakeTwoRooms();
        const auto engine = nav_test::EngineWithMesh(rooms.input);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 4; ++i) {
            // Offsets run from -1.5 to 1.5 in steps of 1, which spreads the agents diagonally and
            // gives them speeds of 0.75, 1.25, 1.75 and 2.25 m/s.
            const float offset = static_cast<float>(i) - 1.5f;
            agents.push_back(&SpawnAgent(*engine, "agent", rooms.roomA + Vector3{offset, 0.0f, offset}, 1.5f + 0.5f * offset));
        }
        const std::vector<Vector3> targets = {rooms.roomB + Vector3{2.0f, 0.0f, 2.0f}, rooms.roomA + Vector3{-3.0f, 0.0f, 3.0f},
                                              rooms.roomB + Vector3{-2.0f, 0.0f, -3.0f}, rooms.roomA};
        std::vector<Vector3> trace;
        for (int frame = 0; frame < 600; ++frame) {
            // An agent with nothing left to walk takes its next target from the frame number and
            // its index alone, so the choice repeats exactly. On frame 0, agents 0 to 3 get
            // targets 0 to 3.
            for (std::size_t i = 0; i < agents.size(); ++i)
                if (agents[i]->remainingDistance() <= agents[i]->stoppingDistance())
                    agents[i]->SetDestination(targets[(static_cast<std::size_t>(frame) + i) % targets.size()]);
            // The doorway is shut for frames 200 to 399, which brings forced replanning and
            // partial paths into the comparison.
            if (frame == 200) nav_test::Navigation(*engine).CloseArea(nav_test::kDoorArea);
            if (frame == 400) nav_test::Navigation(*engine).OpenArea(nav_test::kDoorArea);
            engine->StepSeconds(kFrame);
            for (const NavMeshAgent* agent : agents) trace.push_back(agent->transform().position());
        }
        return trace;
    };
    CapturingLogSink quiet;  // the first remainingDistance of each agent has no path yet
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Samples are stored frame by frame, four per frame, so sample 10 is agent 2 on frame 2. The
    // first difference ends the test, since later ones would merely follow from it.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace engine
