#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Decimal.h"

namespace Engine {

/// Number to text and back in the game's culture: en-US on invariant rules ("." decimal point, "," groups of
/// three, "-" sign, "NaN", "Infinity"), with the runtime's standard and custom format strings.
///
/// Default texts: integers in plain digits; float and double in the shortest text that reads back to the same
/// value, switching to exponent form ("1E+15", "1.2345679E+08", "1E-05") when the decimal exponent is beyond
/// the digit count or 7 (float) / 15 (double), or below -5; decimals with all the digits of their scale.
///
/// Standard formats (letter plus optional precision):
/// - "F"/"Fn" fixed point, "N"/"Nn" with group separators (default 2 decimals), "D"/"Dn" integers padded
///   to n digits, "X"/"Xn" (integers, hexadecimal), "G"/"Gn" general (n significant digits), "R" round-trip.
///   "F" and "N" round the exact value half away from zero; a negative float that rounds to zero keeps its
///   sign ("-0.00").
/// Custom patterns: "0" digit or zero, "#" digit if significant, "." decimal point, "," grouping (between
///   digit placeholders) or division by 1000 (just before the point or at the end), "%" percent, quoted
///   literals, "\" escapes, and up to three sections "positive;negative;zero". Digits are rounded half away
///   from zero; float and double are first taken to 7 and 15 significant digits, as the runtime does.
///   A negative value that rounds to zero prints without sign.
/// An unknown standard format logs an error and gives the default text.
struct NumberFormat {
    // ---- Default texts ----
    /// Plain digits.
    static std::string ToString(int32_t value);
    /// Plain digits.
    static std::string ToString(int64_t value);
    /// Shortest round-trip text.
    static std::string ToString(float value);
    /// Shortest round-trip text.
    static std::string ToString(double value);
    /// All digits of the value's scale.
    static std::string ToString(const Decimal& value) { return value.ToString(); }

    // ---- Format strings ----
    /// The value in a standard or custom format.
    static std::string Format(int32_t value, std::string_view format);
    /// The value in a standard or custom format.
    static std::string Format(int64_t value, std::string_view format);
    /// The value in a standard or custom format.
    static std::string Format(float value, std::string_view format);
    /// The value in a standard or custom format.
    static std::string Format(double value, std::string_view format);
    /// The value in a standard or custom format (rounded half away from zero).
    static std::string Format(const Decimal& value, std::string_view format);

    // ---- Parsing (invariant culture) ----
    /// Blanks, optional sign, digits, blanks; no value when malformed or beyond 32 bits.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    /// Blanks, optional sign, digits, blanks; no value when malformed or beyond 64 bits.
    static std::optional<int64_t> ParseInt64(std::string_view text);
    /// Blanks, sign, digits with optional "," groups, ".", exponent, or "NaN"/"Infinity"; beyond the range
    /// gives an infinity, as the runtime does.
    static std::optional<float> ParseFloat(std::string_view text);
    /// As ParseFloat, in double precision.
    static std::optional<double> ParseDouble(std::string_view text);
    /// int.TryParse: result set only on success.
    static bool TryParse(std::string_view text, int32_t& result);
    /// long.TryParse: result set only on success.
    static bool TryParse(std::string_view text, int64_t& result);
    /// float.TryParse: result set only on success.
    static bool TryParse(std::string_view text, float& result);
    /// double.TryParse: result set only on success.
    static bool TryParse(std::string_view text, double& result);
};

} // namespace Engine
