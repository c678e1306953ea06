// The trigger relay: the player walking into and out of the volume runs the wired actions, every
// other collider is ignored, and an action may rewire the relay while it runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/gameplay/player/guide/detect_triigger.h"

namespace MainGame::InGame::Trap::Tests {
namespace {

using Journal = std::vector<std::string>;

// A ball of radius 0.5 here reaches no nearer than z = -4.5, well short of the zone around the
// origin.
constexpr engine::Vector3 kOutside{0.0f, 0.0f, -5.0f};
constexpr engine::Vector3 kInside{0.0f, 0.0f, 0.0f};

// Holds one trigger zone at the origin whose enter and exit actions write to the journal, so a
// test can compare both the number and the order of calls. The actions capture the fixture, and a
// test may add to or clear the relay's lists before or during a run.
class TriggerRelay : public ::testing::Test {
protected:
    TriggerRelay() {
        engine::PhysicsWorld::Of(engine);
        engine::GameObject& zone = engine.CreateGameObject("Zone");
        zone.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3{2.0f, 2.0f, 2.0f}).SetIsTrigger(true);
        relay = &zone.AddComponent<DetectTriigger>();
        relay->onTrigger.push_back([this] { journal.push_back("enter"); });
        relay->onExitTrigger.push_back([this] { journal.push_back("exit"); });
    }

    // A kinematic ball, tagged as asked, outside the zone.
    engine::GameObject& Ball(const std::string& tag) {
        engine::GameObject& ball = engine.CreateGameObject(tag + "Ball");
        ball.SetTag(tag);
        ball.transform().SetPosition(kOutside);
        ball.AddComponent<engine::SphereCollider>(engine::Vector3::Zero(), 0.5f);
        ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        // One step with the ball still outside, so that a later move into the zone is a crossing
        // between two steps.
        Step();
        return ball;
    }
    void MoveTo(engine::GameObject& ball, engine::Vector3 at) {
        ball.transform().SetPosition(at);
        Step();
    }
    void Step() { engine.StepSeconds(0.02); }

    engine::Engine engine;
    DetectTriigger* relay = nullptr;
    Journal journal;
};

// The journal is the full expected record, so an empty one means that neither action may run for
// that tag.
struct VisitorCase {
    const char* tag;
    Journal journal;
    friend std::ostream& operator<<(std::ostream& os, const VisitorCase& c) { return os << c.tag; }
};

class Visitor : public TriggerRelay, public ::testing::WithParamInterface<VisitorCase> {};

TEST_P(Visitor, OnlyThePlayerRunsTheActions) {
    engine::GameObject& ball = Ball(GetParam().tag);
    MoveTo(ball, kInside);
    // The second move to the same place checks that staying inside does not run the enter action
    // again.
    MoveTo(ball, kInside);
    MoveTo(ball, kOutside);
    EXPECT_EQ(journal, GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(Guide, Visitor,
                         ::testing::Values(VisitorCase{"Player", {"enter", "exit"}}, VisitorCase{"Bot", {}},
                                           VisitorCase{"Untagged", {}}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(TriggerRelay, EveryWiredActionRunsInOrderAndEmptyOnesAreSkipped) {
    // The empty action sits between two wired ones, so the entry after it shows that skipping does
    // not end the run.
    relay->onTrigger.push_back({});
    relay->onTrigger.push_back([this] { journal.push_back("enter again"); });
    // With no exit actions left, walking out must add nothing to the journal.
    relay->onExitTrigger.clear();
    engine::GameObject& player = Ball("Player");
    MoveTo(player, kInside);
    MoveTo(player, kOutside);
    EXPECT_EQ(journal, (Journal{"enter", "enter again"}));
}

TEST_F(TriggerRelay, AnActionMayRewireTheRelayWhileItRuns) {
    // The action empties the list it was started from and then still writes through its capture,
    // so the relay has to keep the running action alive until it returns.
    relay->onTrigger.push_back([this] {
        relay->onTrigger.clear();
        journal.push_back("cleared");
    });
    engine::GameObject& player = Ball("Player");
    MoveTo(player, kInside);
    MoveTo(player, kOutside);
    // The second entry adds nothing because the enter list is empty by now. The exit list was left
    // alone, which is why "exit" is still expected.
    MoveTo(player, kInside);
    EXPECT_EQ(journal, (Journal{"enter", "cleared", "exit"}));
}

}  // namespace
}  // namespace MainGame::InGame::Trap::Tests
