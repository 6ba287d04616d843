#pragma once

// Definitions of BigNumberBase, for the two members' implementation files, each of which instantiates its own
// member after including this file.

#include <cmath>

#include "engine/core/Random.h"
#include "engine/format/NumberFormat.h"
#include "framework/numerics/BigNumberBase.h"
#include "framework/numerics/BigNumberHelper.h"
#include "framework/numerics/BigNumberMantissa.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

namespace {

constexpr int32_t kMaxWrittenPower = 1000000;  // most zeros GetString writes out

// Powers are 32-bit integers that wrap on overflow.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

} // namespace

// ---- construction ----

template <class Derived, class Value>
BigNumberBase<Derived, Value>::BigNumberBase(const Value& pReadableValue, int32_t pPow)
    : readableValue(pReadableValue), pow(pPow) {
    ConvertMaximum();
}

template <class Derived, class Value>
BigNumberBase<Derived, Value>::BigNumberBase(const Value& pReadableValue, std::string_view pKKKUnit)
    : readableValue(pReadableValue),
      pow(static_cast<int32_t>(BigNumberHelper::GetPowFromUnitIgnoringCase(pKKKUnit))) {
    ConvertMaximum();
}

template <class Derived, class Value>
void BigNumberBase<Derived, Value>::SetFromDouble(double x) {
    using M = BigNumberMantissa<Value>;
    if (!std::isfinite(x)) {
        Debug::LogError("Value is not a finite number: " + Engine::NumberFormat::ToString(x));
        return;
    }
    const int32_t n = GetLength(x);
    double mantissa = x;
    if (n > Derived::MAX_READ_LENGTH) {
        pow = n - Derived::MAX_READ_LENGTH;
        mantissa = x / std::pow(10.0, pow);
    }
    if (auto m = M::FromDouble(mantissa)) readableValue = *m;
    ConvertMaximum();
}

template <class Derived, class Value>
void BigNumberBase<Derived, Value>::ReadDigits(std::string_view pText) {
    using M = BigNumberMantissa<Value>;
    std::string_view intPart = pText.substr(0, pText.find('.'));
    // A sign is no digit: a negative number keeps as many digits as a positive one.
    const int32_t sign = !intPart.empty() && (intPart.front() == '-' || intPart.front() == '+') ? 1 : 0;
    const int32_t n = static_cast<int32_t>(intPart.size()) - sign;
    if (n > Derived::MAX_READ_LENGTH) {
        // The digits after the point are dropped with the excess ones.
        if (auto m = M::Parse(intPart.substr(0, static_cast<std::size_t>(Derived::MAX_READ_LENGTH + sign)))) {
            readableValue = *m;
            pow = Wrap(static_cast<int64_t>(pow) + (n - Derived::MAX_READ_LENGTH));
        } else {
            Debug::LogError("Could not convert value " + std::string(intPart));
        }
    } else if (auto m = M::Parse(pText)) {
        readableValue = *m;
    } else {
        Debug::LogError("Could not convert value " + std::string(pText));
    }
    ConvertMaximum();
}

template <class Derived, class Value>
void BigNumberBase<Derived, Value>::SetZero() {
    readableValue = Value{};
    pow = 0;
    valueLength = 1;
}

template <class Derived, class Value>
void BigNumberBase<Derived, Value>::ConvertMaximum() {
    using M = BigNumberMantissa<Value>;
    if (!M::IsFinite(readableValue)) {
        Debug::LogError("Value is not a finite number: " + M::DefaultText(readableValue));
        SetZero();
        return;
    }
    if (M::IsZero(readableValue)) {
        M::ClearZero(readableValue);
        pow = 0;
        valueLength = 1;
        return;
    }
    Value a = M::Abs(readableValue);
    while (a > M::MaxRead) {
        M::TryDivide(readableValue, M::Ten, readableValue);
        M::TryDivide(a, M::Ten, a);
        pow = Wrap(static_cast<int64_t>(pow) + 1);
    }
    while (a < M::MinFull && pow > 0) {
        M::TryMultiply(readableValue, M::Ten, readableValue);
        M::TryMultiply(a, M::Ten, a);
        --pow;
    }
    if (pow < 0) {
        M::ScaleByPow10(readableValue, pow);
        pow = 0;
    }
    if (M::IsZero(readableValue)) pow = 0;
    valueLength = GetLength(M::ToDouble(readableValue));
}

// ---- arithmetic ----

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::AddSigned(const Derived& n, bool subtract) {
    using M = BigNumberMantissa<Value>;
    if (M::IsZero(n.readableValue)) return Self();
    const Value other = subtract ? -n.readableValue : n.readableValue;
    Value result;
    bool ok = true;
    if (M::IsZero(readableValue)) {
        result = other;
        pow = n.pow;
    } else if (n.pow == pow) {
        ok = M::TryAdd(readableValue, other, result);
    } else if (n.pow < pow) {
        Value scaled = other;
        M::ScaleByPow10(scaled, static_cast<int64_t>(n.pow) - pow);
        ok = M::TryAdd(readableValue, scaled, result);
    } else {
        Value scaled = readableValue;
        M::ScaleByPow10(scaled, static_cast<int64_t>(pow) - n.pow);
        ok = M::TryAdd(other, scaled, result);
        if (ok) pow = n.pow;
    }
    if (!ok) {
        // Two full mantissas cannot overflow a decimal; this is a guard, not a path.
        Debug::LogError("Value is too big to add!");
        return Self();
    }
    readableValue = result;
    ConvertMaximum();
    return Self();
}

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::Add(const Derived& n) {
    return AddSigned(n, false);
}

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::Subtract(const Derived& n) {
    return AddSigned(n, true);
}

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::Multiply(const Derived& n) {
    using M = BigNumberMantissa<Value>;
    if (M::IsZero(n.readableValue)) {
        SetZero();
        return Self();
    }
    Value result;
    if (n.pow == pow && M::TryMultiply(readableValue, n.readableValue, result)) {
        readableValue = result;
        pow = Wrap(2 * static_cast<int64_t>(pow));
    } else if (n.pow < pow) {
        const Value scaled = M::DivideByPow10(n.readableValue, n.valueLength - 1);
        M::TryMultiply(readableValue, scaled, readableValue);
        pow = Wrap(static_cast<int64_t>(pow) + n.pow + n.valueLength - 1);
    } else {
        // Also the equal-power case whose decimal product leaves the range: this mantissa is moved to one
        // digit before the point first, which keeps the value.
        const Value scaled = M::DivideByPow10(readableValue, valueLength - 1);
        M::TryMultiply(n.readableValue, scaled, readableValue);
        pow = Wrap(static_cast<int64_t>(pow) + n.pow + valueLength - 1);
    }
    ConvertMaximum();
    return Self();
}

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::Divide(const Derived& pDivisor) {
    using M = BigNumberMantissa<Value>;
    if (M::IsZero(readableValue)) return Self();
    if (M::IsZero(pDivisor.readableValue)) {
        Debug::LogError("Could not divide to Zero!");
        return Self();
    }
    // The divisor is rescaled on a copy: the caller's number keeps its exact mantissa.
    Derived n = pDivisor;
    if (readableValue > M::DivideLimit) {
        M::TryDivide(readableValue, M::HundredThousand, readableValue);
        pow = Wrap(static_cast<int64_t>(pow) + 5);
    }
    if (n.readableValue > M::DivideLimit) {
        M::TryDivide(n.readableValue, M::HundredThousand, n.readableValue);
        n.pow = Wrap(static_cast<int64_t>(n.pow) + 5);
    }
    Value q;
    if (M::TryDivide(readableValue, n.readableValue, q)) {
        readableValue = q;
        pow = Wrap(static_cast<int64_t>(pow) - n.pow);
    } else {
        // A tiny divisor takes the decimal quotient out of range: go through a double and its power.
        Derived quotient(M::ToDouble(readableValue) / M::ToDouble(n.readableValue));
        readableValue = quotient.readableValue;
        pow = Wrap(static_cast<int64_t>(quotient.pow) + pow - n.pow);
    }
    ConvertMaximum();
    return Self();
}

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::Pow(float pHat) {
    using M = BigNumberMantissa<Value>;
    if (pHat == 1.0f) return Self();
    if (pHat == 0.0f) {
        readableValue = Value(1);
        pow = 0;
        valueLength = 1;
        return Self();
    }
    float h = std::fabs(pHat);
    if (!(h < 2147483648.0f)) {
        // The whole part of the exponent multiplies the power, a 32-bit integer.
        Debug::LogError("Could not raise to the power " + Engine::NumberFormat::ToString(pHat));
        return Self();
    }
    // Move the mantissa to one digit before the point (10 for a mantissa of 1); the value is unchanged.
    const Value s = readableValue;
    const Value m = M::DivideByPow10(s, valueLength - 1);
    if (m == Value(1)) {
        readableValue = Value(10);
        pow = Wrap(static_cast<int64_t>(pow) + valueLength - 2);
    } else {
        readableValue = m;
        pow = Wrap(static_cast<int64_t>(pow) + valueLength - 1);
    }
    const int32_t k = static_cast<int32_t>(h);
    const int32_t P = pow;
    // b collects the power of ten that the mantissa gives away while it is raised.
    float b = (h - static_cast<float>(k)) * static_cast<float>(P);
    while (h > 1.0f) {
        if (!M::RaiseToFourth(readableValue)) {
            Debug::LogError("Value is too big to raise!");
            return Self();
        }
        h *= 0.25f;
        while (readableValue > M::PowScaleLimit) {
            M::TryDivide(readableValue, M::Ten, readableValue);
            b += h;
        }
    }
    pow = Wrap(static_cast<int64_t>(P) * k + static_cast<int64_t>(b));
    if (h > 0.0f) M::RaiseTo(readableValue, h);
    const float f = b - std::trunc(b);
    if (f > 0.0f) M::ScaleByFractionalPow10(readableValue, f);
    ConvertMaximum();
    if (pHat < 0.0f) {
        Derived one = Derived::One();
        one.Divide(Self());
        readableValue = one.readableValue;
        pow = one.pow;
    }
    if (M::IsNegative(s) && (k % 2) != 0) readableValue = -readableValue;
    ConvertMaximum();
    return Self();
}

template <class Derived, class Value>
Derived& BigNumberBase<Derived, Value>::Sqrt() {
    using M = BigNumberMantissa<Value>;
    // 10^(2k+1) = 10 * 10^(2k).
    if (pow % 2 != 0 && M::TryMultiply(readableValue, M::Ten, readableValue)) --pow;
    pow /= 2;
    M::SquareRoot(readableValue);
    ConvertMaximum();
    return Self();
}

template <class Derived, class Value>
Derived BigNumberBase<Derived, Value>::Mod(const Derived& n) const {
    using M = BigNumberMantissa<Value>;
    if (CompareTo(n) < 0) return Self();
    const Derived q = Self() / n;
    return Derived(M::FractionalPart(q.readableValue), 0).Multiply(n);
}

// ---- queries ----

template <class Derived, class Value>
int32_t BigNumberBase<Derived, Value>::Length() const {
    return Wrap(static_cast<int64_t>(pow) + valueLength);
}

template <class Derived, class Value>
int32_t BigNumberBase<Derived, Value>::CompareTo(const Derived& n) const {
    using M = BigNumberMantissa<Value>;
    // Sign first, so that negative values order correctly; then power, then mantissa.
    const int32_t signA = M::Sign(readableValue);
    const int32_t signB = M::Sign(n.readableValue);
    if (signA != signB) return signA > signB ? 1 : -1;
    if (pow == n.pow) return M::Compare(readableValue, n.readableValue);
    const int32_t byPower = pow > n.pow ? 1 : -1;
    return signA < 0 ? -byPower : byPower;
}

template <class Derived, class Value>
int32_t BigNumberBase<Derived, Value>::CompareTo(float x) const {
    using M = BigNumberMantissa<Value>;
    if (x == 0.0f) return M::Sign(readableValue);
    if (!M::IsNegative(readableValue) && x < M::ToFloat(readableValue)) return 1;
    return CompareTo(Derived(x));
}

template <class Derived, class Value>
int32_t BigNumberBase<Derived, Value>::ToInt() const {
    if (pow <= 0) return BigNumberMantissa<Value>::SmallToInt(readableValue);
    const std::string text = GetString(true);
    if (auto v = Engine::NumberFormat::ParseInt32(text)) return *v;
    Debug::LogError("Value is invalid, can not be Integer! " + text);
    return 2147483647;
}

template <class Derived, class Value>
int64_t BigNumberBase<Derived, Value>::ToLong() const {
    if (pow <= 0) return BigNumberMantissa<Value>::SmallToLong(readableValue);
    const std::string text = GetString(true);
    if (auto v = Engine::NumberFormat::ParseInt64(text)) return *v;
    Debug::LogError("Value is invalid, can not be Long! " + text);
    return 9223372036854775807LL;
}

template <class Derived, class Value>
std::string BigNumberBase<Derived, Value>::GetKKKUnit() const {
    m_numberBuilder = BigNumberHelper::GetUnit(Length());
    return m_numberBuilder;
}

template <class Derived, class Value>
int32_t BigNumberBase<Derived, Value>::GetPowFromUnit(std::string_view pUnit) {
    return BigNumberHelper::GetPowFromUnit(pUnit);
}

template <class Derived, class Value>
int32_t BigNumberBase<Derived, Value>::GetLength(double x) {
    if constexpr (BigNumberMantissa<Value>::RoundsLength) x = std::nearbyint(x);
    if (x == 0.0 || !std::isfinite(x)) return 1;
    return BigNumberHelper::DigitCount(x);
}

// ---- text ----

template <class Derived, class Value>
std::string BigNumberBase<Derived, Value>::GetString(bool pStripDecimal) const {
    using M = BigNumberMantissa<Value>;
    if (Length() < 4) return M::SmallText(readableValue, pStripDecimal);
    if (pow > kMaxWrittenPower) {
        // Millions of digits help no one and may not fit in memory: the scientific form says the same.
        const std::string notation = Self().GetNotationString();
        Debug::LogError("Number is too long to write in full: " + notation);
        return notation;
    }
    if (pow != 0) {
        // The mantissa's digits, then its decimals cut or padded with zeros to pow places.
        std::string text = M::DefaultText(readableValue);
        if constexpr (M::HasExponentText)
            if (text.find('E') != std::string::npos) text = M::IntegerText(readableValue);
        const size_t dot = text.find('.');
        const size_t places = static_cast<size_t>(pow);
        m_powBuilder.clear();
        if (dot == std::string::npos) {
            m_powBuilder.append(places, '0');
            m_numberBuilder = text;
        } else {
            if (text.find('.', dot + 1) != std::string::npos) {
                Debug::LogError("Number should never have more than one dot!");
                return "0";
            }
            m_powBuilder.assign(text, dot + 1, places);
            if (m_powBuilder.size() < places) m_powBuilder.append(places - m_powBuilder.size(), '0');
            m_numberBuilder.assign(text, 0, dot);
        }
        m_numberBuilder += m_powBuilder;
        return m_numberBuilder;
    }
    if (M::IsZero(readableValue)) return "0";
    if (!pStripDecimal) {
        std::string text = M::DefaultText(readableValue);
        if (!M::HasExponentText || text.find('E') == std::string::npos) return text;
    }
    return M::IntegerText(readableValue);
}

template <class Derived, class Value>
std::string BigNumberBase<Derived, Value>::GetKKKString() const {
    using M = BigNumberMantissa<Value>;
    const int32_t t = Length();
    if (t < 4) return M::DefaultText(M::Round(readableValue, M::KKKSmallDecimals));
    const int32_t lead = (t - 1) % 3 + 1;  // digits before the point
    Value q = M::DivideByPow10(readableValue, valueLength - lead);
    // Decimals by magnitude, so that a negative number is written as its positive counterpart with a minus.
    const Value magnitude = M::Abs(q);
    if (!M::IsWhole(q)) q = M::Round(q, magnitude >= Value(100) ? 0 : (magnitude >= Value(10) ? 1 : 2));
    m_numberBuilder = M::DefaultText(q);
    m_numberBuilder += BigNumberHelper::GetUnit(t);
    return m_numberBuilder;
}

// ---- static helpers ----

template <class Derived, class Value>
Derived BigNumberBase<Derived, Value>::Lg(const Derived& pLeft, float pRight) {
    using M = BigNumberMantissa<Value>;
    if (pRight == 1.0f) {
        Debug::LogError("Infinity");
        return Derived();
    }
    const double base = std::log(static_cast<double>(pRight));
    double r = std::log(M::ToDouble(pLeft.readableValue)) / base;
    if (pLeft.pow > 0) r += static_cast<double>(pLeft.pow) * std::log(10.0) / base;
    return Derived(r);
}

template <class Derived, class Value>
Derived BigNumberBase<Derived, Value>::Random(const Derived& p1, const Derived& p2) {
    using M = BigNumberMantissa<Value>;
    const Derived& lo = p1.CompareTo(p2) <= 0 ? p1 : p2;
    const Derived& hi = &lo == &p1 ? p2 : p1;
    const float q = M::ToFloat((hi / lo).readableValue);
    const float r = Engine::Random::Range(0.0f, q);
    return lo * r;
}

} // namespace Zandu
