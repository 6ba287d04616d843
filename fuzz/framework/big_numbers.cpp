// Big-number parsing: any text gives a number (zero with a logged error when it is not one) whose texts read back.
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "framework/numerics/BigNumberD.h"
#include "framework/numerics/BigNumberF.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

template <class Number>
void Check(std::string_view text) {
    const Number number(text);
    const std::string digits = number.ToString();
    number.GetString(false);
    number.GetKKKString();
    number.GetKKKUnit();
    number.ToInt();
    number.ToLong();
    // Its own digits read back to the same number: exactly for the decimal mantissa, to the float's
    // precision for the float one (seven digits do not always survive a float).
    const std::string again = Number(digits).ToString();
    if constexpr (std::is_same_v<Number, Zandu::BigNumberD>) {
        FUZZ_CHECK(again == digits);
    } else {
        const double a = std::strtod(digits.c_str(), nullptr), b = std::strtod(again.c_str(), nullptr);
        // Past the written digits the text is a display notation, not meant to be read back.
        if (std::isfinite(a)) FUZZ_CHECK(std::fabs(a - b) <= 1e-6 * std::fabs(a));
    }
    Number::GetPowFromUnit(text);
    // A negative number reads and writes as its positive counterpart with a minus.
    if (text.size() > 1 && text[0] == '-' && text[1] != '-' && text[1] != '+') {
        const Number positive(text.substr(1));
        if (digits != "0") {
            FUZZ_CHECK(digits == "-" + positive.ToString());
            FUZZ_CHECK(number.GetKKKString() == "-" + positive.GetKKKString());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::string_view text = Gulmora::Fuzz::Text(data, size);
    Check<Zandu::BigNumberD>(text);
    Check<Zandu::BigNumberF>(text);
    return 0;
}
