/*
 * Tests the static Random functions and the separate SystemRandom streams for bounds, reachable
 * ends, repeatability and the number of generator steps a draw takes. Random keeps one shared
 * state, so the tests seed it before drawing and do not depend on the order they run in. Where raw
 * outputs or a replay are needed, an Rng object is stepped on its own and leaves that shared state
 * alone.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;

namespace {

// Number of underlying steps a draw consumed, measured by replaying the stream with a second generator.
template <typename Draw>
int StepsOf(Draw draw) {
    Random::InitState(1234);
    Random::State before = Random::state();
    draw();
    Random::State after = Random::state();
    Rng probe;
    probe.SetState(before);
    // Compares before advancing, so a draw that takes no step answers 0. One that takes more than
    // 8 steps answers -1.
    for (int n = 0; n <= 8; ++n) {
        if (probe.GetState() == after) return n;
        probe.NextUInt();
    }
    return -1;
}

} // namespace

TEST(Random, IntegerRangeExcludesTheSecondArgument) {
    Random::InitState(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);  // every value in [0, 5) comes up
    // Equal bounds would leave nothing to choose from, and the answer is then the bound itself.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(3, 3), 3);
    // Reversed bounds: the first argument is reachable, the second is not.
    std::set<int32_t> reversed;
    // The draw counts down from the first argument: 5 minus 0, 1 or 2 gives 5, 4 or 3.
    for (int i = 0; i < 2000; ++i) reversed.insert(Random::Range(5, 2));
    EXPECT_EQ(reversed, (std::set<int32_t>{3, 4, 5}));
    // The full 32-bit span neither overflows nor leaves the range.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, FloatDrawsCoverTheClosedInterval) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        float flipped = Random::Range(3.0f, -2.0f);
        ASSERT_GE(flipped, -2.0f);
        ASSERT_LE(flipped, 3.0f);
    }
    EXPECT_EQ(Random::Range(4.5f, 4.5f), 4.5f);
    // Both ends are reachable: the extreme raw outputs map exactly onto them.
    Rng probe(1);
    int hitsLow = 0, hitsHigh = 0;
    // The top 24 bits take a given value about once in 2^24 draws. Up to 2^26 draws thus give
    // about four hits for each end, and the loop stops early once both have turned up.
    for (int i = 0; i < 1 << 26 && (hitsLow == 0 || hitsHigh == 0); ++i) {
        uint32_t bits = probe.NextUInt() >> 8;
        hitsLow += bits == 0;
        hitsHigh += bits == 0xFFFFFF;
    }
    EXPECT_GT(hitsLow, 0);
    EXPECT_GT(hitsHigh, 0);
    // 0xFFFFFF is 16777215, which a float holds exactly, so the quotient is exactly 1.
    EXPECT_EQ(static_cast<float>(0xFFFFFF) / 16777215.0f, 1.0f);
}

TEST(Random, SeedingAndStateRestoreRepeatTheSequence) {
    // Mixes integer, float and two-step draws, so that a slip in one kind also shifts what follows
    // it.
    auto sample = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::value());
            Vector2 c = Random::insideUnitCircle();
            out.push_back(c.x);
        }
        return out;
    };
    Random::InitState(42);
    std::vector<float> first = sample();
    Random::InitState(42);
    EXPECT_EQ(sample(), first);
    Random::InitState(43);
    EXPECT_NE(sample(), first);

    Random::InitState(42);
    Random::State saved = Random::state();
    std::vector<float> again = sample();
    // With an argument, state writes the generator state back, here to the point just after
    // seeding.
    Random::state(saved);
    EXPECT_EQ(sample(), again);
}

TEST(Random, SeedGivesTheSameNumbersOnEveryPlatform) {
    // Pinned outputs: the generator is our own integer algorithm, so these never change.
    Rng a(0);
    EXPECT_EQ(a.NextUInt(), 3737715805u);
    EXPECT_EQ(a.NextUInt(), 2584255861u);
    EXPECT_EQ(a.NextUInt(), 2876756834u);
    Random::InitState(2024);
    EXPECT_EQ(Random::Range(0, 1000000), 129489);
    // This value comes from the step after the one Range used, so it also changes if Range takes
    // more or fewer steps.
    EXPECT_EQ(Random::value(), 0.319628268f);
}

TEST(Random, EveryDrawConsumesAFixedNumberOfSteps) {
    EXPECT_EQ(StepsOf([] { Random::Range(0, 10); }), 1);
    // The result can only be 5, yet a step is still spent, so later draws do not shift when bounds
    // happen to be equal.
    EXPECT_EQ(StepsOf([] { Random::Range(5, 5); }), 1);
    EXPECT_EQ(StepsOf([] { Random::Range(0.0f, 1.0f); }), 1);
    EXPECT_EQ(StepsOf([] { Random::value(); }), 1);
    EXPECT_EQ(StepsOf([] { Random::insideUnitCircle(); }), 2);
    EXPECT_EQ(StepsOf([] { Random::onUnitSphere(); }), 2);
    EXPECT_EQ(StepsOf([] { Random::insideUnitSphere(); }), 3);
    EXPECT_EQ(StepsOf([] { Random::rotation(); }), 3);
}

TEST(Random, GeometricDrawsStayInTheirShapes) {
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        // The small margin allows for float rounding on points near the edge.
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(SystemRandom, SeededStreamsRepeatAndRespectBounds) {
    SystemRandom a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int32_t x = a.Next(10, 20);
        ASSERT_EQ(x, b.Next(10, 20));
        // Two streams may agree by chance on one of ten values, so the flag gathers over the whole
        // loop. The |= does not short-circuit, so c draws in each round; its unused draws below
        // keep it level with a.
        differs |= x != c.Next(10, 20);
        ASSERT_GE(x, 10);
        ASSERT_LT(x, 20);
        double d = a.NextDouble();
        ASSERT_EQ(d, b.NextDouble());
        c.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int32_t n = a.Next();
        ASSERT_EQ(n, b.Next());
        c.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT32_MAX);
    }
    EXPECT_TRUE(differs);
    // A zero or negative bound answers 0 instead of failing.
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(-5), 0);
    EXPECT_EQ(a.Next(7, 7), 7);
}
