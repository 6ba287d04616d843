#pragma once

#include <cstdint>
#include <span>

namespace Zandu {

/// Weighted random choice over the engine's shared generator: one draw per call, so a seeded caller gets a
/// repeatable choice. Weights of 0 or less are never chosen.
class Randomize {
public:
    /// Index drawn with a chance proportional to its float weight (one float draw in [0, total]). 0 when no
    /// weight is positive; a draw equal to the total gives the last positively weighted index.
    static int32_t GetRandomIndexOfChances(std::span<const float> chances);
    /// Index drawn with a chance proportional to its integer weight (one integer draw in [0, total)); 0 when
    /// no weight is positive.
    static int32_t GetRandomIndexOfChances(std::span<const int32_t> chances);
    /// As the integer form, with the draw in [0, totalRatios): the caller passes the total. A total above the
    /// sum of the positive weights makes index 0 come out for every draw at or above that sum.
    static int32_t GetRandomIndexOfChances(std::span<const int32_t> chances, int32_t totalRatios);
};

} // namespace Zandu
