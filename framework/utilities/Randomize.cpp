#include "framework/utilities/Randomize.h"

#include "framework/utilities/MathHelper.h"

#include "engine/core/Random.h"

#include <limits>

namespace Zandu {

namespace {

/// Index of the last positive weight, or -1.
template <class W>
int32_t LastPositive(std::span<const W> pWeights) {
    for (std::size_t i = pWeights.size(); i-- > 0;) {
        if (pWeights[i] > W{})
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t WalkIntegers(std::span<const int32_t> pChances, int32_t pDraw) {
    int64_t running = 0;
    for (std::size_t i = 0; i < pChances.size(); ++i) {
        if (pChances[i] <= 0)
            continue;
        running += pChances[i];
        if (running > pDraw)
            return static_cast<int32_t>(i);
    }
    return 0;
}

} // namespace

int32_t Randomize::GetRandomIndexOfChances(std::span<const float> chances) {
    float total = 0.0f;
    for (float w : chances)
        total += w;
    const float r = Engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        if (chances[i] <= 0.0f)
            continue;
        running += chances[i];
        if (r < running)
            return static_cast<int32_t>(i);
    }
    // The draw met the total (both ends are possible): it belongs to the last weight that can be chosen, never
    // to an index of weight 0.
    const int32_t last = LastPositive(chances);
    return last < 0 ? 0 : last;
}

int32_t Randomize::GetRandomIndexOfChances(std::span<const int32_t> chances) {
    int64_t sum = 0;
    for (int32_t w : chances)
        sum += w;
    const int32_t total =
        sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
    return WalkIntegers(chances, Engine::Random::Range(0, total));
}

int32_t Randomize::GetRandomIndexOfChances(std::span<const int32_t> chances, int32_t totalRatios) {
    return WalkIntegers(chances, Engine::Random::Range(0, totalRatios));
}

// MathHelper's weighted choice lives beside Randomize's: the same walk without skipping weights.
namespace {

template <class W>
int32_t IndexFromChances(std::span<const W> pChances) {
    float total = 0.0f;
    for (W w : pChances)
        total += static_cast<float>(w);
    const float r = Engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (std::size_t i = 0; i < pChances.size(); ++i) {
        running += static_cast<float>(pChances[i]);
        if (r < running)
            return static_cast<int32_t>(i);
    }
    // -1 only when nothing can be chosen; a draw equal to the total goes to the last positive weight.
    return LastPositive(pChances);
}

} // namespace

int32_t MathHelper::GetRandomIndexFromChances(std::span<const int32_t> chances) { return IndexFromChances(chances); }

int32_t MathHelper::GetRandomIndexFromChances(std::span<const float> chances) { return IndexFromChances(chances); }

} // namespace Zandu
