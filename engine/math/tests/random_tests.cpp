// Tests of the seedable random number generator.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/random.h"

namespace engine {
namespace {

// Seeds whose first draw is at an end of Value()'s range. They were found by searching and
// belong to the generator, like the pinned values below: a change of algorithm moves them.
constexpr std::uint64_t kSeedFirstValueIsOne = 8280086;
constexpr std::uint64_t kSeedFirstValueIsZero = 15115159;

TEST(RandomTest, FixedSeedGivesAPinnedSequence) {
    // Pinned so that a change of algorithm or seeding, which would change every replay, is noticed.
    Random bits(42);
    EXPECT_EQ(bits.NextBits(), 1546998764402558742ULL);
    EXPECT_EQ(bits.NextBits(), 6990951692964543102ULL);
    EXPECT_EQ(bits.NextBits(), 12544586762248559009ULL);

    Random dice(42);
    EXPECT_EQ(dice.Range(0, 100), 42);
    EXPECT_EQ(dice.Range(0, 100), 2);
    EXPECT_EQ(dice.Range(0, 100), 9);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t value = a.NextBits();
        ASSERT_EQ(value, b.NextBits()) << "at draw " << i;
        if (value != other.NextBits()) ++differences;
    }
    EXPECT_EQ(differences, 1000);

    // Seeding again restarts the sequence, for every kind of draw.
    Random replay(99);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(replay.Range(-3.0f, 8.0f) + static_cast<float>(replay.Range(0, 7)));
    replay.Seed(99);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(replay.Range(-3.0f, 8.0f) + static_cast<float>(replay.Range(0, 7)), first[static_cast<std::size_t>(i)]);

    // The default seed is a fixed one too.
    Random defaultA;
    Random defaultB;
    EXPECT_EQ(defaultA.NextBits(), defaultB.NextBits());
}

TEST(RandomTest, IntRangeIncludesTheLowerBoundAndExcludesTheUpper) {
    struct Case {
        int min;
        int max;
    };
    const std::vector<Case> cases = {{0, 3}, {-2, 2}, {5, 6}, {-10, -7}, {0, 10}, {100, 117}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        Random random(7);
        std::map<int, int> counts;
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++counts[value];
        }
        // Every value turns up, in roughly equal shares.
        const int span = c.max - c.min;
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(span));
        for (const auto& [value, count] : counts) {
            EXPECT_NEAR(count, 5000 / span, 5000 / span / 5 + 10) << "value " << value;
        }
    }
}

TEST(RandomTest, IntRangeEdges) {
    Random random(3);
    // An empty or reversed range gives the minimum.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -9), -3);
    // The widest range neither overflows nor reaches the upper bound.
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, ValueIsInZeroToOneAndReachesBothEnds) {
    Random random(11);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.02);

    Random top(kSeedFirstValueIsOne);
    EXPECT_EQ(top.Value(), 1.0f);
    Random bottom(kSeedFirstValueIsZero);
    EXPECT_EQ(bottom.Value(), 0.0f);
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndNeverLeavesThem) {
    struct Case {
        float min;
        float max;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f},
        {-1.0f, 1.0f},
        {2.5f, 2.5f},
        {-100.0f, -99.0f},
        // A range where min + (max - min) * 1 rounds past max.
        {0.714285731f, 3.05714297f},
        {0.985714316f, 3.95285726f},
        {-3.0e38f, 3.0e38f},  // wider than a float can hold as a difference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        Random random(5);
        for (int i = 0; i < 2000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
        }
        // The ends themselves come up.
        Random top(kSeedFirstValueIsOne);
        EXPECT_EQ(top.Range(c.min, c.max), c.max);
        Random bottom(kSeedFirstValueIsZero);
        EXPECT_EQ(bottom.Range(c.min, c.max), c.min);
    }
}

TEST(RandomTest, InsideUnitShapesStayInsideAndFillThem) {
    Random random(21);
    int octants[8] = {};
    int nearRim = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 p = random.InsideUnitSphere();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        ++octants[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0) + (p.z > 0 ? 4 : 0)];
        if (p.SqrMagnitude() > 0.81f) ++nearRim;
    }
    for (const int count : octants) EXPECT_GT(count, 350);
    // A uniform ball has 27% of its volume beyond radius 0.9.
    EXPECT_NEAR(nearRim, 4000 * 0.271, 100);

    int quadrants[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const Vector2 p = random.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        ++quadrants[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0)];
    }
    for (const int count : quadrants) EXPECT_GT(count, 800);
}

}  // namespace
}  // namespace engine
