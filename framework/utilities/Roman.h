#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zandu {

/// Conversion between integers and Roman numerals.
class Roman {
public:
    /// The numeral of `number`, largest values first ("MCMXCIV" for 1994); empty for 0 or less; no upper
    /// limit (4000 gives "MMMM").
    static std::string To(int32_t number);
    /// The value of a numeral by the subtractive rule, applied to any sequence ("IIII" gives 4, "IM" 999);
    /// 0 for the empty text. Throws std::invalid_argument for any character but I, V, X, L, C, D and M.
    static int32_t From(std::string_view roman);
};

} // namespace Zandu
