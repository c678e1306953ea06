/*
 * Checks both outcomes of the assertion macro: a false condition ends the process with a message,
 * while a true one is evaluated once, or not at all under NDEBUG.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/assert.h"

namespace engine {
namespace {

#ifndef NDEBUG
TEST(AssertDeathTest, ABrokenInvariantStopsTheRunNamingThePlaceTheConditionAndTheMessage) {
    // This style runs the binary afresh for the dying child instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> slots(3);
    const std::size_t index = 5;
    EXPECT_DEATH(SNORF_ASSERT(index < slots.size(), "the slot index comes from the slot list"),
                 "assert_tests.cpp:[0-9]+: assertion failed: the slot index comes from the slot list "
                 "\\(index < slots.size\\(\\)\\)");
}
#endif

TEST(Assert, AKeptInvariantEvaluatesOnceAndGoesOn) {
    int evaluations = 0;
    SNORF_ASSERT(++evaluations == 1, "evaluated once");
#ifdef NDEBUG
    EXPECT_EQ(evaluations, 0);
#else
    EXPECT_EQ(evaluations, 1);
#endif
}

}  // namespace
}  // namespace engine
