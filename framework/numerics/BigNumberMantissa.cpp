/*
 * Supplies mantissa arithmetic, conversions and texts for the shared big-number operations, once
 * for float and once for Decimal. The decimal half computes roots and real powers in double and
 * comes back through FromDouble, which logs a value that cannot be converted.
 */
#include "framework/numerics/BigNumberMantissa.h"

#include "engine/math/Mathf.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

using Engine::Decimal;
using FloatMantissa = BigNumberMantissa<float>;
using DecimalMantissa = BigNumberMantissa<Decimal>;

// ---- float ----

std::string FloatMantissa::IntegerText(float m) {
    // The "#" pattern writes nothing for zero, hence the fallback to "0".
    std::string s = Engine::NumberFormat::Format(m, "#");
    return s.empty() ? "0" : s;
}

std::string FloatMantissa::SmallText(float m, bool pStripDecimal) {
    if (pStripDecimal) return IntegerText(std::nearbyint(m));
    // Math.Round(value, 2): scale, round halves to even and scale back, in double.
    return DefaultText(static_cast<float>(std::nearbyint(static_cast<double>(m) * 100.0) / 100.0));
}

int32_t FloatMantissa::SmallToInt(float m) {
    // The limit is 2^31 because float has no 2147483647. NaN fails the comparison, so it is logged
    // and gives 0.
    if (m <= 2147483648.0f) return Engine::Mathf::RoundToInt(m);
    Debug::LogError("Value is too big that can not be Integer!");
    return 0;
}

int64_t FloatMantissa::SmallToLong(float m) {
    if (m <= 9.223372e18f) {
        double t = std::trunc(static_cast<double>(m));
        // The float limit above rounds to 2^63, so that value still gets here; casting it to
        // int64_t would be undefined, so it gives INT64_MIN instead.
        if (t >= 9223372036854775807.0 || t < -9223372036854775807.0) return INT64_MIN;
        return static_cast<int64_t>(t);
    }
    Debug::LogError("Value is too big that can not be Long!");
    return 0;
}

// ---- decimal ----

const Decimal DecimalMantissa::MaxRead = BigNumberD::MAX_READ_VALUE();
const Decimal DecimalMantissa::MinFull = *Decimal::Parse("99999999999999.9");
const Decimal DecimalMantissa::DivideLimit = *Decimal::Parse("9999999999.99999");
const Decimal DecimalMantissa::PowScaleLimit(1000);
const Decimal DecimalMantissa::Ten(10);
const Decimal DecimalMantissa::HundredThousand(100000);

void DecimalMantissa::ScaleByPow10(Decimal& m, int64_t e) {
    // Clamping first keeps the narrowing to int from wrapping a huge 64-bit exponent.
    int exponent = e > 64 ? 64 : (e < -256 ? -256 : static_cast<int>(e));
    Decimal r;
    if (Decimal::TryScaleByPow10(m, exponent, r)) m = r;
}

void DecimalMantissa::ScaleByFractionalPow10(Decimal& m, float f) {
    if (auto d = FromDouble(std::pow(10.0, static_cast<double>(f)))) Decimal::TryMultiply(m, *d, m);
}

// Squares twice, 3 to 9 to 81, in a local, so an overflow returns false with m still holding its
// old value.
bool DecimalMantissa::RaiseToFourth(Decimal& m) {
    Decimal sq;
    if (!Decimal::TryMultiply(m, m, sq) || !Decimal::TryMultiply(sq, sq, sq)) return false;
    m = sq;
    return true;
}

// Works in double, so the result has only double precision; one that FromDouble rejects leaves m
// unchanged.
void DecimalMantissa::RaiseTo(Decimal& m, float h) {
    if (auto d = FromDouble(std::pow(m.ToDouble(), static_cast<double>(h)))) m = *d;
}

void DecimalMantissa::SquareRoot(Decimal& m) {
    if (auto d = FromDouble(std::sqrt(m.ToDouble()))) m = *d;
}

// Truncation goes toward zero, so the sign stays: -2.75 gives -0.75.
Decimal DecimalMantissa::FractionalPart(const Decimal& m) {
    Decimal f;
    Decimal::TrySubtract(m, Decimal::Truncate(m), f);
    return f;
}

std::optional<Decimal> DecimalMantissa::FromDouble(double x) {
    auto d = Decimal::TryFromDouble(x);
    if (!d) Debug::LogError("Value is not a valid decimal: " + Engine::NumberFormat::ToString(x));
    return d;
}

std::string DecimalMantissa::IntegerText(const Decimal& m) {
    std::string s = Engine::NumberFormat::Format(m, "#");
    return s.empty() ? "0" : s;
}

std::string DecimalMantissa::SmallText(const Decimal& m, bool pStripDecimal) {
    return Decimal::Round(m, pStripDecimal ? 0 : 2).ToString();
}

int32_t DecimalMantissa::SmallToInt(const Decimal& m) {
    // Drops the fraction, so 2.9 gives 2; the range is checked in 64 bits before narrowing, and a
    // value outside it gives the limit of its sign.
    auto whole = Decimal::Truncate(m).ToInt64();
    if (whole && *whole <= 2147483647 && *whole >= -2147483648LL) return static_cast<int32_t>(*whole);
    Debug::LogError("Value is too big that can not be Integer!");
    return m.IsNegative() ? INT32_MIN : 2147483647;
}

int64_t DecimalMantissa::SmallToLong(const Decimal& m) {
    if (auto whole = m.ToInt64()) return *whole;
    Debug::LogError("Value is too big that can not be Long!");
    // Unlike SmallToInt, a positive value that does not fit gives 0, not the maximum.
    return m.IsNegative() ? INT64_MIN : 0;
}

} // namespace Zandu
