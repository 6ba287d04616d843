#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zandu {

/// What BigNumberF and BigNumberD share: a signed mantissa `readableValue` times 10^`pow`, normalised so that a
/// number with a power always carries a full mantissa of Derived::MAX_READ_LENGTH digits, with one set of
/// operations, texts and messages. Derived is the member type, which every operation returns; Value is its
/// mantissa (float or Engine::Decimal), whose arithmetic BigNumberMantissa<Value> supplies. The members add their
/// constructors, their limits and what only one of them has.
///
/// The named operations (Add, Multiply, ...) change this number and return it; the operators copy their left
/// operand first. Bad input never throws: it is logged through Debug::LogError and gives a defined value.
/// Main thread only: the text operations reuse the object's own buffers.
template <class Derived, class Value>
class BigNumberBase {
public:
    /// The mantissa, signed.
    Value readableValue{};
    /// Power of ten: value = readableValue * 10^pow; never negative after normalisation.
    int32_t pow = 0;
    /// Digits of the mantissa's integer part, from GetLength (1 for zero).
    int32_t valueLength = 1;

    // ---- Factories ----
    /// The matching constructor.
    static Derived Create(int32_t pValue) { return Derived(pValue); }
    /// The matching constructor.
    static Derived Create(float pValue) { return Derived(pValue); }
    /// The matching constructor.
    static Derived Create(int64_t pValue) { return Derived(pValue); }
    /// The matching constructor.
    static Derived Create(std::string_view pValue) { return Derived(pValue); }
    /// A new 1.
    static Derived One() { return Derived(1); }
    /// A new 2.
    static Derived Two() { return Derived(2); }
    /// A new 10.
    static Derived Ten() { return Derived(10); }
    /// A new 100.
    static Derived OneHundred() { return Derived(100); }

    // ---- In-place operations ----
    /// Adds n.
    Derived& Add(const Derived& n);
    /// Adds a float.
    Derived& Add(float n) { return Add(Derived(n)); }
    /// Adds an int.
    Derived& Add(int32_t n) { return Add(Derived(n)); }
    /// Subtracts n.
    Derived& Subtract(const Derived& n);
    /// Subtracts a float.
    Derived& Subtract(float n) { return Subtract(Derived(n)); }
    /// Subtracts an int.
    Derived& Subtract(int32_t n) { return Subtract(Derived(n)); }
    /// Multiplies by n.
    Derived& Multiply(const Derived& n);
    /// Multiplies by a float.
    Derived& Multiply(float n) { return Multiply(Derived(n)); }
    /// Multiplies by an int.
    Derived& Multiply(int32_t n) { return Multiply(Derived(n)); }
    /// Divides by n; a zero divisor logs "Could not divide to Zero!" and changes nothing. n is left alone.
    Derived& Divide(const Derived& n);
    /// Divides by a float.
    Derived& Divide(float n) { return Divide(Derived(n)); }
    /// Divides by an int.
    Derived& Divide(int32_t n) { return Divide(Derived(n)); }
    /// Raises to a real power (0 gives 1, 1 changes nothing, -1 the reciprocal); an exponent that is not a
    /// number or of magnitude 2^31 and more is logged and changes nothing.
    Derived& Pow(float pHat);
    /// Square root; an odd power is made even first, so the root keeps its value.
    Derived& Sqrt();

    // ---- Queries ----
    /// The remainder of division by n, as a new number.
    Derived Mod(const Derived& n) const;
    /// True when the value is above zero.
    bool HasValue() const { return readableValue > Value{}; }
    /// Digits of the integer part of the whole value: pow + valueLength.
    int32_t Length() const;
    /// -1, 0 or 1 as this number is below, equal to or above n (sign first, then power, then mantissa).
    int32_t CompareTo(const Derived& n) const;
    /// CompareTo against a float.
    int32_t CompareTo(float x) const;
    /// True when this number is above n.
    bool GreaterThan(const Derived& n) const { return CompareTo(n) > 0; }
    /// The value as a 32-bit integer; a value with a power that does not fit logs and gives 2147483647.
    int32_t ToInt() const;
    /// The value as a 64-bit integer; a value with a power that does not fit logs and gives 9223372036854775807.
    int64_t ToLong() const;
    /// The unit letters of the value ("" below 1000).
    std::string GetKKKUnit() const;

    // ---- Text ----
    /// All digits of the value; below 1000 rounded to 2 decimals, or to an integer with pStripDecimal.
    std::string GetString(bool pStripDecimal) const;
    /// Short text with unit letters: 1500 gives "1.5K", 10^15 gives "1AA".
    std::string GetKKKString() const;
    /// GetString(true).
    std::string ToString() const { return GetString(true); }

    // ---- Static helpers ----
    /// A copy, square-rooted.
    static Derived Sqrt(const Derived& pNumber) { return Derived(pNumber).Sqrt(); }
    /// Logarithm of pLeft to base pRight; base 1 logs "Infinity" and gives zero.
    static Derived Lg(const Derived& pLeft, float pRight);
    /// p1 when it compares greater than p2, else p2 (ties give p2).
    static const Derived& Max(const Derived& p1, const Derived& p2) { return p1.CompareTo(p2) > 0 ? p1 : p2; }
    /// lo * r with r drawn from the engine's shared generator in [0, mantissa of hi / lo].
    static Derived Random(const Derived& p1, const Derived& p2);
    /// The power of ten of unit letters (see BigNumberHelper::GetPowFromUnit).
    static int32_t GetPowFromUnit(std::string_view pUnit);
    /// Digits of the integer part of x: 1 for 0, else floor(log10 |x|) + 1. The decimal member rounds x to an
    /// integer first (halves to even), so 0.5 gives 1 there and 0 for the float member.
    static int32_t GetLength(double x);

    // ---- Operators (new objects) ----
    friend Derived operator+(const Derived& a, const Derived& b) { return Derived(a).Add(b); }
    friend Derived operator+(const Derived& a, float b) { return Derived(a).Add(b); }
    friend Derived operator+(float a, const Derived& b) { return Derived(b).Add(a); }
    friend Derived operator-(const Derived& a, const Derived& b) { return Derived(a).Subtract(b); }
    friend Derived operator-(const Derived& a, float b) { return Derived(a).Subtract(b); }
    friend Derived operator-(float a, const Derived& b) { return Derived(a).Subtract(b); }
    friend Derived operator*(const Derived& a, const Derived& b) { return Derived(a).Multiply(b); }
    friend Derived operator*(const Derived& a, float b) { return Derived(a).Multiply(b); }
    friend Derived operator*(float a, const Derived& b) { return Derived(b).Multiply(a); }
    friend Derived operator/(const Derived& a, const Derived& b) { return Derived(a).Divide(b); }
    friend Derived operator/(const Derived& a, float b) { return Derived(a).Divide(b); }
    friend Derived operator/(float a, const Derived& b) { return Derived(a).Divide(b); }
    friend Derived operator%(const Derived& a, const Derived& b) { return a.Mod(b); }
    friend Derived operator%(const Derived& a, float b) { return a.Mod(Derived(b)); }

protected:
    /// Zero, not normalised.
    BigNumberBase() = default;
    /// Mantissa and power, normalised.
    BigNumberBase(const Value& pReadableValue, int32_t pPow);
    /// Mantissa and unit letters ("K", "AA", ...; either case), normalised.
    BigNumberBase(const Value& pReadableValue, std::string_view pKKKUnit);

    /// Takes a double so that the mantissa keeps at most MAX_READ_LENGTH integer digits, then normalises;
    /// a value that is not finite is logged and leaves zero.
    void SetFromDouble(double x);
    /// Reads digits with an optional "." into the mantissa, then normalises. More than MAX_READ_LENGTH integer
    /// digits keep the first ones and add the rest to the power; text that cannot be read is logged.
    void ReadDigits(std::string_view pText);
    /// Normalisation: the mantissa is brought within MAX_READ_VALUE, and a number with a power gets a full
    /// mantissa; a negative power is folded into the mantissa. Every constructor but the copy ends with it.
    void ConvertMaximum();
    /// Mantissa 0, power 0, length 1.
    void SetZero();

    // Scratch buffers of the text operations.
    mutable std::string m_numberBuilder;
    mutable std::string m_powBuilder;

private:
    Derived& AddSigned(const Derived& n, bool subtract);
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

} // namespace Zandu
