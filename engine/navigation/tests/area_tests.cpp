/*
 * Checks how area access and area cost steer agents, mostly in a scene of two rooms joined by one
 * doorway that is an area of its own. The tests close, restrict or reprice an area through the
 * navigation module and read the agent's path status straight away, since such a change replans
 * before it returns. They then run the engine to see that the agent really ends up where the new
 * path says. The final test covers bad area numbers and costs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/log.h"
#include "engine/navigation/tests/nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::FlatDistance;
using nav_test::kDoorArea;
using nav_test::RunSeconds;
using nav_test::RunUntil;
using nav_test::SpawnAgent;

// Gives each test a fresh engine with the two-room mesh, so access changes in one test cannot leak
// into another.
class TwoRoomsTest : public testing::Test {
protected:
    TwoRoomsTest() : rooms_(nav_test::MakeTwoRooms()), engine_(nav_test::EngineWithMesh(rooms_.input)) {}

    NavigationModule& navigation() { return nav_test::Navigation(*engine_); }
    bool Arrives(NavMeshAgent& agent, double seconds = 20.0) {
        // hasPath is needed as well, because the remaining distance also reads 0 when there is no
        // path. On a partial path this means reaching its end, not the destination.
        return RunUntil(*engine_, seconds, [&] { return agent.hasPath() && agent.remainingDistance() == 0.0f; });
    }
    int AreaUnder(const NavMeshAgent& agent) {
        // Samples with the default mask of all areas and without access rules, so a closed doorway
        // is still recognised as the doorway.
        return navigation().SamplePosition(agent.transform().position(), 0.2f).area;
    }

    // Must stay declared before engine_: members are initialised in this order, and the engine's
    // mesh is built from rooms_.input.
    nav_test::TwoRooms rooms_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(TwoRoomsTest, OpenDoorwayJoinsTheRooms) {
    NavMeshAgent& agent = SpawnAgent(*engine_, "walker", rooms_.roomA, 3.0f);
    ASSERT_TRUE(agent.SetDestination(rooms_.roomB));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    bool crossedDoor = false;
    EXPECT_TRUE(RunUntil(*engine_, 10.0, [&] {
        // Keeps the flag set once the agent has been seen in the doorway, since it has left that
        // area again by the time it arrives.
        crossedDoor = crossedDoor || AreaUnder(agent) == kDoorArea;
        return agent.remainingDistance() == 0.0f;
    }));
    EXPECT_TRUE(crossedDoor);
    EXPECT_NEAR(FlatDistance(agent.transform().position(), rooms_.roomB), 0.0f, 1e-3f);
}

// Neither agent is told about the doorway; the module's replanning alone has to turn their paths
// partial and later complete again.
TEST_F(TwoRoomsTest, ClosingTheDoorwayReplansEveryAgentAndReopeningLetsThemThrough) {
    NavMeshAgent& first = SpawnAgent(*engine_, "first", rooms_.roomA, 2.0f);
    NavMeshAgent& second = SpawnAgent(*engine_, "second", rooms_.roomA + Vector3{0.0f, 0.0f, 2.0f}, 2.0f);
    ASSERT_TRUE(first.SetDestination(rooms_.roomB));
    ASSERT_TRUE(second.SetDestination(rooms_.roomB));
    RunSeconds(*engine_, 1.0);

    // After one second at 2 m/s both agents are on their way, so the closing interrupts paths
    // already in use.
    navigation().CloseArea(kDoorArea);
    for (NavMeshAgent* agent : {&first, &second}) {
        EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
        EXPECT_LT(agent->pathEndPosition().x, 0.0f);
        EXPECT_TRUE(Arrives(*agent));
        // The two bounds place the agent just on room A's side: close to the doorway, but not in
        // it.
        EXPECT_LT(agent->transform().position().x, -0.1f);
        EXPECT_GT(agent->transform().position().x, -1.0f);
        // Waiting at the doorway's edge is not standing in it: planning again leaves it shut.
        ASSERT_TRUE(agent->SetDestination(rooms_.roomB));
        EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
        RunSeconds(*engine_, 1.0);
        EXPECT_LT(agent->transform().position().x, -0.1f);
    }

    navigation().OpenArea(kDoorArea);
    for (NavMeshAgent* agent : {&first, &second}) {
        // No new destination was given after the reopening. The agents kept room B as their goal
        // through the partial path, and OpenArea planned toward it again.
        EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
        EXPECT_TRUE(Arrives(*agent));
        EXPECT_NEAR(FlatDistance(agent->transform().position(), rooms_.roomB), 0.0f, 1e-3f);
    }
}

// A locked base: its doorway is closed to every agent but its owner's.
TEST_F(TwoRoomsTest, RestrictedDoorwayLetsOnlyTheOwnerThrough) {
    // Both agents start in the same room with the same speed, so only the rule can account for
    // their different paths.
    NavMeshAgent& owner = SpawnAgent(*engine_, "owner", rooms_.roomA + Vector3{0.0f, 0.0f, -1.5f}, 2.5f);
    NavMeshAgent& intruder = SpawnAgent(*engine_, "intruder", rooms_.roomA + Vector3{0.0f, 0.0f, 1.5f}, 2.5f);
    const Handle<NavMeshAgent> ownerHandle = MakeHandle(owner);
    // The module keeps the rule for as long as the restriction lasts, possibly longer than the
    // owner lives. A handle then yields null and admits nobody, where a captured reference would
    // dangle.
    navigation().RestrictArea(kDoorArea, [ownerHandle](const NavMeshAgent& agent) { return ownerHandle.get() == &agent; });
    EXPECT_TRUE(navigation().IsAreaOpenTo(kDoorArea, owner));
    EXPECT_FALSE(navigation().IsAreaOpenTo(kDoorArea, intruder));

    ASSERT_TRUE(owner.SetDestination(rooms_.roomB));
    ASSERT_TRUE(intruder.SetDestination(rooms_.roomB));
    EXPECT_EQ(owner.pathStatus(), NavPathStatus::Complete);
    EXPECT_EQ(intruder.pathStatus(), NavPathStatus::Partial);
    EXPECT_TRUE(Arrives(owner));
    EXPECT_TRUE(Arrives(intruder));
    EXPECT_NEAR(FlatDistance(owner.transform().position(), rooms_.roomB), 0.0f, 1e-3f);
    EXPECT_LT(intruder.transform().position().x, 0.0f);

    // The agent's own mask excludes areas too, and a change of mask plans again.
    owner.SetAreaMask(kNavAllAreas & ~NavAreaBit(kDoorArea));
    ASSERT_TRUE(owner.SetDestination(rooms_.roomA));
    EXPECT_EQ(owner.pathStatus(), NavPathStatus::Partial);
    // Changing the mask is enough to complete the path; SetDestination is not called again.
    owner.SetAreaMask(kNavAllAreas);
    EXPECT_EQ(owner.pathStatus(), NavPathStatus::Complete);
}

// Standing in the doorway when it closes does not trap an agent: it walks out either way.
TEST_F(TwoRoomsTest, AgentInsideAClosedDoorwayWalksOut) {
    // Both directions are tried because neither room may be favoured when an agent has to leave a
    // closed area.
    for (const Vector3 target : {rooms_.roomA, rooms_.roomB}) {
        SCOPED_TRACE(target.x);
        NavMeshAgent& agent = SpawnAgent(*engine_, "walker", rooms_.doorway, 2.0f);
        ASSERT_EQ(AreaUnder(agent), kDoorArea);
        navigation().CloseArea(kDoorArea);
        ASSERT_TRUE(agent.SetDestination(target));
        // The path is complete even toward the far room: the closed area the agent already stands
        // in does not block its way out.
        EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
        EXPECT_TRUE(Arrives(agent));
        EXPECT_NEAR(FlatDistance(agent.transform().position(), target), 0.0f, 1e-3f);
        // Reopened and emptied so that the next pass starts from the same state, with an open
        // doorway and no other agent.
        navigation().OpenArea(kDoorArea);
        engine_->Destroy(agent.gameObject());
    }
}

// Here the path exists before the doorway closes, so it is the replanning inside CloseArea, not a
// new SetDestination, that must cope with a start in a closed area.
TEST_F(TwoRoomsTest, AgentWalkingThroughWhenTheDoorwayClosesIsNotFrozen) {
    NavMeshAgent& agent = SpawnAgent(*engine_, "walker", rooms_.roomA, 2.0f);
    ASSERT_TRUE(agent.SetDestination(rooms_.roomB));
    // Room A lies on the negative side of x, so reaching x = 0 puts the agent in the doorway; the
    // next assertion confirms it.
    ASSERT_TRUE(RunUntil(*engine_, 5.0, [&] { return agent.transform().position().x >= 0.0f; }));
    ASSERT_EQ(AreaUnder(agent), kDoorArea);
    navigation().CloseArea(kDoorArea);
    EXPECT_TRUE(Arrives(agent));
    EXPECT_NEAR(FlatDistance(agent.transform().position(), rooms_.roomB), 0.0f, 1e-3f);
}

// A wall across the floor with two gaps: a near one in area 3 and a far one in the plain area.
TEST(NavAreaCost, CostlyAreaSendsAgentsTheLongWayRound) {
    NavMeshBuildInput input = nav_test::OpenFloor();
    // The three walls leave gaps at z from -1 to 1 and from 6 to 8. The mud volume added below
    // covers the near gap only.
    nav_test::AddWall(input, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, -1.0f});
    nav_test::AddWall(input, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 6.0f});
    nav_test::AddWall(input, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 10.0f});
    constexpr int kMud = 3;
    input.areaVolumes.push_back({Vector3::Zero(), {0.4f, 2.0f, 2.5f}, Quaternion::Identity(), kMud});
    const auto engine = nav_test::EngineWithMesh(input);
    NavigationModule& navigation = nav_test::Navigation(*engine);
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", {-4.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 0.0f}));
    // At the default cost of 1 mud is no dearer than plain floor, so the path runs straight
    // through the near gap for 8 m.
    EXPECT_NEAR(agent.remainingDistance(), 8.0f, 1e-3f);

    // Mud costs 100 per metre: crossing its 0.4 m costs more than the 8 m detour.
    navigation.SetAreaCost(kMud, 100.0f);
    EXPECT_EQ(navigation.AreaCost(kMud), 100.0f);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    // Going by way of (0, 0, 7) takes about 2 * sqrt(4^2 + 7^2) = 16.1 m. The remaining distance
    // is in metres walked and leaves the area cost out.
    EXPECT_GT(agent.remainingDistance(), 15.0f);  // through the far gap at z = 7
    navigation.SetAreaCost(kMud, 1.0f);
    EXPECT_NEAR(agent.remainingDistance(), 8.0f, 1e-3f);
}

// Two kinds of bad input are told apart: an area number out of range refuses the whole call, while
// a bad cost for a valid area is replaced by a usable one.
TEST(NavAreaCost, BadAreaCallsAreRefusedWithAWarning) {
    const auto engine = nav_test::EngineWithMesh(nav_test::OpenFloor());
    NavigationModule& navigation = nav_test::Navigation(*engine);
    CapturingLogSink log;
    navigation.OpenArea(-1);
    // Valid areas end at kNavAreaCount - 1, so the count itself is the first number too high.
    navigation.CloseArea(kNavAreaCount);
    navigation.RestrictArea(99, {});
    navigation.SetAreaCost(kNavAreaCount, 2.0f);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 4u);
    log.Clear();
    // 0.5 is raised to the minimum of 1, and NaN below becomes 1 too. Each logs a warning even
    // though the stored cost stays the same.
    navigation.SetAreaCost(4, 0.5f);
    EXPECT_EQ(navigation.AreaCost(4), 1.0f);
    navigation.SetAreaCost(4, NAN);
    EXPECT_EQ(navigation.AreaCost(4), 1.0f);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 2u);
    NavMeshAgent& agent = SpawnAgent(*engine, "walker", Vector3::Zero());
    // A query about an area that does not exist answers false, so it never counts as open.
    EXPECT_FALSE(navigation.IsAreaOpenTo(kNavAreaCount, agent));
}

}  // namespace
}  // namespace engine
