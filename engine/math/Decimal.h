#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// Raised by Decimal's throwing operations when a result lies beyond the decimal range (about ±7.9e28).
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

/// Raised by Decimal's throwing division and remainder when the divisor is zero.
class DivideByZeroError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

/// A 128-bit decimal number: a 96-bit unsigned integer coefficient, a sign and a scale of 0 to 28 decimal
/// places (value = ±coefficient / 10^scale), 28 to 29 significant digits. Results that do not fit are rounded
/// to nearest with halves to even; results beyond the range overflow.
///
/// The operators throw OverflowError or DivideByZeroError; the Try forms return false instead and leave the
/// result unchanged, for callers that must never throw.
class Decimal {
public:
    /// Largest scale (decimal places).
    static constexpr int MaxScale = 28;

    /// Zero.
    constexpr Decimal() = default;
    /// An integer value, scale 0.
    constexpr Decimal(int32_t value) : Decimal(static_cast<int64_t>(value)) {}
    /// An integer value, scale 0.
    constexpr Decimal(int64_t value)
        : m_lo(static_cast<uint32_t>(Magnitude(value))), m_mid(static_cast<uint32_t>(Magnitude(value) >> 32)),
          m_negative(value < 0) {}
    /// An unsigned integer value, scale 0.
    static Decimal FromUInt64(uint64_t value);
    /// From coefficient parts, sign and scale (0..28; larger scales are clamped to 28).
    static Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);

    // ---- Conversions from and to floating point ----
    /// The double rounded to 15 significant digits, trailing zeros dropped; |value| < 1e-28 gives 0.
    /// Throws OverflowError when the value is not finite or beyond the range.
    static Decimal FromDouble(double value);
    /// The float rounded to 7 significant digits, trailing zeros dropped. Throws OverflowError as FromDouble.
    static Decimal FromFloat(float value);
    /// FromDouble without throwing: no value when the double is not finite or beyond the range.
    static std::optional<Decimal> TryFromDouble(double value);
    /// FromFloat without throwing.
    static std::optional<Decimal> TryFromFloat(float value);
    /// The nearest double.
    double ToDouble() const;
    /// The nearest float.
    float ToFloat() const;
    /// The value truncated toward zero, when it fits in 64 bits.
    std::optional<int64_t> ToInt64() const;

    // ---- Text ----
    /// Reads an invariant-culture number: optional blanks, sign, digits with optional "," group separators,
    /// optional "." and decimals; no exponent. Digits beyond what fits are rounded (halves to even).
    static std::optional<Decimal> Parse(std::string_view text);
    /// The exact digits with the value's scale ("1.50" stays "1.50"), never in exponent form.
    std::string ToString() const;

    // ---- Parts ----
    /// The number of decimal places, 0..28.
    int Scale() const { return m_scale; }
    /// True when the value is below zero (a zero is never negative).
    bool IsNegative() const { return m_negative && !IsZero(); }
    /// True for zero (of any scale).
    bool IsZero() const { return (m_lo | m_mid | m_hi) == 0; }
    /// The coefficient's low 32 bits.
    uint32_t Lo() const { return m_lo; }
    /// The coefficient's middle 32 bits.
    uint32_t Mid() const { return m_mid; }
    /// The coefficient's high 32 bits.
    uint32_t Hi() const { return m_hi; }
    /// The coefficient in decimal digits, without sign or point ("0" for zero).
    std::string CoefficientDigits() const;

    // ---- Arithmetic without exceptions ----
    /// result = a + b; false on overflow.
    static bool TryAdd(const Decimal& a, const Decimal& b, Decimal& result);
    /// result = a - b; false on overflow.
    static bool TrySubtract(const Decimal& a, const Decimal& b, Decimal& result);
    /// result = a * b; false on overflow.
    static bool TryMultiply(const Decimal& a, const Decimal& b, Decimal& result);
    /// result = a / b with as many digits as fit; false on overflow or a zero divisor.
    static bool TryDivide(const Decimal& a, const Decimal& b, Decimal& result);
    /// result = a - b * truncate(a / b), with a's sign; false for a zero divisor.
    static bool TryRemainder(const Decimal& a, const Decimal& b, Decimal& result);
    /// result = d * 10^exponent by moving the decimal point (exact while the scale allows, rounded halves to
    /// even below 28 places); false on overflow.
    static bool TryScaleByPow10(const Decimal& d, int exponent, Decimal& result);

    // ---- Rounding ----
    /// How Round treats a value exactly halfway between two results.
    enum class Midpoint { ToEven, AwayFromZero };
    /// Rounded to decimals places (0..28), halves to even by default.
    static Decimal Round(const Decimal& d, int decimals = 0, Midpoint mode = Midpoint::ToEven);
    /// The largest integer not above d.
    static Decimal Floor(const Decimal& d);
    /// The smallest integer not below d.
    static Decimal Ceiling(const Decimal& d);
    /// d with its fraction dropped.
    static Decimal Truncate(const Decimal& d);
    /// |d|.
    static Decimal Abs(const Decimal& d) { Decimal r = d; r.m_negative = false; return r; }
    /// Three-way comparison of values (1.0 equals 1.00).
    static int Compare(const Decimal& a, const Decimal& b);

    // ---- Operators (throwing) ----
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a) { Decimal r = a; r.m_negative = !a.m_negative; return r; }
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend bool operator!=(const Decimal& a, const Decimal& b) { return Compare(a, b) != 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return Compare(a, b) < 0; }
    friend bool operator<=(const Decimal& a, const Decimal& b) { return Compare(a, b) <= 0; }
    friend bool operator>(const Decimal& a, const Decimal& b) { return Compare(a, b) > 0; }
    friend bool operator>=(const Decimal& a, const Decimal& b) { return Compare(a, b) >= 0; }

    /// The largest value, 79228162514264337593543950335.
    static Decimal MaxValue() { return FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0); }
    /// The smallest value, -79228162514264337593543950335.
    static Decimal MinValue() { return FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0); }

private:
    static constexpr uint64_t Magnitude(int64_t v) {
        return v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    }

    uint32_t m_lo = 0;
    uint32_t m_mid = 0;
    uint32_t m_hi = 0;
    uint8_t m_scale = 0;
    bool m_negative = false;
};

} // namespace Engine
