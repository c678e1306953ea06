/*
 * Sets and reads controller parameters through an animator and compares them with the defaults in
 * the JSON or with values worked out beside it. For damped floats the tests run math::SmoothDamp
 * on local variables in step with the animator, so value and velocity must agree on both sides.
 * The fixture builds a fresh animator for each test, and setting a new controller brings the
 * parameters back to their defaults.
 */
#include <gtest/gtest.h>

#include "engine/animation/tests/animator_fixture.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

using animation_testing::AnimatorTest;

// Horizontal has no default and starts at 0. Vertical, Index and Grounded have defaults other than
// zero or false, so a default that was not applied shows.
constexpr const char* kParameters = R"({
  "parameters": [
    { "name": "Horizontal", "type": "float" }, { "name": "Vertical", "type": "float", "default": 1 },
    { "name": "Index", "type": "int", "default": 4 }, { "name": "Grounded", "type": "bool", "default": true },
    { "name": "Jump", "type": "trigger" }
  ],
  "layers": [ { "name": "Base", "states": [ { "name": "Idle" } ] } ]
})";

class AnimatorParameterTest : public AnimatorTest {
protected:
    AnimatorParameterTest() { Make(kParameters); }
};

TEST_F(AnimatorParameterTest, DampedSettingIsCriticallyDampedWithOneVelocityPerParameter) {
    struct Case {
        float dampTime;
        float deltaTime;
        float horizontalTarget;
        float verticalTarget;
    };
    const Case cases[] = {{0.1f, 1.0f / 60.0f, 1.0f, -1.0f}, {0.3f, 0.05f, -2.0f, 0.0f}, {0.0f, 0.02f, 0.5f, 3.0f}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.dampTime);
        // Starts each case from the defaults and from rest, to match the locals below: values 0
        // and 1, both with velocity 0.
        animator->SetController(animation_testing::Controller(kParameters));
        float horizontal = 0.0f, horizontalVelocity = 0.0f;
        float vertical = 1.0f, verticalVelocity = 0.0f;
        // Interleaved calls: a shared velocity would show at once.
        for (int frame = 0; frame < 30; ++frame) {
            animator->SetFloat("Horizontal", entry.horizontalTarget, entry.dampTime, entry.deltaTime);
            animator->SetFloat("Vertical", entry.verticalTarget, entry.dampTime, entry.deltaTime);
            horizontal = math::SmoothDamp(horizontal, entry.horizontalTarget, horizontalVelocity, entry.dampTime, entry.deltaTime);
            vertical = math::SmoothDamp(vertical, entry.verticalTarget, verticalVelocity, entry.dampTime, entry.deltaTime);
            // Stops at the first frame that differs, since each frame builds on the one before.
            ASSERT_FLOAT_EQ(animator->GetFloat("Horizontal"), horizontal) << "frame " << frame;
            ASSERT_FLOAT_EQ(animator->GetFloat("Vertical"), vertical) << "frame " << frame;
        }
    }
}

TEST_F(AnimatorParameterTest, DampingOverNoTimeChangesNothingAndKeepsTheVelocity) {
    animator->SetFloat("Horizontal", 1.0f, 0.2f, 0.02f);
    const float moved = animator->GetFloat("Horizontal");
    animator->SetFloat("Horizontal", 1.0f, 0.2f, 0.0f);
    EXPECT_EQ(animator->GetFloat("Horizontal"), moved);
    // The expected value takes two steps of 0.02 s and carries the velocity across. Had the call
    // with no time cleared it, the animator's second move would start from rest and fall short.
    float value = 0.0f, velocity = 0.0f;
    value = math::SmoothDamp(value, 1.0f, velocity, 0.2f, 0.02f);
    value = math::SmoothDamp(value, 1.0f, velocity, 0.2f, 0.02f);
    animator->SetFloat("Horizontal", 1.0f, 0.2f, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Horizontal"), value);
}

TEST_F(AnimatorParameterTest, ValuesStartAtTheirDefaultsAndReadBack) {
    EXPECT_EQ(animator->GetFloat("Vertical"), 1.0f);
    EXPECT_EQ(animator->GetInteger("Index"), 4);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    animator->SetInteger("Index", -2);
    animator->SetBool("Grounded", false);
    animator->SetFloat("Vertical", 0.25f);
    EXPECT_EQ(animator->GetInteger("Index"), -2);
    EXPECT_FALSE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->GetFloat("Vertical"), 0.25f);
    EXPECT_TRUE(animator->HasParameter("Jump"));
    EXPECT_FALSE(animator->HasParameter("Fly"));

    animator->SetController(animation_testing::Controller(kParameters));
    EXPECT_EQ(animator->GetInteger("Index"), 4) << "a new controller starts from its defaults";
}

}  // namespace
}  // namespace engine
