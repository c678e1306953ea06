/*
 * Checks how a Transform derives its world pose from the parents above it, what a change of parent
 * keeps, and which writes move the engine's epochs, its list of moved transforms and the counts of
 * mirror records. GoogleTest builds a new fixture, and so a new Engine, for each test; the tests
 * link parent and child themselves. Poses are compared with a tolerance because rotations leave
 * rounding errors, while stamps, pointers and lists have to match exactly.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// A failure is reported at these lines and not at the caller's, so `what` has to tell the steps of
// a test apart.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Members are initialised in order of declaration, so the engine has to stand before the two
// references taken from it.
struct TransformFixture : ::testing::Test {
    Engine engine;
    Transform& parent = engine.CreateGameObject("parent").transform();
    Transform& child = engine.CreateGameObject("child").transform();
};

TEST_F(TransformFixture, WorldPoseComposesTheHierarchy) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // +z of a parent turned 90 degrees about y is world +x; scale 2 doubles the offset.
    ExpectNear(child.position(), {12, 0, 0}, "position");
    ExpectNear(child.forward(), {1, 0, 0}, "forward");
    ExpectNear(child.lossyScale(), {2, 2, 2}, "scale");
    // The inverse undoes the steps backwards: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), turned back
    // it is (0, 0, 2), and halved (0, 0, 1).
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1}, "inverse");
}

TEST_F(TransformFixture, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 180, 0));
    child.SetPosition({1, 2, 3});

    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 2, 3}, "kept world");
    // The offset from the parent is (-4, 2, 3); the half turn about y negates x and z.
    ExpectNear(child.localPosition(), {4, 2, -3}, "new local");

    // The local numbers stay and now count from the world origin, so the child jumps away from (1,
    // 2, 3).
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), {4, 2, -3}, "kept local");
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(TransformFixture, ParentingUnderItsOwnChildIsRefused) {
    CapturingLogSink sink;
    child.SetParent(&parent);
    // This would close a loop, and walks up the parents would never end. SetParent logs an error
    // and returns before it changes anything.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "under itself"));
}

TEST_F(TransformFixture, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    struct Case {
        Vector3 set;
        Vector3 readBack;
    };
    // Negative angles come back with 360 added and a full turn comes back as 0. The case with
    // three different angles fails if writing and reading disagree on the order of the axes.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 360, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
    };
    for (const Case& c : cases) {
        child.SetEulerAngles(c.set);
        const Vector3 e = child.eulerAngles();
        ExpectNear(e, c.readBack, "euler");
        // The tolerance above would let a y of -0.00005 pass for 0, so the range is checked
        // without one.
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST_F(TransformFixture, LookAtAndYaw) {
    child.SetPosition({0, 0, 0});
    child.LookAt({3, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0}, "look");
    // Yaw is atan2(x, z): +x gives 90 degrees, +z would give 0.
    EXPECT_NEAR(math::Yaw(child.forward()), 90.0f, 1e-3f);
}

TEST_F(TransformFixture, FindAndSiblingOrder) {
    child.SetParent(&parent);
    Transform& second = engine.CreateGameObject("second", &parent).transform();
    Transform& grand = engine.CreateGameObject("grand", &child).transform();
    // A transform's path starts at its children, while the engine's path below starts with the
    // name of the root.
    EXPECT_EQ(parent.Find("child/grand"), &grand);
    EXPECT_EQ(parent.Find("child/none"), nullptr);
    EXPECT_EQ(engine.Find("parent/child/grand"), &grand.gameObject());
    // Puts second in front of child, which slides to index 1.
    second.SetSiblingIndex(0);
    EXPECT_EQ(&parent.GetChild(0), &second);
    EXPECT_EQ(child.GetSiblingIndex(), 1u);
}

TEST_F(TransformFixture, EveryWriteMovesTheTransformEpochAndStampsWhatMoved) {
    const std::uint64_t before = engine.transformEpoch();
    child.SetPosition({1, 0, 0});
    child.SetParent(&parent);
    // A lower bound, with one step for each of the two writes.
    EXPECT_GE(engine.transformEpoch(), before + 2);
    const std::uint64_t afterParenting = engine.transformEpoch();
    EXPECT_EQ(child.changeStamp(), afterParenting);

    Transform& other = engine.CreateGameObject("other").transform();
    other.SetPosition({0, 5, 0});
    EXPECT_EQ(child.hierarchyChangeStamp(), afterParenting) << "an unrelated write does not touch the child";
    parent.SetPosition({2, 0, 0});
    // A write stamps only the transform it is made on. The child's own stamp stays, and the newest
    // stamp up its chain shows the move.
    EXPECT_EQ(child.changeStamp(), afterParenting);
    EXPECT_EQ(child.hierarchyChangeStamp(), engine.transformEpoch()) << "a parent's write moves the child";
}

TEST_F(TransformFixture, CachedWorldPosesFollowEveryWriteAboveThem) {
    // Read the whole chain first so that every pose is cached, then write at each level in turn.
    Transform& grand = engine.CreateGameObject("grand").transform();
    child.SetParent(&parent, false);
    grand.SetParent(&child, false);
    grand.SetLocalPosition({0, 0, 1});
    ExpectNear(grand.position(), {0, 0, 1}, "start");

    parent.SetPosition({10, 0, 0});
    ExpectNear(grand.position(), {10, 0, 1}, "after the root moves");
    // The child stands at (10, 0, 0), and its turn swings the offset of grand from (0, 0, 1) to
    // (1, 0, 0).
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(grand.position(), {11, 0, 0}, "after the middle turns");
    // Only the offset below the root is doubled: 10 + 2 * 1 = 12.
    parent.SetLocalScale({2, 2, 2});
    ExpectNear(grand.position(), {12, 0, 0}, "after the root grows");
    ExpectNear(grand.lossyScale(), {2, 2, 2}, "scale after the root grows");

    Transform& other = engine.CreateGameObject("other").transform();
    other.SetPosition({0, 5, 0});
    (void)grand.position();
    // The local (0, 0, 1) now counts from (0, 5, 0), and the root's scale of 2 no longer applies.
    grand.SetParent(&other, false);
    ExpectNear(grand.position(), {0, 5, 1}, "under a new parent, keeping its local pose");
    child.SetParent(nullptr);
    ExpectNear(child.position(), {10, 0, 0}, "unparented, keeping its world pose");
    ExpectNear(child.forward(), {1, 0, 0}, "unparented, keeping its world rotation");
}

TEST_F(TransformFixture, MovedTransformsAreTakenOnceAndDestroyedOnesAreLeftOut) {
    // Only writes above or at a mirror record are listed: nothing else needs looking at again.
    int record = 0;
    std::vector<Transform*> moved;
    Transform& doomed = engine.CreateGameObject("doomed").transform();
    Transform& unmirrored = engine.CreateGameObject("unmirrored").transform();
    child.SetParent(&parent);
    // The address of an int will do as a record, since the kernel only tells null from non-null.
    child.SetMirrorRecord(&record);
    doomed.SetMirrorRecord(&record);
    // Starts from an empty list, whatever the setup put on it.
    engine.TakeMovedTransforms(moved);
    parent.SetPosition({1, 0, 0});
    parent.SetPosition({2, 0, 0});
    child.SetLocalScale({2, 2, 2});
    doomed.SetPosition({3, 0, 0});
    unmirrored.SetPosition({4, 0, 0});
    // This one was written with a record on it, so it is on the list and has to come off with its
    // destruction, or the list would keep a dangling pointer.
    engine.Destroy(doomed.gameObject());
    engine.Step(0);
    engine.TakeMovedTransforms(moved);
    // The order is that of the first write, and two writes to the parent make one entry.
    EXPECT_EQ(moved, (std::vector<Transform*>{&parent, &child}));
    engine.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty()) << "nothing moved since";

    // No record is left at or below the parent, so its next write is not listed.
    child.SetMirrorRecord(nullptr);
    parent.SetPosition({5, 0, 0});
    unmirrored.SetMirrorRecord(&record);
    unmirrored.SetPosition({6, 0, 0});
    engine.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<Transform*>{&unmirrored})) << "the records moved";
    // The record is a local of this test while the engine belongs to the fixture and outlives it,
    // so the pointer is taken off first.
    unmirrored.SetMirrorRecord(nullptr);
}

TEST_F(TransformFixture, MirrorRecordsAreCountedUpTheHierarchyThroughEveryChangeOfParent) {
    int record = 0;
    Transform& grand = engine.CreateGameObject("grand").transform();
    Transform& other = engine.CreateGameObject("other").transform();
    child.SetParent(&parent);
    grand.SetParent(&child);
    const auto below = [&] {
        return std::vector<bool>{parent.HasMirrorRecordBelow(), child.HasMirrorRecordBelow(),
                                 grand.HasMirrorRecordBelow(), other.HasMirrorRecordBelow()};
    };
    EXPECT_EQ(below(), (std::vector<bool>{false, false, false, false}));
    grand.SetMirrorRecord(&record);
    EXPECT_EQ(below(), (std::vector<bool>{true, true, true, false}));
    child.SetMirrorRecord(&record);
    // The parent's count goes from 2 back to 1, so it still reports a record.
    grand.SetMirrorRecord(nullptr);
    EXPECT_EQ(below(), (std::vector<bool>{true, true, false, false})) << "one record left, on the child";
    grand.SetMirrorRecord(&record);
    // The old parent loses 2, one for the child and one for grand, and the new one gains 2.
    child.SetParent(&other);
    EXPECT_EQ(below(), (std::vector<bool>{false, true, true, true})) << "both records went with the child";
    child.SetMirrorRecord(nullptr);
    // The last record leaves both child and other, whose counts drop from 1 to 0.
    grand.SetParent(&parent);
    EXPECT_EQ(below(), (std::vector<bool>{true, false, true, false}));
    engine.Destroy(grand.gameObject());
    engine.Step(0);
    EXPECT_FALSE(parent.HasMirrorRecordBelow()) << "a destroyed transform's record leaves its parent's count";
}

TEST_F(TransformFixture, ParentingAndLayersMoveTheHierarchyEpoch) {
    const std::uint64_t before = engine.hierarchyEpoch();
    parent.SetPosition({1, 0, 0});
    EXPECT_EQ(engine.hierarchyEpoch(), before) << "a move is not a change of hierarchy";
    child.SetParent(&parent);
    EXPECT_GT(engine.hierarchyEpoch(), before);
    const std::uint64_t afterParenting = engine.hierarchyEpoch();
    // The tree stays as it was, yet a new layer moves this epoch too.
    child.gameObject().SetLayer(3);
    EXPECT_GT(engine.hierarchyEpoch(), afterParenting);
}

}  // namespace
}  // namespace engine
