#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Zandu::ZVectorMath {

/// 32-bit addition that wraps around.
constexpr int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
/// 32-bit subtraction that wraps around.
constexpr int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
/// 32-bit multiplication that wraps around.
constexpr int32_t Mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
/// Division truncating toward zero; INT32_MIN / -1 wraps to INT32_MIN; a zero divisor throws std::domain_error.
inline int32_t Div(int32_t a, int32_t b) {
    if (b == 0)
        throw std::domain_error("integer division by zero");
    if (b == -1)
        return Sub(0, a);
    return a / b;
}

} // namespace Zandu::ZVectorMath
