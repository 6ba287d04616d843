#pragma once

// Mantissa arithmetic of the two big-number members, for their implementation files only. BigNumberBase is
// written once over these operations; each specialisation below is where its member differs. The float member
// computes every step in single precision (overflow shows as infinity, which normalisation logs); the decimal
// member moves its decimal point exactly and reports what leaves the decimal range.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/format/NumberFormat.h"
#include "engine/math/Decimal.h"
#include "framework/numerics/BigNumberD.h"
#include "framework/numerics/BigNumberF.h"
#include "framework/utilities/MathHelper.h"

namespace Zandu {

template <class Value>
struct BigNumberMantissa;

/// The float mantissa of BigNumberF.
template <>
struct BigNumberMantissa<float> {
    using Value = float;

    /// Largest mantissa magnitude (999999995904).
    static constexpr float MaxRead = BigNumberF::MAX_READ_VALUE;
    /// Smallest magnitude of a mantissa with a power (99999997952).
    static constexpr float MinFull = MaxRead / 10.0f;
    /// Divide scales down operands above this first.
    static constexpr float DivideLimit = MaxRead / 100000.0f;
    /// Pow keeps its running mantissa at most this large.
    static constexpr float PowScaleLimit = 100000.0f;
    static constexpr float Ten = 10.0f;
    static constexpr float HundredThousand = 100000.0f;
    /// Decimals GetKKKString keeps below 1000.
    static constexpr int KKKSmallDecimals = 2;
    /// GetLength counts the digits of x as it is.
    static constexpr bool RoundsLength = false;
    /// DefaultText takes an exponent form ("1.234568E+11") for large magnitudes.
    static constexpr bool HasExponentText = true;

    static bool IsZero(float m) { return m == 0.0f; }
    static bool IsNegative(float m) { return m < 0.0f; }
    static bool IsFinite(float m) { return std::isfinite(m); }
    static int32_t Sign(float m) { return m > 0.0f ? 1 : (m < 0.0f ? -1 : 0); }
    static int32_t Compare(float a, float b) { return a > b ? 1 : (a < b ? -1 : 0); }
    static float Abs(float m) { return std::fabs(m); }
    /// A zero mantissa is stored as +0.
    static void ClearZero(float& m) { m = 0.0f; }

    // Single-precision steps never fail.
    static bool TryAdd(float a, float b, float& r) { r = a + b; return true; }
    static bool TryMultiply(float a, float b, float& r) { r = a * b; return true; }
    static bool TryDivide(float a, float b, float& r) { r = a / b; return true; }
    /// m * 10^e.
    static void ScaleByPow10(float& m, int64_t e) { m *= std::pow(10.0f, static_cast<float>(e)); }
    /// m / 10^e.
    static float DivideByPow10(float m, int32_t e) { return m / std::pow(10.0f, static_cast<float>(e)); }
    /// m * 10^f for a fraction f.
    static void ScaleByFractionalPow10(float& m, float f) { m *= std::pow(10.0f, f); }
    static bool RaiseToFourth(float& m) { m = m * m * m * m; return true; }
    static void RaiseTo(float& m, float h) { m = std::pow(m, h); }
    static void SquareRoot(float& m) { m = std::sqrt(m); }
    static float FractionalPart(float m) { return m - std::trunc(m); }
    static bool IsWhole(float m) { return m == std::trunc(m); }
    /// Halves to even on the single-precision product (the framework's float rounding).
    static float Round(float m, int decimals) { return MathHelper::Round(m, decimals); }

    static double ToDouble(float m) { return m; }
    static float ToFloat(float m) { return m; }
    static std::optional<float> FromDouble(double x) { return static_cast<float>(x); }
    static std::optional<float> Parse(std::string_view text) { return Engine::NumberFormat::ParseFloat(text); }

    /// The float's general text form (an exponent form for large magnitudes).
    static std::string DefaultText(float m) { return Engine::NumberFormat::ToString(m); }
    /// The integer digits (pattern "#"), "0" for an empty text.
    static std::string IntegerText(float m);
    /// GetString below 1000: rounded to 2 decimals in double, or to an integer with pStripDecimal.
    static std::string SmallText(float m, bool pStripDecimal);
    /// ToInt without a power: rounded (halves to even); beyond 2^31 logged and 0.
    static int32_t SmallToInt(float m);
    /// ToLong without a power: truncated; beyond 2^63 logged and 0.
    static int64_t SmallToLong(float m);
};

/// The decimal mantissa of BigNumberD.
template <>
struct BigNumberMantissa<Engine::Decimal> {
    using Value = Engine::Decimal;
    using Decimal = Engine::Decimal;

    /// Largest mantissa magnitude, 999999999999999.
    static const Decimal MaxRead;
    /// Smallest magnitude of a mantissa with a power, 99999999999999.9.
    static const Decimal MinFull;
    /// Divide scales down operands above this first (MaxRead / 100000).
    static const Decimal DivideLimit;
    /// Pow keeps its running mantissa at most this large.
    static const Decimal PowScaleLimit;
    static const Decimal Ten;
    static const Decimal HundredThousand;
    /// Decimals GetKKKString keeps below 1000.
    static constexpr int KKKSmallDecimals = 0;
    /// GetLength rounds x to an integer (halves to even) before counting.
    static constexpr bool RoundsLength = true;
    /// DefaultText never takes an exponent form.
    static constexpr bool HasExponentText = false;

    static bool IsZero(const Decimal& m) { return m.IsZero(); }
    static bool IsNegative(const Decimal& m) { return m.IsNegative(); }
    static bool IsFinite(const Decimal&) { return true; }
    static int32_t Sign(const Decimal& m) { return m.IsZero() ? 0 : (m.IsNegative() ? -1 : 1); }
    static int32_t Compare(const Decimal& a, const Decimal& b) { return Decimal::Compare(a, b); }
    static Decimal Abs(const Decimal& m) { return Decimal::Abs(m); }
    /// A zero mantissa keeps its scale (0.00 stays 0.00).
    static void ClearZero(Decimal&) {}

    // False when the result leaves the decimal range (the result is then not written).
    static bool TryAdd(const Decimal& a, const Decimal& b, Decimal& r) { return Decimal::TryAdd(a, b, r); }
    static bool TryMultiply(const Decimal& a, const Decimal& b, Decimal& r) { return Decimal::TryMultiply(a, b, r); }
    static bool TryDivide(const Decimal& a, const Decimal& b, Decimal& r) { return Decimal::TryDivide(a, b, r); }
    /// m * 10^e by moving the decimal point; m is unchanged where the result would overflow.
    static void ScaleByPow10(Decimal& m, int64_t e);
    /// m / 10^e for e in [0, 28] (clamped).
    static Decimal DivideByPow10(const Decimal& m, int32_t e) {
        Decimal q;
        Decimal::TryDivide(m, Pow10(e < 0 ? 0 : (e > 28 ? 28 : e)), q);
        return q;
    }
    /// m * 10^f for a fraction f, through a double.
    static void ScaleByFractionalPow10(Decimal& m, float f);
    /// (m * m)^2; false when that leaves the decimal range.
    static bool RaiseToFourth(Decimal& m);
    /// m^h through a double.
    static void RaiseTo(Decimal& m, float h);
    /// The root through a double.
    static void SquareRoot(Decimal& m);
    static Decimal FractionalPart(const Decimal& m);
    static bool IsWhole(const Decimal& m) { return m == Decimal::Truncate(m); }
    /// Halves to even.
    static Decimal Round(const Decimal& m, int decimals) { return Decimal::Round(m, decimals); }

    static double ToDouble(const Decimal& m) { return m.ToDouble(); }
    static float ToFloat(const Decimal& m) { return m.ToFloat(); }
    /// The double as a decimal; beyond the decimal range logged and absent.
    static std::optional<Decimal> FromDouble(double x);
    static std::optional<Decimal> Parse(std::string_view text) { return Decimal::Parse(text); }

    /// The decimal's text form (never an exponent form).
    static std::string DefaultText(const Decimal& m) { return m.ToString(); }
    /// The integer digits (pattern "#"), "0" for an empty text.
    static std::string IntegerText(const Decimal& m);
    /// GetString below 1000: rounded to 2 decimals, or to an integer with pStripDecimal.
    static std::string SmallText(const Decimal& m, bool pStripDecimal);
    /// ToInt without a power: truncated; beyond the range logged and 2147483647 (the minimum when negative).
    static int32_t SmallToInt(const Decimal& m);
    /// ToLong without a power: truncated; beyond the range logged and 0 (the minimum when negative).
    static int64_t SmallToLong(const Decimal& m);

private:
    /// 10^e for e in [0, 28].
    static const Decimal& Pow10(int32_t e) {
        static const auto table = [] {
            std::array<Decimal, 29> t{};
            t[0] = Decimal(1);
            for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * Decimal(10);
            return t;
        }();
        return table[static_cast<size_t>(e)];
    }
};

} // namespace Zandu
