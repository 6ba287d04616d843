// Big-number parsing: any text gives a number (zero with a logged error when it is not one) whose texts read back.
#include <stdexcept>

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
    // Its own digits read back to the same digits.
    FUZZ_CHECK(Number(digits).ToString() == digits);
    Number::GetPowFromUnit(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::string_view text = Gulmora::Fuzz::Text(data, size);
    Check<Zandu::BigNumberD>(text);
    Check<Zandu::BigNumberF>(text);
    return 0;
}
