#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Decimal.h"
#include "framework/numerics/BigNumberF.h"

namespace Zandu {

/// The decimal member of the big-number family: a 128-bit decimal mantissa `readableValue` times
/// 10^`pow`, normalised so that a number with a power always carries a full 15-digit mantissa.
///
/// Same operations and messages as BigNumberF (see there). Decimal overflow inside an operation never throws:
/// the operation falls back to a rescaled computation, and what cannot be represented at all is logged and
/// leaves the number unchanged. Main thread only.
class BigNumberD {
public:
    /// Most digits of the mantissa's integer part.
    static constexpr int32_t MAX_READ_LENGTH = 15;
    /// Largest mantissa magnitude, 999999999999999.
    static Engine::Decimal MAX_READ_VALUE() { return Engine::Decimal(int64_t{999999999999999}); }

    /// The mantissa, signed.
    Engine::Decimal readableValue;
    /// Power of ten: value = readableValue * 10^pow; never negative after normalisation.
    int32_t pow = 0;
    /// Digits of the mantissa's integer part after rounding it to an integer (1 for zero).
    int32_t valueLength = 1;

    // ---- Construction ----
    /// Zero.
    BigNumberD() = default;
    /// The integer value.
    BigNumberD(int32_t pValue);
    /// The integer value.
    BigNumberD(int64_t pValue);
    /// The float, scaled as a double.
    BigNumberD(float pValue);
    /// The double scaled so that the mantissa keeps at most 15 integer digits (15 significant digits).
    BigNumberD(double pValue);
    /// The decimal as mantissa, power 0.
    BigNumberD(const Engine::Decimal& pValue);
    /// Parsed from digits with an optional "." (no exponent form); more than 15 integer digits keep the
    /// first 15 and set the power.
    explicit BigNumberD(std::string_view pValue);
    /// Parsed as above.
    explicit BigNumberD(const char* pValue) : BigNumberD(std::string_view(pValue ? pValue : "")) {}
    /// Mantissa and power, normalised.
    BigNumberD(const Engine::Decimal& pReadableValue, int32_t pPow);
    /// Mantissa and unit letters ("K", "AA", ...; either case), normalised.
    BigNumberD(const Engine::Decimal& pReadableValue, std::string_view pKKKUnit);
    /// The float mantissa converted to decimal (7 significant digits); power and length copied, not normalised.
    explicit BigNumberD(const BigNumberF& pNumber);

    /// The matching constructor.
    static BigNumberD Create(int32_t pValue) { return BigNumberD(pValue); }
    /// The matching constructor.
    static BigNumberD Create(float pValue) { return BigNumberD(pValue); }
    /// The matching constructor.
    static BigNumberD Create(int64_t pValue) { return BigNumberD(pValue); }
    /// The matching constructor.
    static BigNumberD Create(std::string_view pValue) { return BigNumberD(pValue); }
    /// A new 1.
    static BigNumberD One() { return BigNumberD(1); }
    /// A new 2.
    static BigNumberD Two() { return BigNumberD(2); }
    /// A new 10.
    static BigNumberD Ten() { return BigNumberD(10); }
    /// A new 100.
    static BigNumberD OneHundred() { return BigNumberD(100); }

    // ---- In-place operations ----
    /// Adds n.
    BigNumberD& Add(const BigNumberD& n);
    /// Adds a float.
    BigNumberD& Add(float n) { return Add(BigNumberD(n)); }
    /// Adds an int.
    BigNumberD& Add(int32_t n) { return Add(BigNumberD(n)); }
    /// Subtracts n.
    BigNumberD& Subtract(const BigNumberD& n);
    /// Subtracts a float.
    BigNumberD& Subtract(float n) { return Subtract(BigNumberD(n)); }
    /// Subtracts an int.
    BigNumberD& Subtract(int32_t n) { return Subtract(BigNumberD(n)); }
    /// Multiplies by n.
    BigNumberD& Multiply(const BigNumberD& n);
    /// Multiplies by a float.
    BigNumberD& Multiply(float n) { return Multiply(BigNumberD(n)); }
    /// Multiplies by an int.
    BigNumberD& Multiply(int32_t n) { return Multiply(BigNumberD(n)); }
    /// Divides by n; a zero divisor logs "Could not divide to Zero!" and changes nothing.
    BigNumberD& Divide(const BigNumberD& n);
    /// Divides by a float.
    BigNumberD& Divide(float n) { return Divide(BigNumberD(n)); }
    /// Divides by an int.
    BigNumberD& Divide(int32_t n) { return Divide(BigNumberD(n)); }
    /// Raises to a real power.
    BigNumberD& Pow(float pHat);
    /// Square root (through a double).
    BigNumberD& Sqrt();

    // ---- Queries ----
    /// The remainder of division by n, as a new number.
    BigNumberD Mod(const BigNumberD& n) const;
    /// True when the value is above zero.
    bool HasValue() const { return readableValue > Engine::Decimal(); }
    /// Digits of the integer part of the whole value: pow + valueLength.
    int32_t Length() const;
    /// True when pOther has more than 9 digits more than this number.
    bool IsTooSmallTo(const BigNumberD& pOther) const { return pOther.Length() - Length() > 9; }
    /// -1, 0 or 1 as this number is below, equal to or above n (sign first, then power, then mantissa).
    int32_t CompareTo(const BigNumberD& n) const;
    /// CompareTo against a float.
    int32_t CompareTo(float x) const;
    /// True when this number is above n.
    bool GreaterThan(const BigNumberD& n) const { return CompareTo(n) > 0; }
    /// The value as a 32-bit integer (truncated; beyond the range logged, 2147483647).
    int32_t ToInt() const;
    /// The value as a 64-bit integer.
    int64_t ToLong() const;
    /// The unit letters of the value ("" below 1000).
    std::string GetKKKUnit() const;

    // ---- Text ----
    /// All digits of the value; below 1000 rounded to 2 decimals (0 with pStripDecimal).
    std::string GetString(bool pStripDecimal) const;
    /// Scientific text.
    std::string GetNotationString() const;
    /// Short text with unit letters.
    std::string GetKKKString() const;
    /// GetString(true).
    std::string ToString() const { return GetString(true); }

    // ---- Static helpers ----
    /// A copy raised to pExponent.
    static BigNumberD Pow(const BigNumberD& pNumber, int32_t pExponent) { return BigNumberD(pNumber).Pow(static_cast<float>(pExponent)); }
    /// pNumber raised to pExponent.
    static BigNumberD Pow(float pNumber, int32_t pExponent) { return BigNumberD(pNumber).Pow(static_cast<float>(pExponent)); }
    /// A float big number converted and raised to pExponent.
    static BigNumberD Pow(const BigNumberF& pNumber, int32_t pExponent) { return BigNumberD(pNumber).Pow(static_cast<float>(pExponent)); }
    /// A copy, square-rooted.
    static BigNumberD Sqrt(const BigNumberD& pNumber) { return BigNumberD(pNumber).Sqrt(); }
    /// Logarithm of pLeft to base pRight; base 1 logs "Infinity" and gives zero.
    static BigNumberD Lg(const BigNumberD& pLeft, float pRight);
    /// p1 when it compares greater than p2, else p2 (ties give p2).
    static const BigNumberD& Max(const BigNumberD& p1, const BigNumberD& p2);
    /// lo * r with r drawn from the engine's shared generator in [0, mantissa of hi / lo].
    static BigNumberD Random(const BigNumberD& p1, const BigNumberD& p2);
    /// The power of ten of unit letters (see BigNumberHelper::GetPowFromUnit).
    static int32_t GetPowFromUnit(std::string_view pUnit);
    /// Digits of the integer part of x rounded to an integer (halves to even): 1 for 0 (0.5 gives 1).
    static int32_t GetLength(double x);

    // ---- Operators (new objects) ----
    friend BigNumberD operator+(const BigNumberD& a, const BigNumberD& b) { return BigNumberD(a).Add(b); }
    friend BigNumberD operator+(const BigNumberD& a, float b) { return BigNumberD(a).Add(b); }
    friend BigNumberD operator+(float a, const BigNumberD& b) { return BigNumberD(b).Add(a); }
    friend BigNumberD operator+(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Add(BigNumberD(b)); }
    friend BigNumberD operator-(const BigNumberD& a, const BigNumberD& b) { return BigNumberD(a).Subtract(b); }
    friend BigNumberD operator-(const BigNumberD& a, float b) { return BigNumberD(a).Subtract(b); }
    friend BigNumberD operator-(float a, const BigNumberD& b) { return BigNumberD(a).Subtract(b); }
    friend BigNumberD operator-(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Subtract(BigNumberD(b)); }
    friend BigNumberD operator*(const BigNumberD& a, const BigNumberD& b) { return BigNumberD(a).Multiply(b); }
    friend BigNumberD operator*(const BigNumberD& a, float b) { return BigNumberD(a).Multiply(b); }
    friend BigNumberD operator*(float a, const BigNumberD& b) { return BigNumberD(b).Multiply(a); }
    friend BigNumberD operator*(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Multiply(BigNumberD(b)); }
    friend BigNumberD operator/(const BigNumberD& a, const BigNumberD& b) { return BigNumberD(a).Divide(b); }
    friend BigNumberD operator/(const BigNumberD& a, float b) { return BigNumberD(a).Divide(b); }
    friend BigNumberD operator/(float a, const BigNumberD& b) { return BigNumberD(a).Divide(b); }
    friend BigNumberD operator/(const BigNumberD& a, const BigNumberF& b) { return BigNumberD(a).Divide(BigNumberD(b)); }
    friend BigNumberD operator%(const BigNumberD& a, const BigNumberD& b) { return a.Mod(b); }
    friend BigNumberD operator%(const BigNumberD& a, float b) { return a.Mod(BigNumberD(b)); }
    friend BigNumberD operator%(const BigNumberD& a, const BigNumberF& b) { return a.Mod(BigNumberD(b)); }
    /// A copy raised to b.
    friend BigNumberD operator^(const BigNumberD& a, float b) { return BigNumberD(a).Pow(b); }

private:
    void ConvertMaximum();
    void SetZero();
    BigNumberD& AddSigned(const BigNumberD& n, bool subtract);

    // Scratch buffers of the text operations.
    mutable std::string m_numberBuilder;
    mutable std::string m_powBuilder;
};

} // namespace Zandu
