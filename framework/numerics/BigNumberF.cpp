#include "framework/numerics/BigNumberF.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/format/NumberFormat.h"
#include "engine/math/Mathf.h"
#include "framework/numerics/BigNumberHelper.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/MathHelper.h"

namespace Zandu {

namespace {

constexpr int32_t kMaxWrittenPower = 1000000;  // most zeros GetString writes out

constexpr float kMaxRead = BigNumberF::MAX_READ_VALUE;
constexpr float kMinFull = kMaxRead / 10.0f;  // 99999997952

// Powers are 32-bit integers that wrap on overflow.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

float Pow10(int32_t e) { return std::pow(10.0f, static_cast<float>(e)); }

// Math.Round(value, decimals): scale, round halves to even, scale back, in double.
double RoundDouble(double value, int decimals) {
    double p = std::pow(10.0, decimals);
    return std::nearbyint(value * p) / p;
}

std::string FloatText(float v) { return Engine::NumberFormat::ToString(v); }

std::string PatternHash(float v) {
    std::string s = Engine::NumberFormat::Format(v, "#");
    return s.empty() ? "0" : s;
}

} // namespace

// ---- construction ----

BigNumberF::BigNumberF(int32_t pValue) : readableValue(static_cast<float>(pValue)) { ConvertMaximum(); }

BigNumberF::BigNumberF(int64_t pValue) : readableValue(static_cast<float>(pValue)) { ConvertMaximum(); }

BigNumberF::BigNumberF(float pValue) : readableValue(pValue) { ConvertMaximum(); }

BigNumberF::BigNumberF(double pValue) {
    if (!std::isfinite(pValue)) {
        Debug::LogError("Value is not a finite number: " + Engine::NumberFormat::ToString(pValue));
        return;
    }
    int32_t n = GetLength(pValue);
    if (n > MAX_READ_LENGTH) {
        pow = n - MAX_READ_LENGTH;
        readableValue = static_cast<float>(pValue / std::pow(10.0, pow));
    } else {
        readableValue = static_cast<float>(pValue);
    }
    ConvertMaximum();
}

BigNumberF::BigNumberF(const Engine::Decimal& pValue) : readableValue(pValue.ToFloat()) { ConvertMaximum(); }

BigNumberF::BigNumberF(std::string_view pValue) {
    if (pValue.empty()) return;
    std::string_view text = pValue;
    size_t e = text.find('E');
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        exponent = exponent.substr(0, exponent.find('E'));
        if (auto p = Engine::NumberFormat::ParseInt32(exponent)) pow = *p;
        text = text.substr(0, e);
    }
    std::string_view intPart = text.substr(0, text.find('.'));
    int32_t n = static_cast<int32_t>(intPart.size());
    if (n > MAX_READ_LENGTH) {
        if (auto m = Engine::NumberFormat::ParseFloat(intPart.substr(0, MAX_READ_LENGTH))) {
            readableValue = *m;
            pow = Wrap(static_cast<int64_t>(pow) + (n - MAX_READ_LENGTH));
        } else {
            Debug::LogError("Could not convert value " + std::string(intPart));
        }
    } else if (auto m = Engine::NumberFormat::ParseFloat(text)) {
        readableValue = *m;
    } else {
        Debug::LogError("Could not convert value " + std::string(text));
    }
    ConvertMaximum();
}

BigNumberF::BigNumberF(float pReadableValue, int32_t pPow) : readableValue(pReadableValue), pow(pPow) {
    ConvertMaximum();
}

BigNumberF::BigNumberF(float pReadableValue, std::string_view pKKKUnit) : readableValue(pReadableValue) {
    std::string upper(pKKKUnit);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    pow = GetPowFromUnit(upper);
    ConvertMaximum();
}

BigNumberF BigNumberF::AA(int32_t pBase) {
    BigNumberF r = Ten();
    r.Pow(10.0f);
    r.Multiply(pBase);
    return r;
}

void BigNumberF::SetZero() {
    readableValue = 0.0f;
    pow = 0;
    valueLength = 1;
}

BigNumberF& BigNumberF::Clear() {
    SetZero();
    return *this;
}

void BigNumberF::ConvertMaximum() {
    if (!std::isfinite(readableValue)) {
        Debug::LogError("Value is not a finite number: " + FloatText(readableValue));
        SetZero();
        return;
    }
    if (readableValue == 0.0f) {
        SetZero();
        return;
    }
    float a = std::fabs(readableValue);
    while (a > kMaxRead) {
        readableValue /= 10.0f;
        a /= 10.0f;
        pow = Wrap(static_cast<int64_t>(pow) + 1);
    }
    while (a < kMinFull && pow > 0) {
        readableValue *= 10.0f;
        a *= 10.0f;
        --pow;
    }
    if (pow < 0) {
        readableValue *= Pow10(pow);
        pow = 0;
    }
    if (readableValue == 0.0f) pow = 0;
    valueLength = GetLength(readableValue);
}

// ---- arithmetic ----

BigNumberF& BigNumberF::AddSigned(const BigNumberF& n, bool subtract) {
    if (n.readableValue == 0.0f) return *this;
    float other = subtract ? -n.readableValue : n.readableValue;
    if (readableValue == 0.0f) {
        readableValue = other;
        pow = n.pow;
    } else if (n.pow == pow) {
        readableValue += other;
    } else if (n.pow < pow) {
        readableValue += other * Pow10(n.pow - pow);
    } else {
        readableValue = other + readableValue * Pow10(pow - n.pow);
        pow = n.pow;
    }
    ConvertMaximum();
    return *this;
}

BigNumberF& BigNumberF::Add(const BigNumberF& n) { return AddSigned(n, false); }

BigNumberF& BigNumberF::Subtract(const BigNumberF& n) { return AddSigned(n, true); }

BigNumberF& BigNumberF::Multiply(const BigNumberF& n) {
    if (n.readableValue == 0.0f) {
        SetZero();
        return *this;
    }
    if (n.pow == pow) {
        readableValue *= n.readableValue;
        pow = Wrap(2 * static_cast<int64_t>(pow));
    } else if (n.pow < pow) {
        readableValue *= n.readableValue / Pow10(n.valueLength - 1);
        pow = Wrap(static_cast<int64_t>(pow) + n.pow + n.valueLength - 1);
    } else {
        readableValue = n.readableValue * (readableValue / Pow10(valueLength - 1));
        pow = Wrap(static_cast<int64_t>(pow) + n.pow + valueLength - 1);
    }
    ConvertMaximum();
    return *this;
}

BigNumberF& BigNumberF::Divide(const BigNumberF& pDivisor) {
    if (readableValue == 0.0f) return *this;
    if (pDivisor.readableValue == 0.0f) {
        Debug::LogError("Could not divide to Zero!");
        return *this;
    }
    // The divisor is rescaled on a copy: the caller's number keeps its exact mantissa.
    BigNumberF n = pDivisor;
    const float limit = kMaxRead / 100000.0f;
    if (readableValue > limit) {
        readableValue /= 100000.0f;
        pow = Wrap(static_cast<int64_t>(pow) + 5);
    }
    if (n.readableValue > limit) {
        n.readableValue /= 100000.0f;
        n.pow = Wrap(static_cast<int64_t>(n.pow) + 5);
    }
    readableValue /= n.readableValue;
    pow = Wrap(static_cast<int64_t>(pow) - n.pow);
    ConvertMaximum();
    return *this;
}

BigNumberF& BigNumberF::Pow(float pHat) {
    if (pHat == 1.0f) return *this;
    if (pHat == 0.0f) {
        readableValue = 1.0f;
        pow = 0;
        valueLength = 1;
        return *this;
    }
    const float s = readableValue;
    float m = s / Pow10(valueLength - 1);
    if (m == 1.0f) {
        readableValue = 10.0f;
        pow = Wrap(static_cast<int64_t>(pow) + valueLength - 2);
    } else {
        readableValue = m;
        pow = Wrap(static_cast<int64_t>(pow) + valueLength - 1);
    }
    float h = std::fabs(pHat);
    const int32_t k = Engine::Mathf::ToInt32(h);
    const int32_t P = pow;
    float b = (h - static_cast<float>(k)) * static_cast<float>(P);
    while (h > 1.0f) {
        readableValue = readableValue * readableValue * readableValue * readableValue;
        h *= 0.25f;
        while (readableValue > 100000.0f) {
            readableValue /= 10.0f;
            b += h;
        }
    }
    pow = Wrap(static_cast<int64_t>(P) * k + Engine::Mathf::ToInt32(b));
    if (h > 0.0f) readableValue = std::pow(readableValue, h);
    float f = b - std::trunc(b);
    if (f > 0.0f) readableValue *= std::pow(10.0f, f);
    ConvertMaximum();
    if (pHat < 0.0f) {
        BigNumberF one = One();
        one.Divide(*this);
        readableValue = one.readableValue;
        pow = one.pow;
    }
    if (s < 0.0f && (k % 2) != 0) readableValue = -readableValue;
    ConvertMaximum();
    return *this;
}

BigNumberF& BigNumberF::Sqrt() {
    // An odd power is made even first, so the root keeps its value (10^(2k+1) = 10 * 10^(2k)).
    if (pow % 2 != 0) {
        readableValue *= 10.0f;
        --pow;
    }
    pow /= 2;
    readableValue = std::sqrt(readableValue);
    ConvertMaximum();
    return *this;
}

BigNumberF BigNumberF::Mod(const BigNumberF& n) const {
    if (CompareTo(n) < 0) return *this;
    BigNumberF q = *this / n;
    float f = q.readableValue - std::trunc(q.readableValue);
    return BigNumberF(f).Multiply(n);
}

// ---- queries ----

int32_t BigNumberF::Length() const { return Wrap(static_cast<int64_t>(pow) + valueLength); }

int32_t BigNumberF::CompareTo(const BigNumberF& n) const {
    // Sign first, so that negative values order correctly; then power, then mantissa.
    int32_t signA = readableValue > 0.0f ? 1 : (readableValue < 0.0f ? -1 : 0);
    int32_t signB = n.readableValue > 0.0f ? 1 : (n.readableValue < 0.0f ? -1 : 0);
    if (signA != signB) return signA > signB ? 1 : -1;
    if (pow == n.pow) {
        if (readableValue > n.readableValue) return 1;
        if (readableValue < n.readableValue) return -1;
        return 0;
    }
    int32_t byPower = pow > n.pow ? 1 : -1;
    return signA < 0 ? -byPower : byPower;
}

int32_t BigNumberF::CompareTo(float x) const {
    if (x == 0.0f) return readableValue > 0.0f ? 1 : (readableValue < 0.0f ? -1 : 0);
    if (readableValue >= 0.0f && x < readableValue) return 1;
    return CompareTo(BigNumberF(x));
}

int32_t BigNumberF::ToInt() const {
    if (pow > 0) {
        std::string text = GetString(true);
        if (auto v = Engine::NumberFormat::ParseInt32(text)) return *v;
        Debug::LogError("Value is invalid, can not be Integer! " + text);
        return 2147483647;
    }
    if (readableValue <= 2147483648.0f) return Engine::Mathf::RoundToInt(readableValue);
    Debug::LogError("Value is too big that can not be Integer!");
    return 0;
}

int64_t BigNumberF::ToLong() const {
    if (pow > 0) {
        std::string text = GetString(true);
        if (auto v = Engine::NumberFormat::ParseInt64(text)) return *v;
        Debug::LogError("Value is invalid, can not be Long! " + text);
        return 9223372036854775807LL;
    }
    if (readableValue <= 9.223372e18f) {
        double t = std::trunc(static_cast<double>(readableValue));
        if (t >= 9223372036854775807.0 || t < -9223372036854775807.0) return INT64_MIN;
        return static_cast<int64_t>(t);
    }
    Debug::LogError("Value is too big that can not be Long!");
    return 0;
}

std::string BigNumberF::GetKKKUnit() const {
    m_numberBuilder = BigNumberHelper::GetUnit(Length());
    return m_numberBuilder;
}

int32_t BigNumberF::GetPowFromUnit(std::string_view pUnit) { return BigNumberHelper::GetPowFromUnit(pUnit); }

int32_t BigNumberF::GetLength(double x) {
    if (x == 0.0 || !std::isfinite(x)) return 1;
    return BigNumberHelper::DigitCount(x);
}

// ---- text ----

std::string BigNumberF::GetString(bool pStripDecimal) const {
    const int32_t t = Length();
    if (t < 4) {
        if (!pStripDecimal) return FloatText(static_cast<float>(RoundDouble(readableValue, 2)));
        return PatternHash(std::nearbyint(readableValue));
    }
    if (pow > kMaxWrittenPower) {
        // Millions of digits help no one and may not fit in memory: the scientific form says the same.
        Debug::LogError("Number is too long to write in full: " + GetNotationString());
        return GetNotationString();
    }
    if (pow != 0) {
        std::string text = FloatText(readableValue);
        if (text.find('E') != std::string::npos) text = PatternHash(readableValue);
        size_t dot = text.find('.');
        m_powBuilder.clear();
        m_numberBuilder.clear();
        if (dot == std::string::npos) {
            m_powBuilder.append(static_cast<size_t>(pow), '0');
            m_numberBuilder = text;
        } else {
            if (text.find('.', dot + 1) != std::string::npos) {
                Debug::LogError("Number should never have more than one dot!");
                return "0";
            }
            std::string decimals = text.substr(dot + 1);
            size_t want = static_cast<size_t>(pow);
            m_powBuilder = decimals.substr(0, want);
            if (m_powBuilder.size() < want) m_powBuilder.append(want - m_powBuilder.size(), '0');
            m_numberBuilder = text.substr(0, dot);
        }
        m_numberBuilder += m_powBuilder;
        return m_numberBuilder;
    }
    if (readableValue == 0.0f) return "0";
    std::string text = FloatText(readableValue);
    if (!pStripDecimal && text.find('E') == std::string::npos) return text;
    return PatternHash(readableValue);
}

std::string BigNumberF::GetNotationString() const {
    if (pow <= 0 && valueLength < 4) return FloatText(static_cast<float>(RoundDouble(readableValue, 2)));
    int32_t e = pow <= 0 ? valueLength - 3 : valueLength - 1;
    float q = MathHelper::Round(readableValue / Pow10(e), 2);
    return FloatText(q) + "E+" + std::to_string(pow <= 0 ? e : static_cast<int64_t>(e) + pow);
}

std::string BigNumberF::GetKKKString() const {
    const int32_t t = Length();
    if (t < 4) return FloatText(MathHelper::Round(readableValue, 2));
    int32_t lead = (t - 1) % 3 + 1;
    float q = readableValue / Pow10(valueLength - lead);
    if (q != std::trunc(q)) q = MathHelper::Round(q, q >= 100.0f ? 0 : (q >= 10.0f ? 1 : 2));
    m_numberBuilder = FloatText(q);
    m_numberBuilder += BigNumberHelper::GetUnit(t);
    return m_numberBuilder;
}

BigNumberF BigNumberF::ToBigNumber(std::string_view pKKKNumber) {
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
        int64_t c;
        if (unit.size() == 1) {
            switch (unit[0]) {
                case 'k': case 'K': c = 3; break;
                case 'm': case 'M': c = 6; break;
                case 'b': case 'B': c = 9; break;
                case 't': case 'T': c = 12; break;
                default: c = 0; break;
            }
        } else {
            unsigned char first = static_cast<unsigned char>(unit[0]);
            if (first >= 'a' && first <= 'z') first = static_cast<unsigned char>(first - 32);
            c = 3 * static_cast<int64_t>(first) + 78 * static_cast<int64_t>(unit.size()) - 336;
        }
        if (dot != std::string_view::npos && dot > 0) {
            size_t after = 0;
            for (size_t i = dot + 1; i < pKKKNumber.size() && pKKKNumber[i] >= '0' && pKKKNumber[i] <= '9'; ++i)
                ++after;
            c -= static_cast<int64_t>(after);
        }
        // Beyond any float's reach the exponent form keeps the text short.
        if (c > 0 && c <= 4096) digits.append(static_cast<size_t>(c), '0');
        else if (c > 4096) digits += "E" + std::to_string(c);
    }
    return BigNumberF(std::string_view(digits));
}

// ---- static helpers ----

BigNumberF BigNumberF::Pow(const BigNumberF& pNumber, float pExponent) { return BigNumberF(pNumber).Pow(pExponent); }

BigNumberF BigNumberF::Pow(float pNumber, float pExponent) { return BigNumberF(pNumber).Pow(pExponent); }

BigNumberF BigNumberF::Sqrt(const BigNumberF& pNumber) { return BigNumberF(pNumber).Sqrt(); }

BigNumberF BigNumberF::Lg(const BigNumberF& pLeft, float pRight) {
    if (pRight == 1.0f) {
        Debug::LogError("Infinity");
        return BigNumberF();
    }
    double base = std::log(static_cast<double>(pRight));
    double r = std::log(static_cast<double>(pLeft.readableValue)) / base;
    if (pLeft.pow > 0) r += static_cast<double>(pLeft.pow) * std::log(10.0) / base;
    return BigNumberF(r);
}

const BigNumberF& BigNumberF::Max(const BigNumberF& p1, const BigNumberF& p2) {
    return p1.CompareTo(p2) > 0 ? p1 : p2;
}

BigNumberF BigNumberF::Random(const BigNumberF& p1, const BigNumberF& p2) {
    const BigNumberF& lo = p1.CompareTo(p2) <= 0 ? p1 : p2;
    const BigNumberF& hi = &lo == &p1 ? p2 : p1;
    float q = (hi / lo).readableValue;
    float r = Engine::Random::Range(0.0f, q);
    return lo * r;
}

} // namespace Zandu
