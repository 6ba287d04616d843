#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Decimal.h"
#include "framework/numerics/BigNumberBase.h"
#include "framework/numerics/BigNumberF.h"

namespace Zandu {

/// The decimal member of the big-number family: a 128-bit decimal mantissa `readableValue` times
/// 10^`pow`, normalised so that a number with a power always carries a full 15-digit mantissa.
///
/// The operations, texts and operators shared with BigNumberF are in BigNumberBase. Decimal overflow inside an
/// operation never throws: the operation falls back to a rescaled computation, and what cannot be represented
/// at all is logged and leaves the number unchanged. Main thread only.
class BigNumberD : public BigNumberBase<BigNumberD, Engine::Decimal> {
public:
    /// Most digits of the mantissa's integer part.
    static constexpr int32_t MAX_READ_LENGTH = 15;
    /// Largest mantissa magnitude, 999999999999999.
    static Engine::Decimal MAX_READ_VALUE() { return Engine::Decimal(int64_t{999999999999999}); }

    // ---- Construction ----
    /// Zero.
    BigNumberD() = default;
    /// The integer value.
    BigNumberD(int32_t pValue) : BigNumberBase(Engine::Decimal(pValue), 0) {}
    /// The integer value.
    BigNumberD(int64_t pValue) : BigNumberBase(Engine::Decimal(pValue), 0) {}
    /// The float, scaled as a double.
    BigNumberD(float pValue) : BigNumberD(static_cast<double>(pValue)) {}
    /// The double scaled so that the mantissa keeps at most 15 integer digits (15 significant digits).
    BigNumberD(double pValue) { SetFromDouble(pValue); }
    /// The decimal as mantissa, power 0.
    BigNumberD(const Engine::Decimal& pValue) : BigNumberBase(pValue, 0) {}
    /// Parsed from digits with an optional "." (no exponent form); more than 15 integer digits keep the
    /// first 15 and set the power.
    explicit BigNumberD(std::string_view pValue) {
        if (!pValue.empty()) ReadDigits(pValue);
    }
    /// Parsed as above.
    explicit BigNumberD(const char* pValue) : BigNumberD(std::string_view(pValue ? pValue : "")) {}
    /// Mantissa and power, normalised.
    BigNumberD(const Engine::Decimal& pReadableValue, int32_t pPow) : BigNumberBase(pReadableValue, pPow) {}
    /// Mantissa and unit letters ("K", "AA", ...; either case), normalised.
    BigNumberD(const Engine::Decimal& pReadableValue, std::string_view pKKKUnit)
        : BigNumberBase(pReadableValue, pKKKUnit) {}
    /// The float mantissa converted to decimal (7 significant digits); power and length copied, not normalised.
    explicit BigNumberD(const BigNumberF& pNumber);

    // ---- In-place operations ----
    using BigNumberBase::Pow;

    // ---- Queries ----
    /// True when pOther has more than 9 digits more than this number.
    bool IsTooSmallTo(const BigNumberD& pOther) const { return static_cast<int64_t>(pOther.Length()) - Length() > 9; }

    // ---- Text ----
    /// Scientific text: 1500000000000000 gives "1.5E+15"; below 6 digits the plain number.
    std::string GetNotationString() const;

    // ---- Static helpers ----
    /// A copy raised to pExponent.
    static BigNumberD Pow(const BigNumberD& pNumber, int32_t pExponent) { return BigNumberD(pNumber).Pow(static_cast<float>(pExponent)); }
    /// pNumber raised to pExponent.
    static BigNumberD Pow(float pNumber, int32_t pExponent) { return BigNumberD(pNumber).Pow(static_cast<float>(pExponent)); }
    /// A float big number converted and raised to pExponent.
    static BigNumberD Pow(const BigNumberF& pNumber, int32_t pExponent) { return BigNumberD(pNumber).Pow(static_cast<float>(pExponent)); }

    // ---- Operators with a float big number (converted first) and the power operator ----
    friend BigNumberD operator+(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Add(BigNumberD(b)); }
    friend BigNumberD operator-(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Subtract(BigNumberD(b)); }
    friend BigNumberD operator*(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Multiply(BigNumberD(b)); }
    friend BigNumberD operator/(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Divide(BigNumberD(b)); }
    friend BigNumberD operator%(const BigNumberD& a, const BigNumberF& b) { return a.Mod(BigNumberD(b)); }
    /// A copy raised to b.
    friend BigNumberD operator^(const BigNumberD& a, float b) { return BigNumberD(a).Pow(b); }
};

extern template class BigNumberBase<BigNumberD, Engine::Decimal>;

} // namespace Zandu
