#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Decimal.h"
#include "framework/numerics/BigNumberBase.h"

namespace Zandu {

/// A number far beyond the machine integer range: a single-precision mantissa `readableValue` times
/// 10^`pow`, normalised so that a number with a power always carries a full 12-digit mantissa. Every mantissa
/// step is computed in float.
///
/// The operations, texts and operators shared with BigNumberD are in BigNumberBase. Bad input never throws: it
/// is logged through Debug::LogError and gives a defined value (zero for text that cannot be read and for
/// results that are not finite). Main thread only.
class BigNumberF : public BigNumberBase<BigNumberF, float> {
public:
    /// Most digits of the mantissa's integer part.
    static constexpr int32_t MAX_READ_LENGTH = 12;
    /// Largest mantissa magnitude: the float nearest 999999999999 (999999995904).
    static constexpr float MAX_READ_VALUE = 999999999999.0f;

    // ---- Construction ----
    /// Zero.
    BigNumberF() = default;
    /// The integer value.
    BigNumberF(int32_t pValue) : BigNumberBase(static_cast<float>(pValue), 0) {}
    /// The integer value (converted to float).
    BigNumberF(int64_t pValue) : BigNumberBase(static_cast<float>(pValue), 0) {}
    /// The float as mantissa, power 0, normalised.
    BigNumberF(float pValue) : BigNumberBase(pValue, 0) {}
    /// The double scaled so that the mantissa keeps at most 12 integer digits.
    BigNumberF(double pValue) { SetFromDouble(pValue); }
    /// The decimal converted to float.
    BigNumberF(const Engine::Decimal& pValue) : BigNumberBase(pValue.ToFloat(), 0) {}
    /// Parsed from digits with an optional "." and an optional exponent after "E" ("1.5E3" is 1500).
    explicit BigNumberF(std::string_view pValue);
    /// Parsed as above.
    explicit BigNumberF(const char* pValue) : BigNumberF(std::string_view(pValue ? pValue : "")) {}
    /// Mantissa and power, normalised.
    BigNumberF(float pReadableValue, int32_t pPow) : BigNumberBase(pReadableValue, pPow) {}
    /// Mantissa and unit letters ("K", "AA", ...; either case), normalised.
    BigNumberF(float pReadableValue, std::string_view pKKKUnit) : BigNumberBase(pReadableValue, pKKKUnit) {}

    /// A new 0.
    static BigNumberF Zero() { return BigNumberF(); }
    /// pBase * 10^10.
    static BigNumberF AA(int32_t pBase);

    // ---- In-place operations ----
    using BigNumberBase::Pow;
    /// Sets zero.
    BigNumberF& Clear();

    // ---- Text ----
    /// Scientific text: 12345 gives "123.45E+2".
    std::string GetNotationString() const;
    /// Reads a short text such as "1.5K" or "2AA" (digits, one ".", then unit letters).
    static BigNumberF ToBigNumber(std::string_view pKKKNumber);

    // ---- Static helpers ----
    /// A copy raised to pExponent.
    static BigNumberF Pow(const BigNumberF& pNumber, float pExponent) { return BigNumberF(pNumber).Pow(pExponent); }
    /// pNumber raised to pExponent.
    static BigNumberF Pow(float pNumber, float pExponent) { return BigNumberF(pNumber).Pow(pExponent); }
};

extern template class BigNumberBase<BigNumberF, float>;

} // namespace Zandu
