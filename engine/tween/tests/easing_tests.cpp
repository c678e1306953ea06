/*
 * Checks the easing curves through their public functions: exact ends, sampled values, symmetry
 * and name lookup. The ends and name tests walk kAll, a list kept by hand, so a new curve is
 * covered there only once it is added to it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "engine/tween/easing.h"

namespace engine {
namespace {

constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,  Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InBack,    Ease::OutBack, Ease::InOutBack};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (const Ease ease : kAll) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Exact comparison is right here, because EaseValue returns constants at and beyond the
        // ends instead of evaluating a formula.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        // A NaN progress must not leak into a setter.
        EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The polynomial and back in-out curves are sampled on both sides of 0.5, since each half
    // takes its own branch. For OutBack at 0.8, 0.2 is left to go: 1 - 0.04 * (2.70158 * 0.2 -
    // 1.70158) = 1.04645.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        // The back curves dip below 0 or overshoot past 1 by the usual 1.70158 factor.
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.8f, 1.0464506f},
        {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, InOutCurvesAreSymmetricAndInIsTheMirrorOfOut) {
    const std::pair<Ease, Ease> mirrors[] = {
        {Ease::InSine, Ease::OutSine}, {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
        {Ease::InBack, Ease::OutBack}};
    // Mirrored means in(t) = 1 - out(1 - t): InQuad at 0.25 is 0.0625 and OutQuad at 0.75 is
    // 0.9375. Starting at 0.05 keeps the samples off the ends, where no formula runs.
    for (const auto& [in, out] : mirrors)
        for (float t = 0.05f; t < 1.0f; t += 0.1f) EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-5f);
    for (const Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack}) {
        // The second half's branch handles 0.5 itself, so this checks that it begins where the
        // first half stops.
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-6f);
        for (float t = 0.05f; t < 0.5f; t += 0.1f)
            EXPECT_NEAR(EaseValue(ease, t), 1.0f - EaseValue(ease, 1.0f - t), 1e-5f);
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
    // A curve without a table row would come back as Linear and fail here.
    for (const Ease ease : kAll) EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    // Lookup is case-sensitive.
    EXPECT_EQ(ParseEase("inoutquad"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

}  // namespace
}  // namespace engine
