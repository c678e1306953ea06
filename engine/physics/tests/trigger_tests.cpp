// Trigger callbacks: exact overlap every fixed step against the step before, one event per
// collider pair, trigger-trigger pairs, and no exit for disabled or destroyed colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/tests/physics_scene.h"

namespace engine::physics_test {
namespace {

std::string KindOf(const Collider& collider) {
    switch (collider.kind()) {
        case ColliderKind::Box:
            return "box";
        case ColliderKind::Sphere:
            return "sphere";
        case ColliderKind::Capsule:
            return "capsule";
        case ColliderKind::Mesh:
            return "mesh";
        case ColliderKind::Controller:
            return "controller";
    }
    return "?";
}

// Writes "<label> enter|exit <other object>/<other kind>" for every callback it receives.
class TriggerLog final : public Component {
public:
    TriggerLog(GameObject& owner, std::vector<std::string>& events, std::string label)
        : Component(owner), events_(events), label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* what, const Collider& other) {
        events_.push_back(label_ + " " + what + " " + other.gameObject().name() + "/" + KindOf(other));
    }
    std::vector<std::string>& events_;
    std::string label_;
};

using Events = std::vector<std::string>;

// A static trigger box around the origin and a kinematic ball that code moves about.
class TriggerScene : public ::testing::Test {
protected:
    TriggerScene() : zone(scene.Box("Zone", {0, 0, 0}, {2, 2, 2})), ball(scene.Sphere("Ball", {0, 0, -5}, 0.5f)) {
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        ball.AddComponent<Rigidbody>().SetIsKinematic(true);
        zone.AddComponent<TriggerLog>(events, "Zone");
        ball.AddComponent<TriggerLog>(events, "Ball");
        scene.Run(1);
    }
    // Moves the ball, runs one fixed step and returns what it raised.
    Events MoveBall(Vector3 position) {
        ball.transform().SetPosition(position);
        return StepEvents();
    }
    Events StepEvents() {
        events.clear();
        scene.Run(1);
        return events;
    }

    PhysicsScene scene;
    GameObject& zone;
    GameObject& ball;
    Events events;
};

TEST_F(TriggerScene, EnterAndExitReachBothObjectsNamingTheOtherCollider) {
    EXPECT_EQ(MoveBall({0, 0, -1.49f}), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"}));
    EXPECT_EQ(MoveBall({0, 0, 0}), Events{}) << "still inside: nothing new";
    EXPECT_EQ(MoveBall({0, 0, 1.51f}), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"}));
    EXPECT_EQ(StepEvents(), Events{});
}

TEST_F(TriggerScene, OverlapIsExactAndTestedAtEachFixedStep) {
    // Past the box's corner along the diagonal, the ball's AABB overlaps but the ball does not.
    const float clear = 1.0f + 0.5f / std::sqrt(3.0f) + 0.01f;
    EXPECT_EQ(MoveBall({clear, clear, clear}), Events{});
    EXPECT_EQ(MoveBall({1.28f, 1.28f, 1.28f}).size(), 2u);
    // Through and out again between two steps: the steps never see it inside.
    EXPECT_EQ(MoveBall({0, 0, 5}).size(), 2u);  // the exit
    ball.transform().SetPosition({0, 0, 0});
    ball.transform().SetPosition({0, 0, -5});
    EXPECT_EQ(StepEvents(), Events{});
    // Moved in during a frame: the callbacks come with the next fixed step, not at once.
    ball.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(StepEvents().size(), 2u);
}

TEST_F(TriggerScene, EveryComponentOfBothObjectsHearsIt) {
    zone.AddComponent<TriggerLog>(events, "Zone again");
    EXPECT_EQ(MoveBall({0, 0, 0}),
              (Events{"Zone enter Ball/sphere", "Zone again enter Ball/sphere", "Ball enter Zone/box"}));
}

TEST_F(TriggerScene, OneEventPerColliderPair) {
    // A second collider on the ball makes a second pair; a mesh trigger touched on several
    // triangles is still one collider.
    ball.AddComponent<BoxCollider>(Vector3::Zero(), Vector3{0.5f, 0.5f, 0.5f});
    GameObject& sheet = scene.Mesh("Sheet", {0, 0, 3},
                                   {{-1, -1, 0},
                                    {1, -1, 0},
                                    {0, 0, 0},
                                    {1, -1, 0},
                                    {1, 1, 0},
                                    {0, 0, 0},
                                    {1, 1, 0},
                                    {-1, 1, 0},
                                    {0, 0, 0},
                                    {-1, 1, 0},
                                    {-1, -1, 0},
                                    {0, 0, 0}});
    sheet.GetComponent<MeshCollider>()->SetIsTrigger(true);
    sheet.AddComponent<TriggerLog>(events, "Sheet");
    EXPECT_EQ(MoveBall({0, 0, 0}),
              (Events{"Zone enter Ball/sphere", "Ball enter Zone/box", "Zone enter Ball/box", "Ball enter Zone/box"}));
    // Exits before enters; within each, pairs by instance id, the older collider hearing first.
    EXPECT_EQ(MoveBall({0, 0, 3}), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box", "Zone exit Ball/box",
                                           "Ball exit Zone/box", "Ball enter Sheet/mesh", "Sheet enter Ball/sphere",
                                           "Ball enter Sheet/mesh", "Sheet enter Ball/box"}));
}

TEST_F(TriggerScene, TriggersMeetTriggers) {
    ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
    EXPECT_EQ(MoveBall({0, 0, 0}), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"}));
}

TEST_F(TriggerScene, DisablingOrDestroyingSendsNoExitAndEnablingEntersAgain) {
    MoveBall({0, 0, 0});
    SphereCollider& sphere = *ball.GetComponent<SphereCollider>();
    struct Case {
        const char* name;
        std::function<void()> off;
        std::function<void()> on;
    };
    const std::vector<Case> cases = {
        {"the ball's collider", [&] { sphere.SetEnabled(false); }, [&] { sphere.SetEnabled(true); }},
        {"the ball's object", [&] { ball.SetActive(false); }, [&] { ball.SetActive(true); }},
        {"the zone's collider", [&] { zone.GetComponent<BoxCollider>()->SetEnabled(false); },
         [&] { zone.GetComponent<BoxCollider>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.off();
        EXPECT_EQ(StepEvents(), Events{});
        c.on();
        EXPECT_EQ(StepEvents(), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"}));
    }
    scene.engine.Destroy(ball);
    EXPECT_EQ(StepEvents(), Events{}) << "the ball is still alive this frame, so still inside";
    EXPECT_EQ(StepEvents(), Events{}) << "and once it is gone there is no exit";
}

TEST_F(TriggerScene, WhoPairsWithATrigger) {
    // A trigger pairs with what has a rigid body (kinematic or not) or is a character
    // controller; two colliders that stay put never meet.
    GameObject& post = scene.Box("Post", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    post.AddComponent<TriggerLog>(events, "Post");
    EXPECT_EQ(StepEvents(), Events{});
    scene.Character({0, -1, 0});
    EXPECT_EQ(StepEvents(), (Events{"Zone enter Character/controller"}));
    post.AddComponent<Rigidbody>().SetIsKinematic(true);
    EXPECT_EQ(StepEvents(), (Events{"Zone enter Post/box", "Post enter Zone/box"}));
}

TEST_F(TriggerScene, LayerMatrixAndIgnoredPairsKeepTriggersApart) {
    zone.SetLayer(4);
    ball.SetLayer(6);
    scene.world.IgnoreLayerCollision(4, 6);
    EXPECT_EQ(MoveBall({0, 0, 0}), Events{});
    scene.world.IgnoreLayerCollision(4, 6, false);
    EXPECT_EQ(StepEvents().size(), 2u);
    scene.world.IgnoreCollision(*zone.GetComponent<Collider>(), *ball.GetComponent<Collider>());
    EXPECT_EQ(StepEvents(), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"}));
}

TEST_F(TriggerScene, WhatDecidesAPairAppliesWhereNothingMoves) {
    // Pairs are tested again when one of their colliders moves, and also when what decides
    // whether they count changes while both stay put.
    ASSERT_EQ(MoveBall({0, 0, 0}).size(), 2u);
    EXPECT_EQ(StepEvents(), Events{}) << "resting in the zone raises nothing more";
    scene.world.IgnoreLayerCollision(0, 7);
    ball.SetLayer(7);
    EXPECT_EQ(StepEvents(), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"})) << "a new layer";
    ball.SetLayer(0);
    EXPECT_EQ(StepEvents().size(), 2u) << "the old layer again";

    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetEnabled(false);
    EXPECT_EQ(StepEvents(), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"})) << "no body, nothing moves";
    body.SetEnabled(true);
    EXPECT_EQ(StepEvents().size(), 2u) << "the body again";

    GameObject& post = scene.Box("Post", {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    post.AddComponent<TriggerLog>(events, "Post");
    EXPECT_EQ(StepEvents(), Events{}) << "a plain box does not pair with the zone";
    post.transform().SetParent(&ball.transform());
    // The ball's object hears it too: the post moves with the ball's body.
    EXPECT_EQ(StepEvents(), (Events{"Zone enter Post/box", "Post enter Zone/box", "Ball enter Zone/box"}))
        << "it moves with the ball now";

    zone.GetComponent<BoxCollider>()->SetIsTrigger(false);
    EXPECT_EQ(StepEvents().size(), 5u) << "the zone is no trigger: both pairs end";
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_EQ(StepEvents().size(), 5u) << "both pairs start again";
}

TEST_F(TriggerScene, PairsAreFoundWhenTheyMoveAfterWhatDecidesThemChanged) {
    // A collider that moves looks for partners only among the kind it can pair with (a solid
    // among the triggers, a trigger with no body among what moves with one); each change of
    // kind must reach those lists before the next move.
    const auto moveTo = [&](GameObject& object, Vector3 position) {
        object.transform().SetPosition(position);
        return StepEvents();
    };
    const Vector3 atBall{0, 0, -5};
    EXPECT_EQ(moveTo(zone, atBall), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"}))
        << "a trigger with no body moved onto the ball";
    EXPECT_EQ(moveTo(zone, {0, 0, 0}), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"}));
    // The ball goes first, step by step, and the zone follows it to where it is now.
    for (float z = -4.5f; z >= -9.0f; z -= 0.5f) ASSERT_EQ(moveTo(ball, {0, 0, z}), Events{});
    EXPECT_EQ(moveTo(zone, {0, 0, -9}), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"}));
    EXPECT_EQ(moveTo(zone, {0, 0, 0}), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"}));
    ASSERT_EQ(moveTo(ball, atBall), Events{});

    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetEnabled(false);
    EXPECT_EQ(StepEvents(), Events{});
    EXPECT_EQ(moveTo(zone, atBall), Events{}) << "the ball moves with no body now";
    body.SetEnabled(true);
    EXPECT_EQ(StepEvents(), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"})) << "its body is back";
    EXPECT_EQ(moveTo(zone, {0, 0, 0}), (Events{"Zone exit Ball/sphere", "Ball exit Zone/box"}));

    GameObject& post = scene.Box("Post", {5, 0, 0}, {0.4f, 0.4f, 0.4f});
    post.AddComponent<TriggerLog>(events, "Post");
    EXPECT_EQ(moveTo(post, {0, 0, 0}), Events{}) << "a plain box does not pair with the zone";
    post.AddComponent<Rigidbody>().SetIsKinematic(true);
    EXPECT_EQ(StepEvents(), (Events{"Zone enter Post/box", "Post enter Zone/box"})) << "a body for the box";
    EXPECT_EQ(moveTo(post, {5, 0, 0}), (Events{"Zone exit Post/box", "Post exit Zone/box"}));
    EXPECT_EQ(moveTo(post, {0, 0, 0}), (Events{"Zone enter Post/box", "Post enter Zone/box"}))
        << "a solid on a body moved into the zone";
    post.GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_EQ(StepEvents(), Events{}) << "trigger to trigger, the pair goes on";
    EXPECT_EQ(moveTo(post, {5, 0, 0}), (Events{"Zone exit Post/box", "Post exit Zone/box"}));

    // The ball's sphere turned trigger: a plain box that comes and goes around it is seen.
    ball.GetComponent<SphereCollider>()->SetIsTrigger(true);
    EXPECT_EQ(StepEvents(), Events{});
    GameObject& rock = scene.Box("Rock", {0, 0, 5}, {0.4f, 0.4f, 0.4f});
    EXPECT_EQ(moveTo(rock, atBall), (Events{"Ball enter Rock/box"}));
    EXPECT_EQ(moveTo(rock, {0, 0, 5}), (Events{"Ball exit Rock/box"}));
    ball.GetComponent<SphereCollider>()->SetIsTrigger(false);
    EXPECT_EQ(StepEvents(), Events{});
    EXPECT_EQ(moveTo(rock, atBall), Events{}) << "two solids";

    // Disabled and enabled again, the zone is among the triggers once more.
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(StepEvents(), Events{});
    EXPECT_EQ(moveTo(ball, {0, 0, 0}), (Events{"Zone enter Ball/sphere", "Ball enter Zone/box"}));
}

TEST_F(TriggerScene, CallbacksMayDisableColliders) {
    // The zone switches the ball's collider off on entry: its own callback still runs, nothing
    // more is said about the pair, and the ball enters again once it is back on.
    class Switcher final : public Component {
    public:
        using Component::Component;
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    zone.AddComponent<Switcher>();
    EXPECT_EQ(MoveBall({0, 0, 0}), (Events{"Zone enter Ball/sphere"}));
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(StepEvents(), (Events{"Zone enter Ball/sphere"}));
}

}  // namespace
}  // namespace engine::physics_test
