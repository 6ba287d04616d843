/*
 * Tests weighted choice, shuffling and random points by controlling the generators behind them.
 * Seeding the shared engine generator twice with one seed lets a test see the draw that a chooser
 * is about to use and work out the index it must return. Generator states are compared as well,
 * because the number of draws taken from the shared sequence is part of the behaviour. Shuffle and
 * the sphere point must leave that sequence alone.
 */
#include "framework/utilities/MathHelper.h"
#include "framework/utilities/RandomExtension.h"
#include "framework/utilities/Randomize.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <vector>

using Zandu::MathHelper;
using Zandu::Randomize;

namespace {

/// Puts the shared generator in a state whose next float draw is exactly 1 (the top of [0, 1]), by inverting
/// the generator's output scrambler; false when the engine's generator no longer works that way.
bool ForceNextFloatDrawToOne() {
    const uint32_t wanted = 0xFFFFFFFFu;
    // The scrambler multiplies by 5, rotates left by 7 and multiplies by 9, so the steps are
    // undone in reverse. Odd numbers have an inverse modulo 2^32: 9 * 0x38E38E39 is 2^33 + 1,
    // which wraps to 1.
    const uint32_t x = wanted * 0x38E38E39u;       // times the inverse of 9
    const uint32_t rotated = (x >> 7) | (x << 25); // rotate right by 7
    Engine::Random::State state;
    state.s[0] = 1;
    state.s[1] = rotated * 0xCCCCCCCDu; // times the inverse of 5
    Engine::Random::state(state);
    const bool works = Engine::Random::value() == 1.0f;
    // The trial draw advanced the generator, so the state is set again to leave the value 1 for
    // the caller's next draw.
    Engine::Random::state(state);
    return works;
}

/// The index the integer walk must give for the draw r (weights of 0 or less skipped).
int32_t ExpectedIntegerIndex(const std::vector<int32_t>& weights, int32_t r) {
    // Picks the first index whose running sum exceeds r. With weights {3, 0, 1}, draws 0 to 2 give
    // index 0; draw 3 needs the sum 4 and gives index 2.
    int32_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        running += weights[i];
        if (running > r)
            return static_cast<int32_t>(i);
    }
    // Reached when r is at or above the sum of the positive weights, as can happen with a total
    // larger than that sum.
    return 0;
}

} // namespace

TEST(WeightedChoice, IntegerWeightsFollowTheDrawExactly) {
    const std::vector<int32_t> weights = {3, 0, 1};
    std::map<int32_t, int> seen;
    for (int32_t seed = 0; seed < 300; ++seed) {
        Engine::Random::InitState(seed);
        // Peeks at the draw; the same seed is then set again so the chooser receives the identical
        // number.
        const int32_t r = Engine::Random::Range(0, 4);
        Engine::Random::InitState(seed);
        const int32_t index = Randomize::GetRandomIndexOfChances(weights);
        EXPECT_EQ(index, ExpectedIntegerIndex(weights, r)) << "draw " << r;
        EXPECT_EQ(index, r < 3 ? 0 : 2);
        ++seen[r];
        // The form with a given total draws in [0, totalRatios) and never sums the weights.
        Engine::Random::InitState(seed);
        // The weights add up to 4 but the draw covers 0 to 9, so draws of 4 and above run off the
        // end and give index 0.
        const int32_t big = Engine::Random::Range(0, 10);
        Engine::Random::InitState(seed);
        EXPECT_EQ(Randomize::GetRandomIndexOfChances(weights, 10), ExpectedIntegerIndex(weights, big));
    }
    EXPECT_EQ(seen.size(), 4u); // every draw 0..3 occurred
}

TEST(WeightedChoice, ZeroAndEmptyWeights) {
    for (int32_t seed = 0; seed < 50; ++seed) {
        Engine::Random::InitState(seed);
        EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<int32_t>{0, 5, 0}), 1);
        EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<float>{0.0f, 5.0f, 0.0f}), 1);
        // With nothing to choose, Randomize answers 0, which looks like a valid index, while
        // MathHelper answers -1. Callers of the first form cannot tell the two cases apart.
        EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<int32_t>{0, 0}), 0);
        EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<float>{0.0f, -1.0f}), 0);
        EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<int32_t>{}), 0);
        EXPECT_EQ(MathHelper::GetRandomIndexFromChances(std::vector<int32_t>{0, 0}), -1);
        EXPECT_EQ(MathHelper::GetRandomIndexFromChances(std::vector<float>{}), -1);
        EXPECT_EQ(MathHelper::GetRandomIndexFromChances(std::vector<int32_t>{0, 7, 0}), 1);
    }
}

TEST(WeightedChoice, EachChoiceMakesExactlyOneDraw) {
    Engine::Random::InitState(5);
    Randomize::GetRandomIndexOfChances(std::vector<float>{1.0f, 2.0f});
    Randomize::GetRandomIndexOfChances(std::vector<int32_t>{1, 2});
    MathHelper::GetRandomIndexFromChances(std::vector<int32_t>{1, 2});
    // Three choices must leave the same state as three plain draws from the same seed. An extra or
    // missing draw would shift every later result in a seeded sequence.
    const Engine::Random::State after = Engine::Random::state();
    Engine::Random::InitState(5);
    for (int i = 0; i < 3; ++i)
        Engine::Random::value();
    EXPECT_EQ(Engine::Random::state(), after);
}

TEST(WeightedChoice, DrawEqualToTheTotalPicksTheLastChoosableIndex) {
    if (!ForceNextFloatDrawToOne())
        GTEST_SKIP() << "cannot steer the shared generator to its top value";
    // Without the fix the float forms answered index 0 (weight 0) and -1 here.
    EXPECT_EQ(Randomize::GetRandomIndexOfChances(std::vector<float>{0.0f, 2.0f, 3.0f, 0.0f}), 2);
    // Each choice uses up the forced draw, so the state must be prepared again before the next
    // one.
    ASSERT_TRUE(ForceNextFloatDrawToOne());
    // The draw equals the total of 3, so no running sum exceeds it. The answer must be index 1,
    // the last positive weight, and not the trailing zero.
    EXPECT_EQ(MathHelper::GetRandomIndexFromChances(std::vector<float>{1.0f, 2.0f, 0.0f}), 1);
    ASSERT_TRUE(ForceNextFloatDrawToOne());
    EXPECT_EQ(MathHelper::GetRandomIndexFromChances(std::vector<int32_t>{4, 0}), 0);
}

TEST(Shuffle, KeepsTheElementsAndCoversBothOrders) {
    // Shuffle draws from the framework's own generator, so seeding that one makes the swap count
    // below repeatable.
    Zandu::FrameworkRandom::Seed(11);
    std::vector<int> empty;
    Zandu::RandomExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {7};
    Zandu::RandomExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    int swapped = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<int> two = {1, 2};
        Zandu::RandomExtension::Shuffle(two);
        swapped += two[0] == 2 ? 1 : 0;
    }
    // A fair shuffle swaps about 200 times out of 400 with a standard deviation of 10, so the
    // bounds leave five deviations on each side.
    EXPECT_GT(swapped, 150);
    EXPECT_LT(swapped, 250);

    int array[] = {1, 2, 3, 4, 5, 6};
    Zandu::RandomExtension::Shuffle(std::span<int>(array));
    // Sorting a copy shows that no element was lost or duplicated, whatever order the shuffle
    // produced.
    std::vector<int> sorted(std::begin(array), std::end(array));
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Shuffle, NeverTouchesTheSharedGenerator) {
    Engine::Random::InitState(3);
    const Engine::Random::State before = Engine::Random::state();
    std::vector<int> list = {1, 2, 3, 4};
    Zandu::RandomExtension::Shuffle(list);
    // The sphere point is included because it too must not advance the shared sequence.
    MathHelper::RandomPointOnSphere(1.0f);
    EXPECT_EQ(Engine::Random::state(), before);
}

TEST(RandomPoints, CirclesAndSphere) {
    Engine::Random::InitState(9);
    for (int i = 0; i < 100; ++i) {
        const Engine::Vector3 edge = MathHelper::RandomPointOnCircleEdge_XZ(Engine::Vector3(1, 5, 2), 3.0f);
        EXPECT_FLOAT_EQ(edge.y, 5.0f);
        EXPECT_NEAR((edge - Engine::Vector3(1, 5, 2)).magnitude(), 3.0f, 1e-3f);
        const Engine::Vector3 inside = MathHelper::RandomPointOnCircle_XZ(Engine::Vector3(1, 5, 2), 3.0f);
        EXPECT_FLOAT_EQ(inside.y, 5.0f);
        // The small allowance covers rounding when a point lands almost on the edge.
        EXPECT_LE((inside - Engine::Vector3(1, 5, 2)).magnitude(), 3.0f + 1e-3f);
        const Engine::Vector3 xy = MathHelper::RandomPointOnCircleEdge_XY(Engine::Vector2(1, 1), 2.0f);
        EXPECT_EQ(xy.z, 0.0f);
        EXPECT_NEAR(MathHelper::RandomPointOnSphere(2.0f).magnitude(), 2.0f, 1e-3f);
    }
}
