#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zandu {

/// Short texts for big counts: unit letters (K, M, B, T, AA, BB, ..., ZZ, AAA, ...) and scientific forms,
/// computed from floats or digit texts without building a big number.
class BigNumberHelper {
public:
    // ---- Unit letters ----
    /// The unit letters for a value whose integer part has pDigits digits: "" below 4, "K" for 4 to 6,
    /// "M" 7 to 9, "B" 10 to 12, "T" 13 to 15, then "AA" from 16 digits, one letter more every 26 units.
    static std::string GetUnit(int32_t pDigits);
    /// The power of ten a unit names (upper-case letters expected): K 3, M 6, B 9, T 12, AA 15, AAA 93;
    /// any other single letter and the empty text give 0.
    static int32_t GetPowFromUnit(std::string_view pUnit);
    /// GetPowFromUnit of the unit in upper case, in 64 bits ("k" gives 3, "aa" 15): the reading of the
    /// big-number constructors and of short texts.
    static int64_t GetPowFromUnitIgnoringCase(std::string_view pUnit);

    // ---- Text forms ----
    /// Scientific text of a digit text: "123456" with 2 gives "1234.56E+02"; texts below 5 integer digits
    /// come back rounded to 2 decimals; an empty text gives "0".
    static std::string ToNotation(std::string_view pNumber, int32_t pLenAfterDot);
    /// Short text of a digit text with at most maxNum digits shown: "1000" with 3 gives "1.00K".
    static std::string ToKKKNumber(std::string_view pNumber, int32_t maxNum);
    /// Short text of a float with at most maxNum digits shown and trailing zeros dropped: 1500 gives "1.5K",
    /// 1000 gives "1K", 999 gives "999", values below 1 in magnitude give "0".
    static std::string ToKKKNumber(float pValue, int32_t maxNum);
    /// The part of a number text before its first "." (the whole text when there is none).
    static std::string RemoveDecimalPart(std::string_view pNumber);
    /// Number of digits of the integer part: 1 for 0, else floor(log10 |x|) + 1 in single precision.
    static int32_t GetLength(float pNumber);
    /// floor(log10 |x|) + 1 for a finite non-zero x, exact also next to powers of ten (where the logarithm
    /// alone rounds: log10(999999999999999) reads as 15).
    static int32_t DigitCount(double x);
};

} // namespace Zandu
