/*
 * Expands one 64-bit seed into four state words and steps them for each draw; the other numbers
 * are worked out from those draws. They share that state, so a replay needs the same seed and the
 * same order of calls. Integer ranges and the points in the circle and sphere redraw until a
 * sample fits, so they use up a varying number of draws.
 */
#include "engine/math/random.h"

#include <cmath>

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the by-value seed, so the four words come out different even for seed 0.
    for (auto& word : state_) word = SplitMix(seed);
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first: INT_MIN to INT_MAX spans 4294967295, which int cannot hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // A span of 10 gives a limit ending in 610, so the top six raw values are redrawn.
    std::uint64_t bits = NextBits();
    while (bits >= limit) bits = NextBits();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 come up.
    const auto bits = static_cast<std::uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    // std::lerp is exact at both ends and monotonic, so rounding never lands outside the range.
    return std::lerp(minInclusive, maxInclusive, Value());
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        // Braced initialisers are evaluated left to right, so x takes the first draw.
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
