/*
 * Checks how far and which way an animator moves a body from the root motion of its clips, and who
 * receives that motion. The first test reads the deltas after a single step without asking for
 * them to be applied, the second applies a turn to the body, and the third walks for five steps
 * and sees whether the body or a component got the distance. They share one controller text and
 * the fixture's step of 0.1 s, from which the expected numbers follow: 2 m/s gives 0.2 m a step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/tests/animator_fixture.h"

namespace engine {
namespace {

using animation_testing::AnimatorTest;
using animation_testing::Controller;

// Vault is the motion that does not loop, so it is the one that can run out. Upper starts at
// weight 0 in a state without motion, so it adds nothing until a case plays Slide and raises the
// weight.
constexpr const char* kMover = R"({
  "parameters": [ { "name": "Speed", "type": "float" } ],
  "layers": [
    { "name": "Base", "states": [
        { "name": "Idle", "loop": true, "length": 1 },
        { "name": "Walk", "loop": true, "length": 1, "rootMotion": { "velocity": [0, 0, 2] } },
        { "name": "Turn", "loop": true, "length": 1, "rootMotion": { "yawRate": 90 } },
        { "name": "Vault", "length": 1, "rootMotion": { "velocity": [0, 1, 2] } },
        { "name": "Move", "loop": true, "blendTree": { "parameter": "Speed", "children": [
            { "name": "Slow", "threshold": 0, "length": 1, "rootMotion": { "velocity": [0, 0, 1] } },
            { "name": "Fast", "threshold": 1, "length": 1, "rootMotion": { "velocity": [0, 0, 3] } } ] } } ] },
    { "name": "Upper", "rootMotion": true, "weight": 0, "states": [
        { "name": "Still" },
        { "name": "Slide", "loop": true, "length": 1, "rootMotion": { "velocity": [2, 0, 0] } } ] }
  ]
})";

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// What one step must yield, with deltaPosition in metres and yawDegrees as a size without a sign.
struct DeltaCase {
    const char* label;
    std::function<void(Animator&, Transform&)> setup;
    Vector3 deltaPosition;
    float yawDegrees;
};

TEST_F(AnimatorTest, RootMotionDeltasFollowTheClipsThatPlay) {
    // Each expectation is rate x 0.1 s. Vault started at 0.95 of its 1 s has 0.05 s left, so it
    // gives 1 x 0.05 up and 2 x 0.05 forward. Speed 0.5 lies midway between the thresholds 0 and
    // 1, so 1 and 3 m/s blend to 2. Slide at weight 0.5 over Walk gives half of each, (1, 0, 1)
    // m/s. A body turned by 90 degrees walks along x instead of z.
    const DeltaCase cases[] = {
        {"walk", [](Animator& a, Transform&) { a.Play("Walk"); }, {0, 0, 0.2f}, 0},
        {"walk at animator speed 2", [](Animator& a, Transform&) { a.Play("Walk"); a.SetSpeed(2); }, {0, 0, 0.4f}, 0},
        {"turn", [](Animator& a, Transform&) { a.Play("Turn"); }, {0, 0, 0}, 9},
        {"a single play moves only for what is left of it", [](Animator& a, Transform&) { a.Play("Vault", 0, 0.95f); },
         {0, 0.05f, 0.1f}, 0},
        {"a single play past its end holds still", [](Animator& a, Transform&) { a.Play("Vault", 0, 1.5f); }, {0, 0, 0}, 0},
        {"blend tree by weight", [](Animator& a, Transform&) { a.SetFloat("Speed", 0.5f); a.Play("Move"); }, {0, 0, 0.2f}, 0},
        {"a moving layer blends over the base by its weight",
         [](Animator& a, Transform&) { a.Play("Walk"); a.Play("Slide"); a.SetLayerWeight(1, 0.5f); }, {0.1f, 0, 0.1f}, 0},
        {"deltas are in world space", [](Animator& a, Transform& t) { a.Play("Walk"); t.SetEulerAngles({0, 90, 0}); },
         {0.2f, 0, 0}, 0},
    };
    GameObject& object = engine.CreateGameObject("Walker");
    Animator& walker = object.AddComponent<Animator>();
    for (const DeltaCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        walker.SetController(Controller(kMover));
        // The second case leaves the speed at 2; carried over, it would double the 9 degrees
        // expected of the turn.
        walker.SetSpeed(1);
        object.transform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        // Runs after the resets, because the last case turns the body itself and that rotation has
        // to last into the step.
        entry.setup(walker, object.transform());
        Steps(1);
        ExpectNear(walker.deltaPosition(), entry.deltaPosition);
        // The angle has no sign, so a turn to the wrong side would pass here; the next test
        // settles the direction.
        EXPECT_NEAR(Quaternion::Angle(walker.deltaRotation(), Quaternion::Identity()), entry.yawDegrees, 1e-3f);
        // Velocity is per second of the animator's own time: at speed 2, 0.4 m / (0.1 x 2) is
        // still 2 m/s. For the Vault that runs out it is the average over the whole step, 0.1 /
        // 0.1 = 1 m/s forward.
        ExpectNear(walker.velocity(), entry.deltaPosition / (0.1f * walker.speed()));
    }
}

TEST_F(AnimatorTest, PositiveYawTurnsTheBodyToItsRight) {
    Make(kMover);
    animator->SetApplyRootMotion(true);
    animator->Play("Turn");
    Steps(10);
    // Ten steps of 9 degrees make 90, which brings forward from +z round to +x.
    ExpectNear(body.transform().forward(), Vector3::Right());
}

// Takes the root motion by overriding OnAnimatorMove; may hand it back to the animator.
class MotionTaker : public Component {
public:
    explicit MotionTaker(GameObject& owner) : Component(owner) {}
    void OnAnimatorMove() override {
        ++calls;
        // Looks on its own object, so the component needs an Animator beside it.
        Animator* animator = gameObject().GetComponent<Animator>();
        // Summed over the calls, so that the total can be compared with the distance walked.
        received += animator->deltaPosition();
        if (applyBuiltin) animator->ApplyBuiltinRootMotion();
    }
    int calls = 0;
    Vector3 received{};
    bool applyBuiltin = false;
};

// A component with other hooks only: it does not take the motion.
class Bystander : public Component {
public:
    explicit Bystander(GameObject& owner) : Component(owner) {}
    void OnAnimatorIK(int) override {}
};

// Taking keeps the motion, Disabled has the hook but is switched off, and HandingBack calls
// ApplyBuiltinRootMotion from inside the hook.
enum class Taker { None, Taking, Disabled, HandingBack };

struct DeliveryCase {
    const char* label;
    bool applyRootMotion;
    Taker taker;
    float bodyMoves;  // metres along z after 0.5 s of walking at 2 m/s
    // One call for each of the five steps, or 0 where no enabled taker exists.
    int takerCalls;
};

TEST_F(AnimatorTest, TheMotionGoesToTheComponentThatTakesItElseOntoTheBodyWhenApplied) {
    const DeliveryCase cases[] = {
        {"not applied, nobody takes it", false, Taker::None, 0.0f, 0},
        {"applied, nobody takes it", true, Taker::None, 1.0f, 0},
        {"a taker gets it instead", true, Taker::Taking, 0.0f, 5},
        {"a taker gets it even when not applied", false, Taker::Taking, 0.0f, 5},
        {"a disabled taker takes nothing", true, Taker::Disabled, 1.0f, 0},
        {"a taker may let the animator move the body", false, Taker::HandingBack, 1.0f, 5},
    };
    for (const DeliveryCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        GameObject& object = engine.CreateGameObject("Character");
        // Present in all cases, so that overriding some other hook is shown not to keep the motion
        // from the body.
        object.AddComponent<Bystander>();
        Animator& character = object.AddComponent<Animator>(Controller(kMover));
        character.SetApplyRootMotion(entry.applyRootMotion);
        MotionTaker* taker = entry.taker == Taker::None ? nullptr : &object.AddComponent<MotionTaker>();
        if (taker != nullptr) {
            taker->SetEnabled(entry.taker != Taker::Disabled);
            taker->applyBuiltin = entry.taker == Taker::HandingBack;
        }
        character.Play("Walk");
        Steps(5);
        EXPECT_NEAR(object.transform().position().z, entry.bodyMoves, 1e-4f);
        if (taker != nullptr) {
            EXPECT_EQ(taker->calls, entry.takerCalls);
            // A disabled taker has received nothing, so the sum is compared only where calls are
            // expected: 5 x 0.2 m = 1 m.
            if (entry.takerCalls > 0) {
                EXPECT_NEAR(taker->received.z, 1.0f, 1e-4f);
            }
        }
        engine.Destroy(object);
        Steps(1);
    }
}

}  // namespace
}  // namespace engine
