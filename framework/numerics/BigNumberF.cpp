/*
 * Instantiates the shared operations for the float member and adds its own text forms: exponent
 * text, unit text and scientific text. Unit text is read in two stages: ToBigNumber rewrites it as
 * plain digits, and the text constructor then parses those through ReadDigits, which also
 * normalises.
 */
#include "framework/numerics/BigNumberF.h"

#include "engine/format/NumberFormat.h"
#include "framework/numerics/BigNumberBase.inl"
#include "framework/numerics/BigNumberHelper.h"
#include "framework/numerics/BigNumberMantissa.h"

namespace Zandu {

// The shared operations of this member.
template class BigNumberBase<BigNumberF, float>;

using FloatMantissa = BigNumberMantissa<float>;

BigNumberF::BigNumberF(std::string_view pValue) {
    if (pValue.empty()) return;
    std::string_view text = pValue;
    size_t e = text.find('E');
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        // A second "E" ends the exponent: "1E2E3" reads as 1E2.
        exponent = exponent.substr(0, exponent.find('E'));
        // Must come before ReadDigits, which adds surplus integer digits to this power; an
        // exponent that does not parse leaves it 0.
        if (auto p = Engine::NumberFormat::ParseInt32(exponent)) pow = *p;
        text = text.substr(0, e);
    }
    ReadDigits(text);
}

BigNumberF BigNumberF::AA(int32_t pBase) {
    BigNumberF r = Ten();
    r.Pow(10.0f);
    r.Multiply(pBase);
    return r;
}

BigNumberF& BigNumberF::Clear() {
    SetZero();
    return *this;
}

std::string BigNumberF::GetNotationString() const {
    if (pow <= 0 && valueLength < 4) return FloatMantissa::SmallText(readableValue, false);
    // Three digits stay before the point without a power, one with it: mantissa 150000000000 and
    // power 2 have e = 11, giving exponent 13.
    const int32_t e = pow <= 0 ? valueLength - 3 : valueLength - 1;
    const float q = FloatMantissa::Round(FloatMantissa::DivideByPow10(readableValue, e), 2);
    return FloatMantissa::DefaultText(q) + "E+" + std::to_string(pow <= 0 ? e : static_cast<int64_t>(e) + pow);
}

BigNumberF BigNumberF::ToBigNumber(std::string_view pKKKNumber) {
    // Digits on both sides of the point are joined; the unit's zeros then give back the decimals.
    size_t dot = pKKKNumber.find('.');
    std::string digits;
    std::string_view unit;
    for (size_t i = 0; i < pKKKNumber.size(); ++i) {
        char c = pKKKNumber[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (i == dot) {
            continue;
        } else {
            unit = pKKKNumber.substr(i);
            break;
        }
    }
    if (!unit.empty()) {
        int64_t c = BigNumberHelper::GetPowFromUnitIgnoringCase(unit);
        if (dot != std::string_view::npos && dot > 0) {
            size_t after = 0;
            for (size_t i = dot + 1; i < pKKKNumber.size() && pKKKNumber[i] >= '0' && pKKKNumber[i] <= '9'; ++i)
                ++after;
            // Each decimal already joined to the digits uses up one of the unit's zeros: "1.5K"
            // has digits "15" and 3 - 1 = 2 zeros, giving "1500".
            c -= static_cast<int64_t>(after);
        }
        // Beyond any float's reach the exponent form keeps the text short.
        if (c > 0 && c <= 4096) digits.append(static_cast<size_t>(c), '0');
        else if (c > 4096) digits.append("E").append(std::to_string(c));
    }
    return BigNumberF(std::string_view(digits));
}

} // namespace Zandu
