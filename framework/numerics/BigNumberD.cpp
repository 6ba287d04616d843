#include "framework/numerics/BigNumberD.h"

#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/format/NumberFormat.h"
#include "framework/numerics/BigNumberHelper.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

using Engine::Decimal;

namespace {

constexpr int32_t kMaxWrittenPower = 1000000;  // most zeros GetString writes out

int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

const Decimal& Pow10(int e) {
    static const auto table = [] {
        std::array<Decimal, 29> t{};
        t[0] = Decimal(1);
        for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * Decimal(10);
        return t;
    }();
    return table[static_cast<size_t>(e < 0 ? 0 : (e > 28 ? 28 : e))];
}

const Decimal kTen(10);
const Decimal kMaxRead(int64_t{999999999999999});
const Decimal kMinFull = *Decimal::Parse("99999999999999.9");
const Decimal kDivideLimit = *Decimal::Parse("9999999999.99999");
const Decimal kThousand(1000);
const Decimal kHundredThousand(100000);

// m * 10^e by moving the decimal point; false when the result would overflow (m unchanged then).
bool ScaleByPow10(Decimal& m, int64_t e) {
    int exponent = e > 64 ? 64 : (e < -256 ? -256 : static_cast<int>(e));
    Decimal r;
    if (!Decimal::TryScaleByPow10(m, exponent, r)) return false;
    m = r;
    return true;
}

std::optional<Decimal> FromDouble(double v) {
    auto d = Decimal::TryFromDouble(v);
    if (!d) Debug::LogError("Value is not a valid decimal: " + Engine::NumberFormat::ToString(v));
    return d;
}

} // namespace

// ---- construction ----

BigNumberD::BigNumberD(int32_t pValue) : readableValue(pValue) { ConvertMaximum(); }

BigNumberD::BigNumberD(int64_t pValue) : readableValue(pValue) { ConvertMaximum(); }

BigNumberD::BigNumberD(float pValue) : BigNumberD(static_cast<double>(pValue)) {}

BigNumberD::BigNumberD(double pValue) {
    if (!std::isfinite(pValue)) {
        Debug::LogError("Value is not a finite number: " + Engine::NumberFormat::ToString(pValue));
        return;
    }
    int32_t n = GetLength(pValue);
    double mantissa = pValue;
    if (n > MAX_READ_LENGTH) {
        pow = n - MAX_READ_LENGTH;
        mantissa = pValue / std::pow(10.0, pow);
    }
    if (auto d = FromDouble(mantissa)) readableValue = *d;
    ConvertMaximum();
}

BigNumberD::BigNumberD(const Decimal& pValue) : readableValue(pValue) { ConvertMaximum(); }

BigNumberD::BigNumberD(std::string_view pValue) {
    if (pValue.empty()) return;
    std::string_view intPart = pValue.substr(0, pValue.find('.'));
    int32_t n = static_cast<int32_t>(intPart.size());
    if (n > MAX_READ_LENGTH) {
        if (auto m = Decimal::Parse(intPart.substr(0, MAX_READ_LENGTH))) {
            readableValue = *m;
            pow = n - MAX_READ_LENGTH;
        } else {
            Debug::LogError("Could not convert value " + std::string(intPart));
        }
    } else if (auto m = Decimal::Parse(pValue)) {
        readableValue = *m;
    } else {
        Debug::LogError("Could not convert value " + std::string(pValue));
    }
    ConvertMaximum();
}

BigNumberD::BigNumberD(const Decimal& pReadableValue, int32_t pPow) : readableValue(pReadableValue), pow(pPow) {
    ConvertMaximum();
}

BigNumberD::BigNumberD(const Decimal& pReadableValue, std::string_view pKKKUnit) : readableValue(pReadableValue) {
    std::string upper(pKKKUnit);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    pow = GetPowFromUnit(upper);
    ConvertMaximum();
}

BigNumberD::BigNumberD(const BigNumberF& pNumber)
    : readableValue(Decimal::TryFromFloat(pNumber.readableValue).value_or(Decimal())), pow(pNumber.pow),
      valueLength(pNumber.valueLength) {}

void BigNumberD::SetZero() {
    readableValue = Decimal();
    pow = 0;
    valueLength = 1;
}

void BigNumberD::ConvertMaximum() {
    if (readableValue.IsZero()) {
        pow = 0;
        valueLength = GetLength(0.0);
        return;
    }
    Decimal a = Decimal::Abs(readableValue);
    while (a > kMaxRead) {
        Decimal::TryDivide(readableValue, kTen, readableValue);
        Decimal::TryDivide(a, kTen, a);
        pow = Wrap(static_cast<int64_t>(pow) + 1);
    }
    while (a < kMinFull && pow > 0) {
        Decimal::TryMultiply(readableValue, kTen, readableValue);
        Decimal::TryMultiply(a, kTen, a);
        --pow;
    }
    if (pow < 0) {
        ScaleByPow10(readableValue, pow);
        pow = 0;
    }
    if (readableValue.IsZero()) pow = 0;
    valueLength = GetLength(readableValue.ToDouble());
}

// ---- arithmetic ----

BigNumberD& BigNumberD::AddSigned(const BigNumberD& n, bool subtract) {
    if (n.readableValue.IsZero()) return *this;
    Decimal other = subtract ? -n.readableValue : n.readableValue;
    Decimal result;
    bool ok = true;
    if (readableValue.IsZero()) {
        result = other;
        pow = n.pow;
    } else if (n.pow == pow) {
        ok = Decimal::TryAdd(readableValue, other, result);
    } else if (n.pow < pow) {
        Decimal scaled = other;
        ScaleByPow10(scaled, static_cast<int64_t>(n.pow) - pow);
        ok = Decimal::TryAdd(readableValue, scaled, result);
    } else {
        Decimal scaled = readableValue;
        ScaleByPow10(scaled, static_cast<int64_t>(pow) - n.pow);
        ok = Decimal::TryAdd(other, scaled, result);
        if (ok) pow = n.pow;
    }
    if (!ok) {
        // Two full mantissas cannot overflow a decimal; this is a guard, not a path.
        Debug::LogError("Value is too big to add!");
        return *this;
    }
    readableValue = result;
    ConvertMaximum();
    return *this;
}

BigNumberD& BigNumberD::Add(const BigNumberD& n) { return AddSigned(n, false); }

BigNumberD& BigNumberD::Subtract(const BigNumberD& n) { return AddSigned(n, true); }

BigNumberD& BigNumberD::Multiply(const BigNumberD& n) {
    if (n.readableValue.IsZero()) {
        SetZero();
        return *this;
    }
    Decimal result;
    if (n.pow == pow && Decimal::TryMultiply(readableValue, n.readableValue, result)) {
        readableValue = result;
        pow = Wrap(2 * static_cast<int64_t>(pow));
    } else if (n.pow < pow) {
        Decimal scaled;
        Decimal::TryDivide(n.readableValue, Pow10(n.valueLength - 1), scaled);
        Decimal::TryMultiply(readableValue, scaled, readableValue);
        pow = Wrap(static_cast<int64_t>(pow) + n.pow + n.valueLength - 1);
    } else {
        // Also the equal-power case whose mantissa product leaves the decimal range: this mantissa is moved
        // to one digit before the point first, which keeps the value.
        Decimal scaled;
        Decimal::TryDivide(readableValue, Pow10(valueLength - 1), scaled);
        Decimal::TryMultiply(n.readableValue, scaled, readableValue);
        pow = Wrap(static_cast<int64_t>(pow) + n.pow + valueLength - 1);
    }
    ConvertMaximum();
    return *this;
}

BigNumberD& BigNumberD::Divide(const BigNumberD& pDivisor) {
    if (readableValue.IsZero()) return *this;
    if (pDivisor.readableValue.IsZero()) {
        Debug::LogError("Could not divide to Zero!");
        return *this;
    }
    BigNumberD n = pDivisor;
    if (readableValue > kDivideLimit) {
        Decimal::TryDivide(readableValue, kHundredThousand, readableValue);
        pow = Wrap(static_cast<int64_t>(pow) + 5);
    }
    if (n.readableValue > kDivideLimit) {
        Decimal::TryDivide(n.readableValue, kHundredThousand, n.readableValue);
        n.pow = Wrap(static_cast<int64_t>(n.pow) + 5);
    }
    Decimal q;
    if (Decimal::TryDivide(readableValue, n.readableValue, q)) {
        readableValue = q;
        pow = Wrap(static_cast<int64_t>(pow) - n.pow);
    } else {
        // A tiny divisor: the quotient leaves the decimal range, so take it through a double and its power.
        BigNumberD quotient(readableValue.ToDouble() / n.readableValue.ToDouble());
        readableValue = quotient.readableValue;
        pow = Wrap(static_cast<int64_t>(quotient.pow) + pow - n.pow);
    }
    ConvertMaximum();
    return *this;
}

BigNumberD& BigNumberD::Pow(float pHat) {
    if (pHat == 1.0f) return *this;
    if (pHat == 0.0f) {
        readableValue = Decimal(1);
        pow = 0;
        valueLength = 1;
        return *this;
    }
    const Decimal s = readableValue;
    Decimal m;
    Decimal::TryDivide(s, Pow10(valueLength - 1), m);
    if (m == Decimal(1)) {
        readableValue = Decimal(10);
        pow = Wrap(static_cast<int64_t>(pow) + valueLength - 2);
    } else {
        readableValue = m;
        pow = Wrap(static_cast<int64_t>(pow) + valueLength - 1);
    }
    float h = std::fabs(pHat);
    const int32_t k = h < 2147483648.0f ? static_cast<int32_t>(h) : INT32_MAX;
    const int32_t P = pow;
    float b = (h - static_cast<float>(k)) * static_cast<float>(P);
    while (h > 1.0f) {
        Decimal sq;
        if (!Decimal::TryMultiply(readableValue, readableValue, sq) || !Decimal::TryMultiply(sq, sq, sq)) {
            Debug::LogError("Value is too big to raise!");
            return *this;
        }
        readableValue = sq;
        h *= 0.25f;
        while (readableValue > kThousand) {
            Decimal::TryDivide(readableValue, kTen, readableValue);
            b += h;
        }
    }
    pow = Wrap(static_cast<int64_t>(P) * k + static_cast<int64_t>(b));
    if (h > 0.0f)
        if (auto d = FromDouble(std::pow(readableValue.ToDouble(), static_cast<double>(h)))) readableValue = *d;
    float f = b - std::trunc(b);
    if (f > 0.0f)
        if (auto d = FromDouble(std::pow(10.0, static_cast<double>(f))))
            Decimal::TryMultiply(readableValue, *d, readableValue);
    ConvertMaximum();
    if (pHat < 0.0f) {
        BigNumberD one = One();
        one.Divide(*this);
        readableValue = one.readableValue;
        pow = one.pow;
    }
    if (s.IsNegative() && (k % 2) != 0) readableValue = -readableValue;
    ConvertMaximum();
    return *this;
}

BigNumberD& BigNumberD::Sqrt() {
    // An odd power is made even first, so the root keeps its value (10^(2k+1) = 10 * 10^(2k)).
    if (pow % 2 != 0 && Decimal::TryMultiply(readableValue, kTen, readableValue)) --pow;
    pow /= 2;
    if (auto d = FromDouble(std::sqrt(readableValue.ToDouble()))) readableValue = *d;
    ConvertMaximum();
    return *this;
}

BigNumberD BigNumberD::Mod(const BigNumberD& n) const {
    if (CompareTo(n) < 0) return *this;
    BigNumberD q = *this / n;
    Decimal f;
    Decimal::TrySubtract(q.readableValue, Decimal::Truncate(q.readableValue), f);
    return BigNumberD(f).Multiply(n);
}

// ---- queries ----

int32_t BigNumberD::Length() const { return Wrap(static_cast<int64_t>(pow) + valueLength); }

int32_t BigNumberD::CompareTo(const BigNumberD& n) const {
    int32_t signA = readableValue.IsZero() ? 0 : (readableValue.IsNegative() ? -1 : 1);
    int32_t signB = n.readableValue.IsZero() ? 0 : (n.readableValue.IsNegative() ? -1 : 1);
    if (signA != signB) return signA > signB ? 1 : -1;
    if (pow == n.pow) return Decimal::Compare(readableValue, n.readableValue);
    int32_t byPower = pow > n.pow ? 1 : -1;
    return signA < 0 ? -byPower : byPower;
}

int32_t BigNumberD::CompareTo(float x) const {
    if (!readableValue.IsNegative() && x < readableValue.ToFloat()) return 1;
    return CompareTo(BigNumberD(x));
}

int32_t BigNumberD::ToInt() const {
    if (pow > 0) {
        std::string text = GetString(true);
        if (auto v = Engine::NumberFormat::ParseInt32(text)) return *v;
        Debug::LogError("Value is invalid, can not be Integer! " + text);
        return 2147483647;
    }
    auto whole = Decimal::Truncate(readableValue).ToInt64();
    if (whole && *whole <= 2147483647 && *whole >= -2147483648LL) return static_cast<int32_t>(*whole);
    Debug::LogError("Value is too big that can not be Integer!");
    return readableValue.IsNegative() ? INT32_MIN : 2147483647;
}

int64_t BigNumberD::ToLong() const {
    if (pow > 0) {
        std::string text = GetString(true);
        if (auto v = Engine::NumberFormat::ParseInt64(text)) return *v;
        Debug::LogError("Value is invalid, can not be Long! " + text);
        return 9223372036854775807LL;
    }
    if (auto whole = readableValue.ToInt64()) return *whole;
    Debug::LogError("Value is too big that can not be Long!");
    return readableValue.IsNegative() ? INT64_MIN : 0;
}

std::string BigNumberD::GetKKKUnit() const {
    m_numberBuilder = BigNumberHelper::GetUnit(Length());
    return m_numberBuilder;
}

int32_t BigNumberD::GetPowFromUnit(std::string_view pUnit) { return BigNumberHelper::GetPowFromUnit(pUnit); }

int32_t BigNumberD::GetLength(double x) {
    double r = std::nearbyint(x);
    if (r == 0.0 || !std::isfinite(r)) return 1;
    return BigNumberHelper::DigitCount(r);
}

// ---- text ----

std::string BigNumberD::GetString(bool pStripDecimal) const {
    const int32_t t = Length();
    if (t < 4) return Decimal::Round(readableValue, pStripDecimal ? 0 : 2).ToString();
    if (pow > kMaxWrittenPower) {
        // Millions of digits help no one and may not fit in memory: the scientific form says the same.
        Debug::LogError("Number is too long to write in full: " + GetNotationString());
        return GetNotationString();
    }
    if (pow != 0) {
        std::string text = readableValue.ToString();
        size_t dot = text.find('.');
        m_powBuilder.clear();
        if (dot == std::string::npos) {
            m_powBuilder.append(static_cast<size_t>(pow), '0');
            m_numberBuilder = text;
        } else {
            std::string decimals = text.substr(dot + 1);
            size_t want = static_cast<size_t>(pow);
            m_powBuilder = decimals.substr(0, want);
            if (m_powBuilder.size() < want) m_powBuilder.append(want - m_powBuilder.size(), '0');
            m_numberBuilder = text.substr(0, dot);
        }
        m_numberBuilder += m_powBuilder;
        return m_numberBuilder;
    }
    if (readableValue.IsZero()) return "0";
    if (pStripDecimal) return Engine::NumberFormat::Format(readableValue, "#");
    return readableValue.ToString();
}

std::string BigNumberD::GetNotationString() const {
    auto scaledDown = [this](int e) {
        Decimal q;
        Decimal::TryDivide(readableValue, Pow10(e), q);
        return Decimal::Round(q, 2);
    };
    if (pow >= 1) {
        int e = valueLength - 1;
        return scaledDown(e).ToString() + "E+" + std::to_string(static_cast<int64_t>(e) + pow);
    }
    if (valueLength < 6) {
        bool whole = readableValue == Decimal::Truncate(readableValue);
        return Decimal::Round(readableValue, whole ? 0 : 2).ToString();
    }
    int e = valueLength - 3;
    std::string out = scaledDown(e).ToString();
    if (static_cast<int64_t>(pow) + e >= 1) out += "E+" + std::to_string(static_cast<int64_t>(pow) + e);
    return out;
}

std::string BigNumberD::GetKKKString() const {
    const int32_t t = Length();
    if (t < 4) return Decimal::Round(readableValue, 0).ToString();
    int32_t lead = (t - 1) % 3 + 1;
    Decimal q;
    Decimal::TryDivide(readableValue, Pow10(valueLength - lead), q);
    if (q != Decimal::Truncate(q)) q = Decimal::Round(q, q >= Decimal(100) ? 0 : (q >= Decimal(10) ? 1 : 2));
    m_numberBuilder = q.ToString();
    m_numberBuilder += BigNumberHelper::GetUnit(t);
    return m_numberBuilder;
}

// ---- static helpers ----

BigNumberD BigNumberD::Lg(const BigNumberD& pLeft, float pRight) {
    if (pRight == 1.0f) {
        Debug::LogError("Infinity");
        return BigNumberD();
    }
    double base = std::log(static_cast<double>(pRight));
    double r = std::log(pLeft.readableValue.ToDouble()) / base;
    if (pLeft.pow > 0) r += static_cast<double>(pLeft.pow) * std::log(10.0) / base;
    return BigNumberD(r);
}

const BigNumberD& BigNumberD::Max(const BigNumberD& p1, const BigNumberD& p2) {
    return p1.CompareTo(p2) > 0 ? p1 : p2;
}

BigNumberD BigNumberD::Random(const BigNumberD& p1, const BigNumberD& p2) {
    const BigNumberD& lo = p1.CompareTo(p2) <= 0 ? p1 : p2;
    const BigNumberD& hi = &lo == &p1 ? p2 : p1;
    float q = (hi / lo).readableValue.ToFloat();
    float r = Engine::Random::Range(0.0f, q);
    return lo * r;
}

} // namespace Zandu
