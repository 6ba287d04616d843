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
/// Float and double texts start from the value cut to 7 (float) or 15 (double) significant digits, rounded
/// half away from zero; only "R" writes the shortest text that reads back to the same value. No text has a
/// minus sign for a value that rounds to zero, nor for negative zero.
///
/// Default texts: integers in plain digits; float and double in the general form with 7 and 15 digits
/// ("1.234568E+07", "6.4935", "0.3"), switching to exponent form ("1E+15", "1E-05") when the decimal
/// exponent reaches the digit count or falls below -4; decimals with all the digits of their scale.
///
/// Standard formats (letter plus optional precision):
/// - "F"/"Fn" fixed point, "N"/"Nn" with group separators (default 2 decimals), "D"/"Dn" integers padded
///   to n digits, "X"/"Xn" (integers, hexadecimal), "G"/"Gn" general (n significant digits), "R" round-trip.
/// Custom patterns: "0" digit or zero, "#" digit if significant, "." decimal point, "," grouping (between
///   digit placeholders) or division by 1000 (just before the point or at the end), "%" percent, quoted
///   literals, "\" escapes, and up to three sections "positive;negative;zero". Digits are rounded half away
///   from zero.
/// An unknown standard format logs an error and gives the default text.
///
/// Parsing refuses what the runtime's parse refuses: a value beyond the type's range, and any spelling of the
/// special values other than "NaN", "Infinity" and "-Infinity".
struct NumberFormat {
    // ---- Default texts ----
    /// Plain digits.
    static std::string ToString(int32_t value);
    /// Plain digits.
    static std::string ToString(int64_t value);
    /// General form with 7 significant digits; Format(value, "R") for a text that reads back exactly.
    static std::string ToString(float value);
    /// General form with 15 significant digits; Format(value, "R") for a text that reads back exactly.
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
    /// Blanks, sign, digits with optional "," groups, ".", exponent, or exactly "NaN", "Infinity",
    /// "-Infinity"; no value when malformed or beyond the float range (too small reads as zero).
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
