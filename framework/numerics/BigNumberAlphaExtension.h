#pragma once

#include "framework/numerics/BigNumberF.h"

namespace Zandu {

/// Big numbers made from plain floats, for callers that hold a float amount.
struct BigNumberAlphaExtension {
    /// A new BigNumberF of the float: mantissa pNumber, power 0, normalised.
    static BigNumberF ToBigNumber(float pNumber) { return BigNumberF(pNumber); }
};

} // namespace Zandu
