#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Decimal.h"

namespace Zandu {

/// A number far beyond the machine integer range: a single-precision mantissa `readableValue` times
/// 10^`pow`, normalised so that a number with a power always carries a full 12-digit mantissa.
///
/// The named operations (Add, Multiply, ...) change this number and return it; the operators copy their left
/// operand first. Bad input never throws: it is logged through Debug::LogError and gives a defined value
/// (zero for text that cannot be read and for results that are not finite). Main thread only.
class BigNumberF {
public:
    /// Most digits of the mantissa's integer part.
    static constexpr int32_t MAX_READ_LENGTH = 12;
    /// Largest mantissa magnitude: the float nearest 999999999999 (999999995904).
    static constexpr float MAX_READ_VALUE = 999999999999.0f;

    /// The mantissa, signed.
    float readableValue = 0.0f;
    /// Power of ten: value = readableValue * 10^pow; never negative after normalisation.
    int32_t pow = 0;
    /// Digits of the mantissa's integer part (0 for a mantissa below 1, 1 for zero).
    int32_t valueLength = 1;

    // ---- Construction ----
    /// Zero.
    BigNumberF() = default;
    /// The integer value.
    BigNumberF(int32_t pValue);
    /// The integer value (converted to float).
    BigNumberF(int64_t pValue);
    /// The float as mantissa, power 0, normalised.
    BigNumberF(float pValue);
    /// The double scaled so that the mantissa keeps at most 12 integer digits.
    BigNumberF(double pValue);
    /// The decimal converted to float.
    BigNumberF(const Engine::Decimal& pValue);
    /// Parsed from digits with an optional "." and an optional exponent after "E" ("1.5E3" is 1500).
    explicit BigNumberF(std::string_view pValue);
    /// Parsed as above.
    explicit BigNumberF(const char* pValue) : BigNumberF(std::string_view(pValue ? pValue : "")) {}
    /// Mantissa and power, normalised.
    BigNumberF(float pReadableValue, int32_t pPow);
    /// Mantissa and unit letters ("K", "AA", ...; either case), normalised.
    BigNumberF(float pReadableValue, std::string_view pKKKUnit);

    /// The matching constructor.
    static BigNumberF Create(int32_t pValue) { return BigNumberF(pValue); }
    /// The matching constructor.
    static BigNumberF Create(float pValue) { return BigNumberF(pValue); }
    /// The matching constructor.
    static BigNumberF Create(int64_t pValue) { return BigNumberF(pValue); }
    /// The matching constructor.
    static BigNumberF Create(std::string_view pValue) { return BigNumberF(pValue); }
    /// A new 0.
    static BigNumberF Zero() { return BigNumberF(); }
    /// A new 1.
    static BigNumberF One() { return BigNumberF(1); }
    /// A new 2.
    static BigNumberF Two() { return BigNumberF(2); }
    /// A new 10.
    static BigNumberF Ten() { return BigNumberF(10); }
    /// A new 100.
    static BigNumberF OneHundred() { return BigNumberF(100); }
    /// pBase * 10^10.
    static BigNumberF AA(int32_t pBase);

    // ---- In-place operations ----
    /// Adds n.
    BigNumberF& Add(const BigNumberF& n);
    /// Adds a float.
    BigNumberF& Add(float n) { return Add(BigNumberF(n)); }
    /// Adds an int.
    BigNumberF& Add(int32_t n) { return Add(BigNumberF(n)); }
    /// Subtracts n.
    BigNumberF& Subtract(const BigNumberF& n);
    /// Subtracts a float.
    BigNumberF& Subtract(float n) { return Subtract(BigNumberF(n)); }
    /// Subtracts an int.
    BigNumberF& Subtract(int32_t n) { return Subtract(BigNumberF(n)); }
    /// Multiplies by n.
    BigNumberF& Multiply(const BigNumberF& n);
    /// Multiplies by a float.
    BigNumberF& Multiply(float n) { return Multiply(BigNumberF(n)); }
    /// Multiplies by an int.
    BigNumberF& Multiply(int32_t n) { return Multiply(BigNumberF(n)); }
    /// Divides by n; a zero divisor logs "Could not divide to Zero!" and changes nothing.
    BigNumberF& Divide(const BigNumberF& n);
    /// Divides by a float.
    BigNumberF& Divide(float n) { return Divide(BigNumberF(n)); }
    /// Divides by an int.
    BigNumberF& Divide(int32_t n) { return Divide(BigNumberF(n)); }
    /// Raises to a real power (0 gives 1, 1 changes nothing, -1 the reciprocal).
    BigNumberF& Pow(float pHat);
    /// Square root.
    BigNumberF& Sqrt();
    /// Sets zero.
    BigNumberF& Clear();

    // ---- Queries ----
    /// The remainder of division by n, as a new number.
    BigNumberF Mod(const BigNumberF& n) const;
    /// True when the value is above zero.
    bool HasValue() const { return readableValue > 0.0f; }
    /// Digits of the integer part of the whole value: pow + valueLength.
    int32_t Length() const;
    /// -1, 0 or 1 as this number is below, equal to or above n (sign first, then power, then mantissa).
    int32_t CompareTo(const BigNumberF& n) const;
    /// CompareTo against a float.
    int32_t CompareTo(float x) const;
    /// True when this number is above n.
    bool GreaterThan(const BigNumberF& n) const { return CompareTo(n) > 0; }
    /// The value as a 32-bit integer (see the class notes on failures).
    int32_t ToInt() const;
    /// The value as a 64-bit integer.
    int64_t ToLong() const;
    /// The unit letters of the value ("" below 1000).
    std::string GetKKKUnit() const;

    // ---- Text ----
    /// All digits of the value; below 1000 rounded to 2 decimals, or to an integer with pStripDecimal.
    std::string GetString(bool pStripDecimal) const;
    /// Scientific text: 12345 gives "123.45E+2".
    std::string GetNotationString() const;
    /// Short text with unit letters: 1500 gives "1.5K", 10^15 gives "1AA".
    std::string GetKKKString() const;
    /// GetString(true).
    std::string ToString() const { return GetString(true); }
    /// Reads a short text such as "1.5K" or "2AA" (digits, one ".", then unit letters).
    static BigNumberF ToBigNumber(std::string_view pKKKNumber);

    // ---- Static helpers ----
    /// A copy raised to pExponent.
    static BigNumberF Pow(const BigNumberF& pNumber, float pExponent);
    /// pNumber raised to pExponent.
    static BigNumberF Pow(float pNumber, float pExponent);
    /// A copy, square-rooted.
    static BigNumberF Sqrt(const BigNumberF& pNumber);
    /// Logarithm of pLeft to base pRight; base 1 logs "Infinity" and gives zero.
    static BigNumberF Lg(const BigNumberF& pLeft, float pRight);
    /// p1 when it compares greater than p2, else p2 (ties give p2).
    static const BigNumberF& Max(const BigNumberF& p1, const BigNumberF& p2);
    /// lo * r with r drawn from the engine's shared generator in [0, mantissa of hi / lo].
    static BigNumberF Random(const BigNumberF& p1, const BigNumberF& p2);
    /// The power of ten of unit letters (see BigNumberHelper::GetPowFromUnit).
    static int32_t GetPowFromUnit(std::string_view pUnit);
    /// Digits of the integer part of x: 1 for 0, else floor(log10 |x|) + 1 (0.5 gives 0).
    static int32_t GetLength(double x);

    // ---- Operators (new objects) ----
    friend BigNumberF operator+(const BigNumberF& a, const BigNumberF& b) { return BigNumberF(a).Add(b); }
    friend BigNumberF operator+(const BigNumberF& a, float b) { return BigNumberF(a).Add(b); }
    friend BigNumberF operator+(float a, const BigNumberF& b) { return BigNumberF(b).Add(a); }
    friend BigNumberF operator-(const BigNumberF& a, const BigNumberF& b) { return BigNumberF(a).Subtract(b); }
    friend BigNumberF operator-(const BigNumberF& a, float b) { return BigNumberF(a).Subtract(b); }
    friend BigNumberF operator-(float a, const BigNumberF& b) { return BigNumberF(a).Subtract(b); }
    friend BigNumberF operator*(const BigNumberF& a, const BigNumberF& b) { return BigNumberF(a).Multiply(b); }
    friend BigNumberF operator*(const BigNumberF& a, float b) { return BigNumberF(a).Multiply(b); }
    friend BigNumberF operator*(float a, const BigNumberF& b) { return BigNumberF(b).Multiply(a); }
    friend BigNumberF operator/(const BigNumberF& a, const BigNumberF& b) { return BigNumberF(a).Divide(b); }
    friend BigNumberF operator/(const BigNumberF& a, float b) { return BigNumberF(a).Divide(b); }
    friend BigNumberF operator/(float a, const BigNumberF& b) { return BigNumberF(a).Divide(b); }
    friend BigNumberF operator%(const BigNumberF& a, const BigNumberF& b) { return a.Mod(b); }
    friend BigNumberF operator%(const BigNumberF& a, float b) { return a.Mod(BigNumberF(b)); }

private:
    void ConvertMaximum();
    void SetZero();
    BigNumberF& AddSigned(const BigNumberF& n, bool subtract);

    // Scratch buffers of the text operations.
    mutable std::string m_numberBuilder;
    mutable std::string m_powBuilder;
};

} // namespace Zandu
