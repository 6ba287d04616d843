/*
 * Instantiates the shared operations for the decimal member, and adds its conversion from the
 * float member and its scientific text.
 */
#include "framework/numerics/BigNumberD.h"

#include "framework/numerics/BigNumberBase.inl"
#include "framework/numerics/BigNumberMantissa.h"

namespace Zandu {

// The shared operations of this member.
template class BigNumberBase<BigNumberD, Engine::Decimal>;

using Engine::Decimal;
using DecimalMantissa = BigNumberMantissa<Decimal>;

// Bypasses the normalising base constructors, so a number with a power keeps the float's 12-digit
// mantissa instead of a full 15.
BigNumberD::BigNumberD(const BigNumberF& pNumber) {
    readableValue = Decimal::TryFromFloat(pNumber.readableValue).value_or(Decimal());
    pow = pNumber.pow;
    valueLength = pNumber.valueLength;
}

std::string BigNumberD::GetNotationString() const {
    auto scaledDown = [this](int32_t e) {
        return DecimalMantissa::Round(DecimalMantissa::DivideByPow10(readableValue, e), 2);
    };
    if (pow >= 1) {
        // Leaves one digit before the point: 150000000000000 with power 1 has e = 14, giving 1.5
        // and exponent 15.
        const int32_t e = valueLength - 1;
        return scaledDown(e).ToString() + "E+" + std::to_string(static_cast<int64_t>(e) + pow);
    }
    if (valueLength < 6) {
        const bool whole = DecimalMantissa::IsWhole(readableValue);
        return Decimal::Round(readableValue, whole ? 0 : 2).ToString();
    }
    // Keeps three leading digits: 1234567 has e = 4 and gives "123.46E+4".
    const int32_t e = valueLength - 3;
    std::string out = scaledDown(e).ToString();
    if (static_cast<int64_t>(pow) + e >= 1) out += "E+" + std::to_string(static_cast<int64_t>(pow) + e);
    return out;
}

} // namespace Zandu
