/*
 * Converts integers to Roman numerals by taking the largest fitting entry from a descending table,
 * and reads them back in one left-to-right pass that corrects each subtractive pair.
 */
#include "framework/utilities/Roman.h"

#include <array>
#include <stdexcept>

namespace Zandu {

namespace {

struct NumberRoman {
    int32_t value;
    std::string_view text;
};

// Walked in exactly this order.
constexpr std::array<NumberRoman, 13> kNumberRomanDictionary = {{
    {1000, "M"},
    {900, "CM"},
    {500, "D"},
    {400, "CD"},
    {100, "C"},
    {90, "XC"},
    {50, "L"},
    {40, "XL"},
    {10, "X"},
    {9, "IX"},
    {5, "V"},
    {4, "IV"},
    {1, "I"},
}};

int32_t RomanValue(char c) {
    switch (c) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
    default: break;
    }
    throw std::invalid_argument(std::string("not a Roman numeral: '") + c + "'");
}

} // namespace

std::string Roman::To(int32_t number) {
    std::string text;
    for (const NumberRoman& pair : kNumberRomanDictionary) {
        // 1994 takes M, CM, XC and IV, leaving 994, 94, 4 and 0. The descending order with the
        // pairs included is what prevents forms like DCCCC.
        while (number >= pair.value) {
            text += pair.text;
            number -= pair.value;
        }
    }
    return text;
}

int32_t Roman::From(std::string_view roman) {
    int64_t total = 0;
    int32_t previous = 0;
    for (char c : roman) {
        const int32_t v = RomanValue(c);
        // The smaller previous value was already added, so it is taken off twice: XIV runs 10, 11,
        // then 11 + 5 - 2 = 14.
        total += previous < v ? v - 2 * previous : v;
        previous = v;
    }
    return static_cast<int32_t>(total);
}

} // namespace Zandu
